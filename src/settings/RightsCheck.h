#pragma once

#include "platform/ui/RightsWords.h"
#include "platform/ui/ScreenRegistry.h"

#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class RecordEntryScreen;
}

namespace orvex::settings {

using ui::RightsAction;

// The rights of the signed-in login (CurrentLogin) for the screen of a menu
// key, read from the database on every call: "NOTHING" while nobody is
// signed in. Database failures throw DbError.
QString currentRights(db::Connection& connection, const QString& menuKey);

// --- Document screens and the chart of accounts ---

// Record-entry screens: the rights are read when the screen loads (New,
// Edit, Delete and Print enabled by "ADD NEW", "EDIT", "DELETE", "PRINT") and
// again before each of those actions, which is refused with a message when
// the login no longer has the right.
void gateByRights(ui::RecordEntryScreen& screen, db::Connection& connection, const QString& menuKey);

// Other screens, at action time: true when the signed-in login may do the
// action; otherwise shows the refusal and answers false.
bool checkRight(db::Connection& connection, const QString& menuKey, RightsAction action);

// --- Administration screens (configuration, company, employees and logins,
// backup and restore, rights objects, moving postings) ---

// True when the signed-in login's rights for the key are not "NOTHING".
bool mayAdminister(db::Connection& connection, const QString& menuKey);
// As mayAdminister; shows the refusal when it answers false.
bool checkAdministration(db::Connection& connection, const QString& menuKey);
QString administrationRefusalText();
// As checkAdministration, for an administration screen about to act: a
// database failure is shown too and answers false.
bool recheckAdministration(db::Connection& connection, const QString& menuKey);

// A screen factory that opens the screen only for a login that may
// administer the key: otherwise it shows the refusal and returns nullptr.
// Uses the process connection.
ui::ScreenRegistry::Factory administrationScreen(const QString& menuKey, ui::ScreenRegistry::Factory factory);

// The same gate for any screen opened by a menu key (the report screens):
// it opens only while the login's rights for the key are not "NOTHING".
ui::ScreenRegistry::Factory rightsGatedScreen(const QString& menuKey, ui::ScreenRegistry::Factory factory);

// An administration record-entry screen: every action allowed while the
// login may administer the key, re-checked before each action.
void gateAdministration(ui::RecordEntryScreen& screen, db::Connection& connection, const QString& menuKey);

} // namespace orvex::settings
