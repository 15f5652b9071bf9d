#pragma once

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// The rights objects come from the main menu table: one object per menu row
// (menus, submenus, items and separators alike), numbered from 1 in menu
// order, so an object's ObjectId is always its menu row's position and the
// place of its letter in every rights string. sec_RightsObjects holds the
// texts scrambled (caption and key at 40, "Form" at 15, "NA" at 20);
// RightsObjects the same rows in plain text.

// Rebuilds both tables after a menu change, then gives the rights strings the
// new positions: the seeded login types are composed again by their menu
// keys (and added when missing), a login of a seeded type receives its type's
// new string, as a save of the login would give it, and every other rights
// string keeps its letters for the same menu keys (a key new to the menu gets
// "N"). So no letter ever comes to stand for another command. Runs in the
// caller's transaction when one is open, otherwise in its own.
void rebuildRightsObjects(db::Connection& connection);

// Rebuilds the plain table RightsObjects alone; nothing reads it for rights.
void rebuildPlainRightsObjects(db::Connection& connection);

} // namespace orvex::settings
