/*
 * Holds the starting content of a new database as constant tables and inserts it row by row. The
 * chart comes first, because its account numbers feed the opening rows, which also need the id of
 * the session created next. Configuration, company, login types and delete rules follow. The
 * tables refer to each other by account number and nothing checks these references at run time, so
 * a number changed in one table must be changed wherever it is used. Database errors are not
 * caught here; they reach the caller, whose transaction covers the rows already written.
 */
#include "NewDatabaseSeed.h"

#include "LoginTypeSeed.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QVariantList>

namespace orvex::settings {

namespace {

// Account types as the chart and the reports spell them.
constexpr const char* kAssets = "ASSESTS";
constexpr const char* kLiabilities = "LIABILITIES";
constexpr const char* kRevenues = "REVENUES";
constexpr const char* kExpenses = "EXPENSES";

// An account that only groups others. Its level is not stored here but follows from the parent: 1
// without a parent, 2 with one. The table can therefore describe two levels of groups and no more.
struct GroupAccount {
    qint64 number;
    const char* title;
    const char* type;
    qint64 parent;   // 0 for a top-level account
};

// Top-level accounts, and under them the groups that the configuration and
// the party screens name as parents. The owner's equity group is the parent
// under which the balance sheet shows the current profit or loss.
constexpr GroupAccount kGroupAccounts[] = {
    {100000, "Assets", kAssets, 0},
    {200000, "Liabilities", kLiabilities, 0},
    {300000, "Revenues", kRevenues, 0},
    {400000, "Expenses", kExpenses, 0},
    {110000, "Cash and Bank", kAssets, 100000},
    {120000, "Tax Receivable", kAssets, 100000},
    {130000, "Customers", kAssets, 100000},
    {210000, "Tax Payable", kLiabilities, 200000},
    {230000, "Suppliers", kLiabilities, 200000},
    {240000, "Salesmen", kLiabilities, 200000},
    {250000, "Transporters", kLiabilities, 200000},
    {290000, "Owner's Equity", kLiabilities, 200000},
    {310000, "Sales Revenue", kRevenues, 300000},
    {320000, "Discounts Received", kRevenues, 300000},
    {410000, "Cost of Sales", kExpenses, 400000},
    {420000, "Discounts Allowed", kExpenses, 400000},
};

// An account at level 3. It has no type of its own; seedChart looks it up through the parent,
// which must therefore be one of kGroupAccounts, and a second-level one for the levels to follow
// each other.
struct DetailAccount {
    qint64 number;
    const char* title;
    qint64 parent;
    // Fixed accounts are kept out of the chart screen's reach: the documents
    // rely on their numbers.
    bool fixed;
};

// The first three numbers are the constants of the header, which other code can use directly. The
// others are plain numbers, several of them repeated in kConfiguredAccounts.
constexpr DetailAccount kDetailAccounts[] = {
    {CashAccountNo, "Cash in Hand", 110000, true},
    {CashSaleCustomerNo, "Cash Sale", 130000, true},
    {CashPurchasePartyNo, "Cash Purchase", 230000, true},
    {120001, "Sales Tax on Purchases", 120000, false},
    {210001, "Sales Tax Payable", 210000, false},
    {290001, "Capital", 290000, false},
    {310001, "Sales", 310000, false},
    {310002, "Expenses Charged on Sales", 310000, false},
    {320001, "Purchase Discount", 320000, false},
    {320002, "Purchase Invoice Discount", 320000, false},
    {410001, "Purchases", 410000, false},
    {410002, "Cost of Goods Issued", 410000, false},
    {410003, "Purchase Expenses", 410000, false},
    {420001, "Sale Discount", 420000, false},
    {420002, "Sale Invoice Discount", 420000, false},
};

// A column of AppConfig and the account number it starts with. The name goes into the SQL text as
// it stands, so it must be spelled exactly as the table spells it.
struct ConfiguredAccount {
    const char* column;
    qint64 number;
};

// Each number is found in one of the two account tables above. The equity and parent columns name
// groups, such as 240000; the rest name detail accounts, such as 410002.
constexpr ConfiguredAccount kConfiguredAccounts[] = {
    {"Cash", CashAccountNo},
    {"EquityAccount", 290000},
    {"CGSAccount", 410002},
    {"SalemanParentAccount", 240000},
    {"CustomerParentAccount", 130000},
    {"SupplierParentAccount", 230000},
    {"TransporterParentAccount", 250000},
    {"PurchaseAccount", 410001},
    {"PurchaseExpenseAccount", 410003},
    {"PurchaseDiscountAccount", 320001},
    {"PurchaeSTaxAccount", 120001},
    {"PurchaseInvDiscAccount", 320002},
    {"SaleAccount", 310001},
    {"SaleExpenseAccount", 310002},
    {"SaleDiscountAccount", 420001},
    {"SaleSTaxAccount", 210001},
    {"SaleInvDiscAccount", 420002},
};

// One rule of the delete guard: rows of foreignTable whose foreignKey holds a value of key refer
// to that row of table, and message says so to the user. One foreign column may serve two tables:
// Voucher.TransID is listed under ACCOUNTS and under COMBOS.
struct Relationship {
    const char* table;        // in capitals, as the delete guard looks it up
    const char* key;
    const char* foreignTable;
    const char* foreignKey;
    const char* message;
};

// Who refers to the keys that the master-data, party, item, employee and
// session screens delete. Opening balances are left out for accounts (the
// party screens delete them with the account) and login rows for employees
// (they go with the employee). Nothing else refers to an employee.
constexpr Relationship kRelationships[] = {
    {"ACCOUNTS", "ACCOUNTNO", "VoucherDetails", "AccountNo", "This account has postings in vouchers."},
    {"ACCOUNTS", "ACCOUNTNO", "Voucher", "BankAccountID", "This account is the party of documents."},
    {"ACCOUNTS", "ACCOUNTNO", "Voucher", "BookedByID", "This account has booked documents."},
    {"ACCOUNTS", "ACCOUNTNO", "Voucher", "DeliveredByID", "This account has delivered documents."},
    {"ACCOUNTS", "ACCOUNTNO", "Voucher", "TransID", "This account is the transporter of documents."},
    {"ACCOUNTS", "ACCOUNTNO", "Orders", "PartyID", "This account is the party of sale orders."},
    {"ACCOUNTS", "ACCOUNTNO", "Orders", "BookedByID", "This account has booked sale orders."},
    {"ACCOUNTS", "ACCOUNTNO", "Accounts", "ParentAccount", "This account has accounts under it."},
    {"ITEMS", "ITEMID", "VoucherDetails", "ItemID", "This item is used in documents."},
    {"ITEMS", "ITEMID", "OrderDetails", "ItemID", "This item is used in sale orders."},
    {"GROUPS", "GROUPID", "Items", "GroupID", "This group has items."},
    {"COMPANY", "COMPANYID", "Items", "CompanyID", "This company has items."},
    {"RACK", "RACKID", "Items", "RackID", "This rack holds items."},
    {"COMBOS", "COMBOID", "Voucher", "TransID", "This category is used in documents."},
    {"REGION", "REGIONID", "Area", "RegionID", "This region has areas."},
    {"AREA", "AREAID", "Accounts", "AreaID", "This area has customers or suppliers."},
    {"SESSIONINFO", "SESSIONID", "Voucher", "SessionID", "This session has documents."},
    {"SESSIONINFO", "SESSIONID", "Orders", "SessionID", "This session has sale orders."},
    {"SESSIONINFO", "SESSIONID", "SessionBalances", "SessionID", "This session has opening balances."},
};

QString text(const char* s) { return QString::fromUtf8(s); }

// A top-level account is written with parent 0, not null. The two flags are stored as 1 or 0, and
// the account starts as not discontinued.
void insertAccount(db::Connection& db, qint64 number, const char* title, const char* type, const char* nature,
                   qint64 parent, int level, bool readOnly, bool throughSystemOnly)
{
    db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                           " AccountLevel, ReadOnly, ThroughSystemOnly, Discontinue)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {number, text(title), text(type), text(nature), parent, level, readOnly ? 1 : 0,
             throughSystemOnly ? 1 : 0});
}

// For 410000 this gives "EXPENSES", which Purchases (410001) then takes as its type.
const char* typeOfGroup(qint64 number)
{
    for (const GroupAccount& group : kGroupAccounts) {
        if (group.number == number)
            return group.type;
    }
    // No such group. The text helper turns the null pointer into a null string, so a wrong parent
    // in kDetailAccounts is not reported here.
    return nullptr;
}

// Writes parents before their children: top-level groups, then the groups under them, then the
// detail accounts. Returns the numbers of groups and details alike, 31 in all, for the opening
// rows.
QList<qint64> seedChart(db::Connection& db)
{
    QList<qint64> numbers;
    for (const GroupAccount& group : kGroupAccounts) {
        // Groups are read-only, but not marked as reachable through the system only; that mark is
        // kept for the fixed detail accounts.
        insertAccount(db, group.number, group.title, group.type, "General", group.parent, group.parent == 0 ? 1 : 2,
                      true, false);
        numbers << group.number;
    }
    // Cash in Hand, for example, is 110001 at level 3, under Cash and Bank (110000, level 2),
    // under Assets (100000, level 1). The fixed flag sets both ReadOnly and ThroughSystemOnly.
    for (const DetailAccount& detail : kDetailAccounts) {
        // A detail account takes its parent's type, as the chart screen gives it.
        insertAccount(db, detail.number, detail.title, typeOfGroup(detail.parent), "Detail", detail.parent, 3,
                      detail.fixed, detail.fixed);
        numbers << detail.number;
    }
    return numbers;
}

// Only the year of the date counts: 17 May 2024 gives session code 1, title "2024", from 1 January
// to 31 December 2024. The id is chosen by the database and returned, since the opening rows must
// carry it.
qint64 seedCurrentSession(db::Connection& db, const QDate& today)
{
    const int year = today.year();
    return db.insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, SessionFrom, SessionTo, CurrentSession,"
                       " Discontinue) VALUES (?, ?, ?, ?, 1, 0)"),
        {1, QString::number(year), QDate(year, 1, 1), QDate(year, 12, 31)}, QStringLiteral("SessionID"));
}

// Group accounts get a zero row as well as detail accounts, because the list holds both.
void seedOpeningRows(db::Connection& db, qint64 sessionId, const QList<qint64>& accounts)
{
    for (qint64 account : accounts) {
        db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                               " VALUES (?, ?, 0, 0, 0)"),
                {sessionId, account});
    }
}

void seedConfiguration(db::Connection& db)
{
    // The settings not named here take the table's defaults, which are the
    // values the program assumes when there is no configuration row.
    QStringList columns{QStringLiteral("Decimal"), QStringLiteral("SMSHeader")};
    // Columns and values are matched by position, so whatever is added to one list must be added
    // to the other at the same place.
    QVariantList values{2, QStringLiteral("Alert!")};
    for (const ConfiguredAccount& account : kConfiguredAccounts) {
        columns << text(account.column);
        values << account.number;
    }
    // One mark for each column: the two settings above and the 17 accounts make 19.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Only column names from the constants in this function and its table enter the SQL text; the
    // values are bound.
    db.exec(QStringLiteral("INSERT INTO AppConfig (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

// Writes a single row with starting texts; the address goes into the letterhead footer.
void seedCompany(db::Connection& db)
{
    db.exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES (?, ?)"),
            {QStringLiteral("Company Name"), QStringLiteral("Company Address")});
}

// The rows do not depend on one another, so the order of kRelationships is free.
void seedRelationships(db::Connection& db)
{
    for (const Relationship& r : kRelationships) {
        db.exec(QStringLiteral("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey,"
                               " ErrorMessage) VALUES (?, ?, ?, ?, ?)"),
                {text(r.table), text(r.key), text(r.foreignTable), text(r.foreignKey), text(r.message)});
    }
}

} // namespace

// Apart from the login types, rows are inserted without looking for existing ones, so this is
// meant to run once, on empty tables.
void seedNewDatabase(db::Connection& db, const QDate& today)
{
    const QList<qint64> accounts = seedChart(db);
    const qint64 sessionId = seedCurrentSession(db, today);
    // Needs both results above: the session's id and the full list of account numbers.
    seedOpeningRows(db, sessionId, accounts);
    seedConfiguration(db);
    seedCompany(db);
    // The returned ids are not needed: with LoginTypes empty, every seeded type is inserted.
    writeSeededLoginTypes(db);
    seedRelationships(db);
}

} // namespace orvex::settings
