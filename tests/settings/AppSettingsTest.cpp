/*
 * Checks how AppSettings is put together from the AppConfig, CompanyInfo, SessionInfo and Ports
 * tables and one QSettings value. Each test changes the tables with SQL, runs a load and compares
 * the resulting fields. The fixture's load() fills an object private to the test; tests of the
 * state in use call loadAppSettings instead and put the defaults back with setAppSettings at the
 * end, because that state is shared. The work date is handed in as a fixed day, while the seeded
 * session follows the real calendar year.
 */
#include "DbTest.h"

#include "settings/AppSettings.h"
#include "settings/ConfigFields.h"

#include <QSettings>

namespace orvex::test {
namespace {

using settings::AppSettings;

class AppSettingsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // QSettings keeps this value outside the test database, so a test that stopped before its
        // own cleanup could leave it set. FullRowFillsEveryVariable expects 0 and would then read
        // 1.
        QSettings().remove(QStringLiteral("Options/ShowMyToolBar"));
    }

    // The start is taken by value and returned after the load. A test that passes in odd values
    // can thus tell a field that was set to its default from one that was not touched.
    AppSettings load(AppSettings start = {})
    {
        settings::loadAppSettingsInto(start, db(), m_today);
        return start;
    }

    // Only these columns become NULL; the others keep their seeded values, which is why
    // EmptiedColumnsTakeEffect can still expect 410002 for gCGSAccount.
    void setAllNullable()
    {
        db().exec(QStringLiteral(
            "UPDATE AppConfig SET Cash = NULL, EquityAccount = NULL, SaleAccount = NULL, Warranty = NULL,"
            " SMSHeader = NULL, DefaultOpeiningPrintStyle = NULL, DefaultAcLedgerReportStyle = NULL"));
    }

    // A fixed day, so that the expected work date and the start of the default session do not
    // depend on when the tests run.
    const QDate m_today{2026, 3, 15};
};

// The whole row is copied, each column into its own variable and type.
TEST_P(AppSettingsTest, FullRowFillsEveryVariable)
{
    // Columns not named here keep their seeded values, and some expectations below rest on those,
    // such as 310001 for the sale account and "Alert!" for the SMS header.
    db().exec(QStringLiteral(
        "UPDATE AppConfig SET Cash = 110002, EquityAccount = 290001, ModifyBackDateVouchers = 1, AutoPrintSales = 1,"
        " DefaultOpeiningPrintStyle = 'Style-2', DefaultAcLedgerReportStyle = '1', DefaultSaleVoucher = 2,"
        " DefaultPurchaseVoucher = 1, DefaultItemForm = 1, CheckStockQTY = 2, NextVNo = 1,"
        " SMSFooter = 'Thanks', Warranty = 'One year', BarCode = 'AB', AddLess = 2.5, Decimal = 3.5,"
        " LabReportTopMargin = 1440"));
    db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = ?, STNNo = ?"),
              {QStringLiteral("Corner Shop"), QStringLiteral("STN-1")});

    const AppSettings s = load();
    EXPECT_EQ(s.gCash, 110002);
    EXPECT_EQ(s.gEquityAccount, 290001);
    EXPECT_EQ(s.gSaleAccount, 310001);
    EXPECT_EQ(s.gPurchaeSTaxAccount, 120001);
    EXPECT_TRUE(s.gModifyBackDateVouchers);
    EXPECT_TRUE(s.gAutoPrintSales);
    EXPECT_FALSE(s.gAutoPrintAccount);
    EXPECT_EQ(s.gDefaultOpeiningPrintStyle, "Style-2");
    EXPECT_EQ(s.gDefaultBalanceSheetReportStyle, "Style A");
    EXPECT_EQ(s.gDefaultAcLedgerReportStyle, "1");
    EXPECT_EQ(s.gDefaultSaleVoucher, 2);
    EXPECT_EQ(s.gDefaultPurchaseVoucher, 1);
    EXPECT_EQ(s.gDefaultItemForm, 1);
    EXPECT_EQ(s.gCheckStockQTY, 2);
    EXPECT_EQ(s.gNextVNo, 1);
    EXPECT_EQ(s.gSMSHeader, "Alert!");
    EXPECT_EQ(s.gSMSFooter, "Thanks");
    EXPECT_EQ(s.gWarranty, "One year");
    EXPECT_EQ(s.gBarCode, "AB");
    // 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would give 3 for the first and cutting
    // off would give 3 for the second, so the pair rules out both.
    EXPECT_EQ(s.gAddLess, 2);   // halves go to the even neighbour
    EXPECT_EQ(s.gDecimal, 4);
    EXPECT_EQ(s.gLabReportTopMargin, 1440);

    EXPECT_EQ(s.gSessionTitle, QString::number(QDate::currentDate().year()));  // the seeded session
    EXPECT_EQ(s.gSessionFrom, QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_GT(s.gSessionID, 0);
    EXPECT_EQ(s.gWorkDate, m_today);
    EXPECT_EQ(s.gCompanyName, "Corner Shop");
    EXPECT_EQ(s.gLetterHeadFooter, "Company Address");
    EXPECT_EQ(s.gSTNNo, "STN-1");
    EXPECT_EQ(s.gNTNNo, "");
    EXPECT_EQ(s.gSimNo, "");
    EXPECT_EQ(s.gInBoxLimit, 5000);
    EXPECT_EQ(s.gFailedLimit, 5000);
    EXPECT_EQ(s.gShowMyToolBar, 0);
}

// A configuration column without a value is a box emptied on the
// configuration screen: it takes effect as empty, whatever an earlier load
// read; the cash account never drops to 0.
TEST_P(AppSettingsTest, EmptiedColumnsTakeEffect)
{
    setAllNullable();
    AppSettings before;
    // Leftovers of an earlier load, each different from what is expected afterwards: 7 must become
    // 0 and the texts empty, while the cash account must go to 110001 and not stay at 110005.
    before.gCash = 110005;
    before.gWarranty = QStringLiteral("Old text");
    before.gEquityAccount = 7;
    before.gSMSHeader = QStringLiteral("Before");
    const AppSettings s = load(before);
    EXPECT_EQ(s.gCash, 110001);
    EXPECT_EQ(s.gWarranty, "");
    EXPECT_EQ(s.gEquityAccount, 0);
    EXPECT_EQ(s.gSaleAccount, 0);
    EXPECT_EQ(s.gSMSHeader, "");
    EXPECT_EQ(s.gDefaultOpeiningPrintStyle, "");
    EXPECT_EQ(s.gCGSAccount, 410002);  // not Null: loaded
}

// The field table's values for an empty table are the loaded ones.
TEST_P(AppSettingsTest, EveryFieldTakesItsDefaultWithoutARow)
{
    db().exec(QStringLiteral("DELETE FROM AppConfig"));
    const AppSettings s = load();
    int loaded = 0;
    for (const settings::ConfigField& field : settings::configFields()) {
        if (!field.loaded())
            continue;
        ++loaded;
        // The comparison sits inside EXPECT_TRUE, so a failure names the column but does not print
        // the two values.
        EXPECT_TRUE(settings::configValue(s, field) == field.valueWhenNoRow) << field.column;
    }
    // The exact count keeps the loop from passing with too few fields compared. Adding or removing
    // a loaded field means changing this number too.
    EXPECT_EQ(loaded, 48);
}

// A failed load leaves the settings in use as they were.
TEST_P(AppSettingsTest, AFailedLoadLeavesTheStateInUse)
{
    settings::loadAppSettings(db(), m_today);
    // This change would show up as 420001 if the second load wrote into the shared state before
    // failing on the dropped table. The 310001 below proves that nothing was taken over.
    db().exec(QStringLiteral("UPDATE AppConfig SET SaleAccount = 420001"));
    db().exec(QStringLiteral("DROP TABLE CompanyInfo"));
    EXPECT_THROW(settings::loadAppSettings(db(), m_today), db::DbError);
    EXPECT_EQ(settings::appSettings().gSaleAccount, 310001);
    EXPECT_EQ(settings::appSettings().gCompanyName, "Company Name");
    settings::setAppSettings({});
}

// No configuration row, no current session, no company row: the fixed defaults.
TEST_P(AppSettingsTest, MissingRowsGiveTheDefaults)
{
    db().exec(QStringLiteral("DELETE FROM AppConfig"));
    db().exec(QStringLiteral("DELETE FROM CompanyInfo"));
    db().exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0"));
    QSettings().setValue(QStringLiteral("Options/ShowMyToolBar"), QStringLiteral("1"));

    // Every value set here differs from its default, so a field the load skipped would keep it and
    // fail below.
    AppSettings before;
    before.gEquityAccount = 5;
    before.gAutoPrintSales = true;
    before.gDefaultSaleVoucher = 3;
    before.gWarranty = QStringLiteral("Old");
    before.gCompanyName = QStringLiteral("Old company");
    const AppSettings s = load(before);

    EXPECT_EQ(s.gCash, 110001);
    EXPECT_EQ(s.gEquityAccount, 0);
    EXPECT_FALSE(s.gAutoPrintSales);
    EXPECT_EQ(s.gDefaultSaleVoucher, 0);
    // A missing row is not the same as an empty column: this style is "Style-1" here, but empty in
    // EmptiedColumnsTakeEffect, where the row exists and holds NULL.
    EXPECT_EQ(s.gDefaultOpeiningPrintStyle, "Style-1");
    EXPECT_EQ(s.gDefaultIncomeReportStyle, "Style A");
    EXPECT_EQ(s.gDefaultCashBookReportStyle, "Style A");
    EXPECT_EQ(s.gDefaultAcLedgerReportStyle, "0");
    EXPECT_EQ(s.gSMSHeader, "Alert!");
    EXPECT_EQ(s.gWarranty, "");
    EXPECT_EQ(s.gDecimal, 0);
    EXPECT_EQ(s.gSessionID, 1);
    EXPECT_EQ(s.gSessionTitle, "2026 - 2027");
    // Without a current session the start is the day handed to the load, not a date from the
    // table.
    EXPECT_EQ(s.gSessionFrom, m_today);
    EXPECT_EQ(s.gCompanyName, "");
    EXPECT_EQ(s.gShowMyToolBar, 1);
    QSettings().remove(QStringLiteral("Options/ShowMyToolBar"));
}

// Several sessions flagged current: the newest is the current session, the
// one every session chooser preselects, whatever order the server returns.
TEST_P(AppSettingsTest, OfSeveralCurrentSessionsTheNewestIsTaken)
{
    // The index has to go before a second row with CurrentSession = 1 can be added.
    db().exec(QStringLiteral("DROP INDEX UX_SessionInfo_Current"));
    const qint64 seeded = db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1"))
                              .toLongLong();
    const qint64 newer = db().insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, SessionFrom, CurrentSession)"
                       " VALUES (98, 'Newer', ?, 1)"),
        {QDate(2026, 7, 1)}, QStringLiteral("SessionID"));
    // The test takes the higher key as the newer session, so it stops here if the keys did not
    // rise.
    ASSERT_GT(newer, seeded);
    // The older row written last, so that a plain scan meets it first.
    db().exec(QStringLiteral("UPDATE SessionInfo SET Remarks = 'touched' WHERE SessionID = ?"), {seeded});
    const AppSettings s = load();
    EXPECT_EQ(s.gSessionID, newer);
    EXPECT_EQ(s.gSessionTitle, "Newer");
    EXPECT_EQ(s.gSessionFrom, QDate(2026, 7, 1));
}

TEST_P(AppSettingsTest, ValueOutOfRangeStopsTheLoad)
{
    // 1e12 is far above 2147483647, the largest 32-bit int. The load has to throw rather than
    // store a cut-off number.
    db().exec(QStringLiteral("UPDATE AppConfig SET Decimal = 1e12"));
    AppSettings s;
    // The loader is called directly because an exception leaving load() would take the partly
    // filled copy with it.
    EXPECT_THROW(settings::loadAppSettingsInto(s, db(), m_today), db::DbError);
    EXPECT_EQ(s.gCash, 110001);  // loaded before the failing column
}

// Unlike loadAppSettingsInto, which fills the object it is given, loadAppSettings replaces the
// state that appSettings() returns.
TEST_P(AppSettingsTest, LoadFillsTheStateInUse)
{
    db().exec(QStringLiteral("UPDATE AppConfig SET DefaultSaleVoucher = 3"));
    settings::loadAppSettings(db(), m_today);
    EXPECT_EQ(settings::appSettings().gDefaultSaleVoucher, 3);
    EXPECT_EQ(settings::appSettings().gWorkDate, m_today);
    settings::setAppSettings({});
}

// The modem's number is the first port's by key, also after that port was
// edited (PostgreSQL then keeps the row after the others).
TEST_P(AppSettingsTest, SimNumberIsTheLowestPortsAfterAnEdit)
{
    db().exec(QStringLiteral("INSERT INTO Ports (PortID, PortName, ComNo, SimNo, BuadRate) VALUES (1, 'A', '1', '03001111111', 9600)"));
    db().exec(QStringLiteral("INSERT INTO Ports (PortID, PortName, ComNo, SimNo, BuadRate) VALUES (2, 'B', '2', '03002222222', 9600)"));
    db().exec(QStringLiteral("UPDATE Ports SET SimNo = '03003333333' WHERE PortID = 1"));
    EXPECT_EQ(load().gSimNo, QStringLiteral("03003333333"));
    db().exec(QStringLiteral("DELETE FROM Ports"));
    EXPECT_EQ(load().gSimNo, QString());
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so a new fixture of
// this kind needs its own such line.
ORVEX_DB_TEST(AppSettingsTest);

} // namespace
} // namespace orvex::test
