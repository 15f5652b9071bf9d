/*
 * Answers what the signed-in login may do, reading the rights again on each question and keeping
 * no copy. checkRight asks for one action word, while the administration functions accept any text
 * other than "NOTHING". The factories put that test in front of building a screen, and the two
 * gate functions hand a record-entry screen a callback that fetches the current text.
 */
#include "RightsCheck.h"

#include "CurrentLogin.h"
#include "Rights.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RecordEntryScreen.h"

namespace orvex::settings {

namespace {

QString everyAction() { return QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT"); }

} // namespace

QString currentRights(db::Connection& connection, const QString& menuKey)
{
    const std::optional<CurrentLogin> login = currentLogin();
    if (!login)
        return QString::fromLatin1(RightsNothing);
    return getRights(connection, menuKey, login->employeeCode);
}

void gateByRights(ui::RecordEntryScreen& screen, db::Connection& connection, const QString& menuKey)
{
    // The callback keeps a reference to the connection and a copy of the key, so the connection
    // must outlive the screen.
    screen.setRightsSource([&connection, menuKey] { return currentRights(connection, menuKey); });
}

bool checkRight(db::Connection& connection, const QString& menuKey, RightsAction action)
{
    if (ui::rightsAllow(currentRights(connection, menuKey), action))
        return true;
    ui::messages().info(ui::rightsRefusalText(action), ui::rightsRefusalTitle());
    return false;
}

bool mayAdminister(db::Connection& connection, const QString& menuKey)
{
    // "ALLOWED" with no action word is enough here.
    return currentRights(connection, menuKey) != QLatin1String(RightsNothing);
}

QString administrationRefusalText() { return QStringLiteral("You have no rights to open this screen."); }

bool checkAdministration(db::Connection& connection, const QString& menuKey)
{
    if (mayAdminister(connection, menuKey))
        return true;
    ui::messages().info(administrationRefusalText(), ui::rightsRefusalTitle());
    return false;
}

bool recheckAdministration(db::Connection& connection, const QString& menuKey)
{
    // Stays false when the check throws inside guarded, so a failed read counts as a refusal.
    bool allowed = false;
    ui::guarded([&] { allowed = checkAdministration(connection, menuKey); });
    return allowed;
}

ui::ScreenRegistry::Factory administrationScreen(const QString& menuKey, ui::ScreenRegistry::Factory factory)
{
    // The check runs each time the screen is opened, not at registration. On a refusal the inner
    // factory is not called, so no screen is built.
    return [menuKey, factory = std::move(factory)]() -> QWidget* {
        return recheckAdministration(db::processConnection(), menuKey) ? factory() : nullptr;
    };
}

ui::ScreenRegistry::Factory rightsGatedScreen(const QString& menuKey, ui::ScreenRegistry::Factory factory)
{
    return administrationScreen(menuKey, std::move(factory));
}

void gateAdministration(ui::RecordEntryScreen& screen, db::Connection& connection, const QString& menuKey)
{
    // The letter's own actions are not passed on: a login with plain "ALLOWED" gets all four
    // actions here, since administration is all or nothing.
    screen.setRightsSource([&connection, menuKey] {
        return mayAdminister(connection, menuKey) ? everyAction() : QString::fromLatin1(RightsNothing);
    });
}

} // namespace orvex::settings
