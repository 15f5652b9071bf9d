#pragma once

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// Rebuilds the rights objects from the main menu table: one object per menu
// row (menus, submenus, items and separators alike), numbered from 1 in menu
// order, so an object's ObjectId is always its menu row's position and the
// place of its letter in every rights string. sec_RightsObjects holds the
// texts scrambled (caption and key at 40, "Form" at 15, "NA" at 20);
// RightsObjects the same rows in plain text. Runs in the caller's transaction
// when one is open, otherwise in its own. Rights strings are not rewritten.
void rebuildRightsObjects(db::Connection& connection);

} // namespace orvex::settings
