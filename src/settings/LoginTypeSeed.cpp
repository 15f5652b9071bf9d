/*
 * Works out, from the menu table, which commands and record actions each built-in login type gets,
 * and writes the result to LoginTypes. The type list is built on the first call of
 * seededLoginTypes and kept; writeSeededLoginTypes then turns each type's rights into one string
 * and inserts or updates its row. Administrator, Manager and View and Print draw on the whole menu
 * table, so a new menu row reaches them by itself. The three desk types name their commands by
 * hand and take only report commands from the table.
 */
#include "LoginTypeSeed.h"

#include "NewDatabaseSeed.h"
#include "common/MenuTable.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/db/Connection.h"

#include <initializer_list>

namespace orvex::settings {

namespace {

using Action = ui::RightsAction;
using Actions = QList<Action>;

// These lists are built at program start, like other objects at namespace scope. Code that runs
// earlier, such as the initializer of a static object in another source file, must not ask for the
// seeded types: they would be built from empty lists and kept so.
const Actions kEvery{Action::AddNew, Action::Edit, Action::Delete, Action::Print};
// A desk's own documents: added, corrected and printed, never deleted.
const Actions kDesk{Action::AddNew, Action::Edit, Action::Print};
// Master data a desk keeps: added and corrected.
const Actions kKeep{Action::AddNew, Action::Edit};
const Actions kPrint{Action::Print};
// A key granted with this list still stands in the type's rights, only without a record action.
// That differs from a key that is not granted, which is not in the list.
const Actions kOpen{};

// Commands every working login needs: leaving, arranging windows, its own
// password, the printer, the About box and the toolbar option.
constexpr const char* kCommon[] = {
    "mnuGeneral_Logoff", "mnu_General_ShutDown", "mnwincascade", "mnuwinhorizontal", "mnuwinvertical",
    "mnuwinArrange", "mnuWinNew", "mnuWinPwdChange", "mnuSecurityChangePassword", "mnuSysDefaultPrinter",
    "mnuUtil_frmAbout", "mnuShowToolBar",
};

// Compared with the keys of top-level menu rows. A key that matches none adds no commands and
// raises no error.
constexpr const char* kReportMenus[] = {"mnuRptsGeneral", "mnuAccountsRpts", "mnuRptsPurchase",
                                        "mnuRptsSales", "mnuRptsSalesR", "mnuRptsStock"};

// Collects rights in the order of the calls, each call returning the same object so that they can
// be chained. Nothing is merged: a key granted by two calls stands in the list twice, each time
// with its own actions.
class Grants {
public:
    Grants& grant(std::initializer_list<const char*> keys, const Actions& actions)
    {
        for (const char* key : keys)
            m_rights.append({QString::fromLatin1(key), actions});
        return *this;
    }
    Grants& grant(const QStringList& keys, const Actions& actions)
    {
        for (const QString& key : keys)
            m_rights.append({key, actions});
        return *this;
    }
    Grants& common()
    {
        for (const char* key : kCommon)
            m_rights.append({QString::fromLatin1(key), kOpen});
        return *this;
    }
    // Moves the list out, so it must be the last call of a chain. The list is returned by value
    // and outlives the temporary Grants it came from.
    QList<MenuRights> take() { return std::move(m_rights); }

private:
    QList<MenuRights> m_rights;
};

// The commands of the menu rows of this kind.
QStringList keysOf(bool (*wanted)(const common::MenuEntry&))
{
    // The condition is a plain function pointer, so a lambda passed here cannot capture anything.
    // Keys come out in menu table order.
    QStringList keys;
    for (const common::MenuEntry& entry : common::menuTable()) {
        if (wanted(entry))
            keys << entry.keyText();
    }
    return keys;
}

// Takes the top-level rows too, where workingCommands takes items alone, so Administrator also
// holds the keys of the menus themselves.
QStringList everyRow()
{
    return keysOf([](const common::MenuEntry&) { return true; });
}

// Every command but the administration screens.
QStringList workingCommands()
{
    // The key comparison is exact, letter case included. An administration key spelled differently
    // from its menu row would leave that command with Manager and View and Print.
    return keysOf([](const common::MenuEntry& e) {
        return e.kind == common::MenuKind::Item && !administrationMenuKeys().contains(e.keyText());
    });
}

// The commands of one report menu.
QStringList commandsOfReportMenu(const char* menu)
{
    QStringList keys;
    // The table is flat: an item belongs to the last top-level row before it. With rows A, a1,
    // mnuRptsSales, s1, s2, B, b1, the flag is set at mnuRptsSales and cleared at B, giving s1 and
    // s2. Rows of other kinds are passed over and do not end the menu.
    bool inside = false;
    for (const common::MenuEntry& entry : common::menuTable()) {
        if (entry.kind == common::MenuKind::TopLevel)
            inside = entry.keyText() == QLatin1String(menu);
        else if (inside && entry.kind == common::MenuKind::Item)
            keys << entry.keyText();
    }
    return keys;
}

QStringList reportCommands()
{
    QStringList keys;
    for (const char* menu : kReportMenus)
        keys << commandsOfReportMenu(menu);
    return keys;
}

// The ids and names here are also what writeSeededLoginTypes matches against stored rows. After a
// type is renamed here, rows stored under its old name no longer have their rights refreshed.
QList<SeededLoginType> makeSeededTypes()
{
    QList<SeededLoginType> types;
    types.append({AdministratorLoginTypeId, QStringLiteral("Administrator"), Grants().grant(everyRow(), kEvery).take()});
    types.append({2, QStringLiteral("User"), {}});
    types.append({3, QStringLiteral("Manager"), Grants().grant(workingCommands(), kEvery).common().take()});
    // Items are open only for this desk; Purchase and Store is the one that adds and corrects
    // them.
    types.append({4, QStringLiteral("Sales Counter"),
                  Grants()
                      .common()
                      .grant({"mnuSaleInvoice", "mnuSaleReturn", "mnuSaleOrder", "mnuAccCRV"}, kDesk)
                      .grant({"mnuCustomerInfo"}, kKeep)
                      .grant({"mnuItemsInfo", "mnuItemRateView"}, kOpen)
                      .grant({"mnuRptCustomerlist", "mnuRptItemRateList", "mnuRegionPrint"}, kPrint)
                      .grant(commandsOfReportMenu("mnuRptsSales"), kPrint)
                      .grant(commandsOfReportMenu("mnuRptsSalesR"), kPrint)
                      .take()});
    types.append({5, QStringLiteral("Purchase and Store"),
                  Grants()
                      .common()
                      .grant({"mnuPurchaseInvoice", "mnuPurchaseReturn", "mnuStockReceive", "mnuStockIssue"}, kDesk)
                      .grant({"mnuSupplierInfo", "mnuTransInfo", "mnuItemsInfo", "mnuGroupInfo1", "mnuCompaniesInfo",
                              "mnuRacksInfo", "mnuCategoryInfo"},
                             kKeep)
                      .grant({"mnuItemRateView"}, kOpen)
                      .grant({"mnuRptSupplierlist", "mnuRptItemRateList", "mnuItemsBarCode"}, kPrint)
                      .grant(commandsOfReportMenu("mnuRptsPurchase"), kPrint)
                      .grant(commandsOfReportMenu("mnuRptsStock"), kPrint)
                      .take()});
    types.append({6, QStringLiteral("Accounts"),
                  Grants()
                      .common()
                      .grant({"mnuGeneralCOA", "mnuAccOpeningBal", "mnuAccCPV", "mnuAccCRV", "mnuAccJV"}, kDesk)
                      .grant({"mnuCustomerInfo", "mnuSupplierInfo", "mnuSalesmanInfo", "mnuTransInfo", "mnuRegionInfo",
                              "mnuAreaInfo"},
                             kKeep)
                      .grant(reportCommands(), kPrint)
                      .take()});
    // The same commands as Manager, but with printing as the only action.
    types.append({7, QStringLiteral("View and Print"), Grants().grant(workingCommands(), kPrint).common().take()});
    return types;
}

} // namespace

const QStringList& administrationMenuKeys()
{
    static const QStringList keys{
        QStringLiteral("mnuUtilApplications"),      QStringLiteral("mnuCompanyInfo"),
        QStringLiteral("mnuSecurityEmployeeInfo"),  QStringLiteral("mnuSecurityLoginInfo"),
        QStringLiteral("mnuSecurityGroupsManagement"), QStringLiteral("mnuUtilBackupDatabase"),
        QStringLiteral("mnuUtilRestoreDatabase"),   QString::fromLatin1(RightsObjectsMenuKey),
        QStringLiteral("mnuAccTransferData"),       QStringLiteral("mnuItemTransferData"),
    };
    return keys;
}

// The menu table is read once, on the first call; the reference stays valid until the program
// ends.
const QList<SeededLoginType>& seededLoginTypes()
{
    static const QList<SeededLoginType> types = makeSeededTypes();
    return types;
}

QList<qint64> writeSeededLoginTypes(db::Connection& connection)
{
    QList<qint64> written;
    for (const SeededLoginType& type : seededLoginTypes()) {
        const QString rights = composeRightsString(type.rights);
        const db::RecordSet row =
            connection.query(QStringLiteral("SELECT TypeName FROM LoginTypes WHERE LoginTypeID = ?"), {type.id});
        if (row.recordCount() == 0) {
            connection.exec(QStringLiteral("INSERT INTO LoginTypes (LoginTypeID, TypeName, RightsString) VALUES (?, ?, ?)"),
                            {type.id, appshell::scramblePad(type.name, LoginTextLength), rights});
        } else {
            // The stored name is scrambled and padded, so it has to be unscrambled and trimmed
            // before it can be compared. A row named "MANAGER" under id 3 counts as Manager, and
            // keeps its spelling because only RightsString is updated.
            const QString name = appshell::unscramble(row.value(0, QStringLiteral("TypeName")).toString()).trimmed();
            // Another type under this id keeps its own rights.
            if (name.compare(type.name, Qt::CaseInsensitive) != 0)
                continue;
            connection.exec(QStringLiteral("UPDATE LoginTypes SET RightsString = ? WHERE LoginTypeID = ?"),
                            {rights, type.id});
        }
        // Reached after an insert or an update; a type skipped above is missing from the returned
        // ids.
        written << type.id;
    }
    return written;
}

} // namespace orvex::settings
