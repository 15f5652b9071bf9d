/*
 * Tests changing item rates in bulk, first as plain functions, then against the database, then
 * through the screen by keys. A list of items is read with a percentage raise applied to the sale
 * rate, the cells are turned into RateWrite values, and updateRates stores them together with the
 * loose rates derived from the pack size. The screen tests take the same path by listing with
 * Alt+W, editing a cell and saving with Alt+U, then read the Items table to see what was really
 * written. The three fixtures build on one another, so the screen tests start from the same Soap,
 * Oil and Salt as the database tests.
 */
#include "ItemToolFixture.h"
#include "OpenedReports.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"

#include "common/FigureRules.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/RightsWords.h"
#include "stock/ItemRates.h"
#include "stock/frm_ProductRatesInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

TEST(ItemRates, ARaiseRoundsToWholeUnitsHalvesAwayFromZero)
{
    struct Case {
        QVariant rate;
        double percent;
        QVariant listed;
    };
    // Only a positive percentage changes and rounds the rate: 10 raised by 5 is 10.5 and is listed
    // as 11, while 12.25 with no raise keeps its fraction. A negative percentage counts as no
    // raise, and a null rate stays null instead of becoming 0.
    const Case cases[] = {
        {99.0, 10, 109.0},     // 108.9
        {10.0, 5, 11.0},       // 10.5
        {5.0, 50, 8.0},        // 7.5
        {100.0, 0, 100.0},
        {100.0, -5, 100.0},
        {12.25, 0, 12.25},     // no raise: as stored
        {QVariant(), 10, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate.toString().toStdString() + " + " + std::to_string(c.percent));
        EXPECT_EQ(stock::raisedRate(c.rate, c.percent), c.listed);
    }
}

TEST(ItemRates, ARowIsWrittenBackFromItsCells)
{
    // An empty rate listed empty stays empty; an emptied one is 0.
    const stock::RateWrite kept =
        stock::rateWriteOf(5, QStringLiteral(" 12 "), QStringLiteral(" Soap\r\nBar "), QString(), true, QString(), true,
                           QStringLiteral("4"));
    EXPECT_EQ(kept.code, QVariant(qint64(12)));
    // The line break inside the name is removed without a space in its place, and the blanks at
    // both ends are trimmed.
    EXPECT_EQ(kept.name, QStringLiteral("SoapBar"));
    EXPECT_TRUE(kept.purchaseRate.isNull());
    EXPECT_TRUE(kept.saleRate.isNull());
    EXPECT_EQ(kept.inUnit, 4);

    const stock::RateWrite typed = stock::rateWriteOf(5, QStringLiteral("12"), QStringLiteral("Soap"),
                                                      QStringLiteral("100"), false, QString(), false, QString());
    EXPECT_EQ(typed.purchaseRate.toDouble(), 100);
    EXPECT_FALSE(typed.saleRate.isNull());
    EXPECT_EQ(typed.saleRate.toDouble(), 0);
    EXPECT_EQ(typed.inUnit, 0);
    // The flag for a rate that was listed empty matters only while the cell is still empty; a
    // typed 7 is written even with the flag set.
    EXPECT_EQ(stock::rateWriteOf(5, {}, {}, QStringLiteral("7"), true, {}, false, {}).purchaseRate.toDouble(), 7);
}

TEST(ItemRates, ARateTheItemScreenWouldRefuseIsRefusedWithItsColumnAndItem)
{
    const QString tooLarge = QStringLiteral(" is too large: a figure must be below 1,000,000,000,000.");
    struct Case {
        QString purchase;
        QString sale;
        QString inUnit;
        QString refusal;   // empty: may be written
    };
    // The limit is exclusive and covers the loose rates too, which are the pack rate divided by
    // the pack size. A sale rate of 9999999999 passes by itself, but divided by 0.001 it is
    // 9,999,999,999,000 and is refused as L-S-Rate. A pack size of 0 or an empty one derives no
    // loose rate. The 400 nines overflow a double, hence the other message.
    const Case cases[] = {
        {"100", "999999999999.99", "4", {}},
        {"100", "120", "", {}},
        {"100", "100000000000000000000000000000", "4", "Pack-S-Rate of Soap (code 7)" + tooLarge},
        {"1000000000000", "120", "0", "Pack-P-Rate of Soap (code 7)" + tooLarge},
        {"100", "9999999999", "0.001", "L-S-Rate of Soap (code 7)" + tooLarge},
        {"100", "120", "0.0000000000001", "L-P-Rate of Soap (code 7)" + tooLarge},
        {"100", QString(400, QLatin1Char('9')), "4", "Pack-S-Rate of Soap (code 7) is not a number that can be stored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.purchase.left(20) + " / " + c.sale.left(20) + " / " + c.inUnit).toStdString());
        const stock::RateWrite row = stock::rateWriteOf(5, QStringLiteral("7"), QStringLiteral("Soap"), c.purchase,
                                                        false, c.sale, false, c.inUnit);
        // An accepted row returns no value, which is turned into an empty text to match the cases
        // without a refusal.
        EXPECT_EQ(stock::rateWriteRefusal(row).value_or(QString()), c.refusal);
    }
}

TEST(ItemRates, TheReportCaptionNamesCompanyAndItemThenTheDate)
{
    const QDate day(2026, 3, 5);
    // The date part keeps its leading blank even when nothing stands before it, and the comma
    // between company and item appears only when both are given.
    EXPECT_EQ(stock::rateReportCaption({}, {}, day), QStringLiteral(" As On Date : 05-Mar-2026"));
    EXPECT_EQ(stock::rateReportCaption(QStringLiteral("Lever"), {}, day),
              QStringLiteral("Company : Lever,  As On Date : 05-Mar-2026"));
    EXPECT_EQ(stock::rateReportCaption(QStringLiteral("Lever"), QStringLiteral("Soap"), day),
              QStringLiteral("Company : Lever, Item Name : Soap,  As On Date : 05-Mar-2026"));
    EXPECT_EQ(stock::rateReportCaption({}, QStringLiteral("Soap"), day),
              QStringLiteral("Item Name : Soap,  As On Date : 05-Mar-2026"));
}

// Soap (code 7) in packs of 4 at 100 and 120; Oil (code 8) in packs of 3 at
// 100 and 99; Salt (code 9) sold loose only (pack size 0).
class ItemRatesDbTest : public ItemToolTest {
protected:
    void SetUp() override
    {
        ItemToolTest::SetUp();
        if (IsSkipped())
            return;
        // The pack sizes give an exact division (100 / 4), an endless one (100 / 3) and none at
        // all (0).
        soap = addRatedItem(7, QStringLiteral("Soap"), 4, 100, 120);
        oil = addRatedItem(8, QStringLiteral("Oil"), 3, 100, 99);
        salt = addRatedItem(9, QStringLiteral("Salt"), 0, 10, 12);
    }

    qint64 addRatedItem(int code, const QString& name, double inUnit, double pRate, double sRate)
    {
        // Both loose rates start at 1, a value that no division in these tests produces, so a 1
        // read back later proves that the column was left alone. The items share one group, which
        // the test of a duplicate name relies on.
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, InUnit, PRate, SRate, PRate2, SRate2, GroupID)"
                           " VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?)"),
            {code, QString::number(code), name, inUnit, pRate, sRate, m_group}, QStringLiteral("ItemID"));
    }
    QVariantList stored(qint64 item)
    {
        const db::RecordSet r = db().query(
            QStringLiteral("SELECT ItemName, PRate, SRate, PRate2, SRate2 FROM Items WHERE ItemID = ?"), {item});
        // The order is name, pack purchase rate, pack sale rate, loose purchase rate, loose sale
        // rate. The rates are converted to double so that they compare equal to the literals in
        // the tests.
        return {r.value(0, QStringLiteral("ItemName")), r.value(0, QStringLiteral("PRate")).toDouble(),
                r.value(0, QStringLiteral("SRate")).toDouble(), r.value(0, QStringLiteral("PRate2")).toDouble(),
                r.value(0, QStringLiteral("SRate2")).toDouble()};
    }

    qint64 soap = 0, oil = 0, salt = 0;
};

TEST_P(ItemRatesDbTest, EveryRowIsWrittenWithItsLooseRatesDerived)
{
    stock::RateFilter byCode;
    // The 10 is the raise in percent: Soap goes from 120 to 132, Oil from 99 to 108.9 and so 109,
    // Salt from 12 to 13.2 and so 13. The raise changes the listed rate only; nothing is stored
    // until updateRates runs.
    const std::vector<stock::RateRow> rows = stock::listItemRates(db(), byCode, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].itemId, soap);
    EXPECT_EQ(rows[0].listedSaleRate.toDouble(), 132);
    EXPECT_EQ(rows[1].listedSaleRate.toDouble(), 109);

    std::vector<stock::RateWrite> writes;
    for (const stock::RateRow& row : rows)
        writes.push_back(stock::rateWriteOf(row.itemId, stock::rateText(row.code), row.name,
                                            stock::rateText(row.purchaseRate), false,
                                            stock::rateText(row.itemId == soap ? QVariant(120.0) : row.listedSaleRate),
                                            false, stock::rateText(row.inUnit)));
    EXPECT_EQ(stock::updateRates(db(), writes), 3);
    EXPECT_EQ(stored(soap), (QVariantList{QStringLiteral("Soap"), 100.0, 120.0, 25.0, 30.0}));
    EXPECT_EQ(stored(oil), (QVariantList{QStringLiteral("Oil"), 100.0, 109.0, 100.0 / 3, 109.0 / 3}));
    EXPECT_EQ(stored(salt), (QVariantList{QStringLiteral("Salt"), 10.0, 13.0, 1.0, 1.0})) << "pack size 0 keeps loose rates";
}

TEST_P(ItemRatesDbTest, AFailedRowRollsEveryRowBack)
{
    // The good row stands first on purpose: it can be written before the second one fails, so
    // finding Soap unchanged shows a rollback and not merely an early stop.
    std::vector<stock::RateWrite> writes = {
        stock::rateWriteOf(soap, QStringLiteral("7"), QStringLiteral("Soap"), QStringLiteral("1"), false,
                           QStringLiteral("2"), false, QStringLiteral("4")),
        // Oil renamed to Soap: two items of a group may not share a name.
        stock::rateWriteOf(oil, QStringLiteral("8"), QStringLiteral("Soap"), QStringLiteral("1"), false,
                           QStringLiteral("2"), false, QStringLiteral("3")),
    };
    EXPECT_ANY_THROW(stock::updateRates(db(), writes));
    // A transaction left open would carry over into later work on this connection.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(stored(soap), (QVariantList{QStringLiteral("Soap"), 100.0, 120.0, 1.0, 1.0}));
}

TEST_P(ItemRatesDbTest, ARefusedRateWritesNothingAndTheCountIsOfItemsChanged)
{
    std::vector<stock::RateWrite> writes;
    for (const stock::RateRow& row : stock::listItemRates(db(), {}, 0))
        writes.push_back(stock::rateWriteOf(row.itemId, stock::rateText(row.code), row.name,
                                            stock::rateText(row.purchaseRate), false, stock::rateText(row.saleRate),
                                            false, stock::rateText(row.inUnit)));
    ASSERT_EQ(writes.size(), 3u);
    std::vector<stock::RateWrite> refused = writes;
    // Index 1 is Oil, because the list comes back as Soap, Oil, Salt. The refused row sits behind
    // a valid one to show that the rows are checked before the first is written.
    refused[1] = stock::rateWriteOf(oil, QStringLiteral("8"), QStringLiteral("Oil"), QStringLiteral("100"), false,
                                    QStringLiteral("2000000000000"), false, QStringLiteral("3"));
    try {
        stock::updateRates(db(), refused);
        ADD_FAILURE() << "a sale rate of 2e12 was written";
    } catch (const common::FigureRefusedError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Pack-S-Rate of Oil (code 8) is too large: a figure must be below "
                                               "1,000,000,000,000."));
    }
    EXPECT_EQ(stored(soap), (QVariantList{QStringLiteral("Soap"), 100.0, 120.0, 1.0, 1.0})) << "the row before it too";

    // Another workstation deletes Salt after the list was read.
    db().exec(QStringLiteral("DELETE FROM Items WHERE ItemID = ?"), {salt});
    // The three writes still include Salt, but its update finds no row. That is no error: the
    // other two are stored and the count returned is 2.
    EXPECT_EQ(stock::updateRates(db(), writes), 2);
    EXPECT_EQ(stored(soap), (QVariantList{QStringLiteral("Soap"), 100.0, 120.0, 25.0, 30.0}));
}

class RateViewScreenTest : public ItemRatesDbTest, protected ScreenDriver {
protected:
    // The driver gets a function and not a pointer because the screen does not exist yet when the
    // fixture is constructed; open() creates it later.
    RateViewScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        ItemRatesDbTest::SetUp();
        if (IsSkipped())
            return;
        // The sign-in needs the database that the base SetUp prepared, and has to come before
        // open() so that the screen starts with full rights.
        signInAsAdministrator(db());
        captureShownReports();
    }

    void open()
    {
        // The screen is kept in the fixture and not returned, since ASSERT_NE can only be used in
        // a function returning void.
        m_screen = openFromMenu<stock::frm_ProductRatesInfo>(db(), QStringLiteral("mnuItemRateView"));
        ASSERT_NE(m_screen, nullptr);
    }
    void alt(Qt::Key key)
    {
        QTest::keyClick(m_screen.get(), key, Qt::AltModifier);
        // The key only starts the button's click, so the wait lets its work finish before the
        // caller checks the outcome.
        waitForButtonClick();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Rows count from 1 here because row 0 is the heading, whereas setCurrentCell and the
    // selection model count the items from 0. Item row 0 there is cell(1, ...) here, and a list of
    // three items has rows() equal to 4.
    QString cell(int row, int col) { return grid()->textMatrix(row, col); }

    std::unique_ptr<stock::frm_ProductRatesInfo> m_screen;
};

TEST_P(RateViewScreenTest, ARaiseAndATypedRateAreListedEditedAndSavedByKeys)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral("Product Sale Rate Updations"));
    EXPECT_EQ(focused(), box("txt_ItemCode"));

    // Letters, a blank and a sign are refused by the percentage box.
    type(box("txt_DiscPercent"), QStringLiteral("1a0- "));
    EXPECT_EQ(box("txt_DiscPercent")->text(), QStringLiteral("10"));
    alt(Qt::Key_W);
    ASSERT_EQ(grid()->rows(), 4);
    EXPECT_EQ(child<QLabel>("StatusBar1_Panel1")->text(), QStringLiteral("Total Records Found....3"));
    // Columns 2 to 5 hold code, name, purchase rate and sale rate, and column 7 the pack size. The
    // sale rate already shows the raise of 10 percent, 132 for 120.
    EXPECT_EQ((QStringList{cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5), cell(1, 7)}),
              (QStringList{"7", "Soap", "100", "132", "4"}));
    EXPECT_EQ(cell(2, 5), QStringLiteral("109"));

    // A key on the sale-rate cell opens the editor and is typed into it;
    // letters are refused.
    grid()->setFocus();
    // This is Soap, the first item, which cell() addresses as row 1.
    grid()->setCurrentCell(0, 5);
    QTest::keyClick(grid(), Qt::Key_1);
    QLineEdit* editor = child<QLineEdit>("txt_Grid");
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("x5-0"));
    EXPECT_EQ(editor->text(), QStringLiteral("150"));

    // Update reached by its key while the editor is still open: the typed
    // rate is written, then every row after the question.
    boxes.answer(true);
    alt(Qt::Key_U);
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(0).text, QStringLiteral("Are you sure you want to update selected Items Rates "
                                                       "information...\n3 Item(s) will be written."));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Items Infomration has been successfully updated....\n3 Item(s) Updated."));
    // Only the typed 150 reaches the table, not the listed 132, and the loose rate follows from
    // it: 150 / 4 = 37.5. Oil was not touched by hand, yet its raised 109 is stored as well.
    EXPECT_EQ(stored(soap), (QVariantList{QStringLiteral("Soap"), 100.0, 150.0, 25.0, 37.5}));
    EXPECT_EQ(stored(oil), (QVariantList{QStringLiteral("Oil"), 100.0, 109.0, 100.0 / 3, 109.0 / 3}));
    // The percentage has to be emptied before the list is read again; with 10 still in the box the
    // stored 150 would be listed as 165, and a second update would raise it once more.
    EXPECT_TRUE(box("txt_DiscPercent")->text().isEmpty());
    EXPECT_EQ(cell(1, 5), QStringLiteral("150")) << "listed again as stored";
    EXPECT_EQ(focused(), child<ui::DataCombo>("dbc_Company"));
}

TEST_P(RateViewScreenTest, EscapeDropsTheTypedRateAndAnsweringNoWritesNothing)
{
    ScriptedMessages boxes;
    open();
    type(box("txt_ItemCode"), QStringLiteral("8"));
    QTest::keyClick(box("txt_ItemCode"), Qt::Key_Return);
    ASSERT_EQ(grid()->rows(), 2) << "Enter on a known code lists that item";
    grid()->setFocus();
    grid()->setCurrentCell(0, 5);
    QTest::keyClick(grid(), Qt::Key_5);
    QTest::keyClicks(child<QLineEdit>("txt_Grid"), QStringLiteral("55"));
    QTest::keyClick(child<QLineEdit>("txt_Grid"), Qt::Key_Escape);
    // The cell is back at 99, so what was typed in the editor never reached the grid.
    EXPECT_EQ(cell(1, 5), QStringLiteral("99"));

    boxes.answer(false);
    alt(Qt::Key_U);
    // One box means that only the question was shown and no success message followed the refusal.
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(stored(oil), (QVariantList{QStringLiteral("Oil"), 100.0, 99.0, 1.0, 1.0}));

    // An unknown code lists nothing and moves on to the item chooser.
    type(box("txt_ItemCode"), QStringLiteral("99"));
    QTest::keyClick(box("txt_ItemCode"), Qt::Key_Return);
    // Only the heading row is left.
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(focused(), child<ui::DataCombo>("dbc_Item"));
    // The earlier question is cleared away so that the last text can only come from this update.
    boxes.clear();
    alt(Qt::Key_U);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry, No Data Found to update..."));
}

TEST_P(RateViewScreenTest, UpdateAndPrintNeedTheirRights)
{
    ScriptedMessages boxes;
    open();
    alt(Qt::Key_W);
    // The rights change after the list is on the screen, so the refusals below show that they are
    // looked up when the key is pressed and not just when the screen opens.
    signInWithLetters(db(), {{QStringLiteral("mnuItemRateView"), QLatin1Char('A')}}, QLatin1Char('N'));
    alt(Qt::Key_U);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Edit));
    alt(Qt::Key_P);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
    EXPECT_TRUE(takeShownReports().empty());
}

TEST_P(RateViewScreenTest, ThePrintListsCodeNameAndBothStoredRates)
{
    ScriptedMessages boxes;
    open();
    type(box("txt_DiscPercent"), QStringLiteral("50"));   // shown only: the print has the stored rates
    // Nothing has been listed before this, so the print does its own reading. With the 50 percent
    // applied, Soap would print as 180.00 and Oil as 149.00.
    alt(Qt::Key_P);
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->designName(), QStringLiteral("rpt_ItemList"));
    EXPECT_EQ(shown[0].zoom, 120);
    EXPECT_EQ(shown[0]->reportTitle(), QStringLiteral("Item Purchase Sale Rate Updation Report"));
    // Neither company nor item was chosen, so the caption is only the date part, taken from the
    // work date of the settings and not from the computer's clock.
    EXPECT_EQ(shown[0]->parameter(2).toString(),
              QStringLiteral(" As On Date : ") + settings::appSettings().gWorkDate.toString(QStringLiteral("dd-MMM-yyyy")));
    const QStringList lines = printedLines(*shown[0].report);
    EXPECT_TRUE(lines.contains(QStringLiteral("7 | Soap | 100.00 | 120.00"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("8 | Oil | 100.00 | 99.00"))) << lines.join('\n').toStdString();
}

TEST_P(RateViewScreenTest, ALongListEndsInViewAndF1FindsAnItemInIt)
{
    // Codes 10 to 36 make 27 items; with Soap, Oil, Salt and the heading the grid has 31 rows,
    // more than fit in view, so the first visible row tells whether it scrolled.
    for (int code = 10; code < 37; ++code)
        addRatedItem(code, QStringLiteral("Item %1").arg(code), 1, 1, 1);
    ScriptedMessages boxes;
    ScriptedSearchList lookups;
    open();
    alt(Qt::Key_W);
    ASSERT_EQ(grid()->rows(), 31);
    EXPECT_EQ(grid()->topRow(), 9);

    lookups.pick(QStringLiteral("ItemID"), oil);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F1);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(grid()->topRow(), 2);
    // The selection model does not count the heading, so its row 1 is the grid's row 2, Oil.
    EXPECT_TRUE(grid()->selectionModel()->isRowSelected(1, {}));
    lookups.close();
    QTest::keyClick(grid(), Qt::Key_F1);
    EXPECT_EQ(grid()->topRow(), 11) << "nothing found: the end of the list in view";
}

TEST_P(RateViewScreenTest, ARaisedRateOutsideTheItemScreensBoundsIsRefusedBeforeTheQuestion)
{
    // Gold is large enough that the raise alone breaks the limit: 500,000,000 raised by 999999
    // percent is about 5,000,495,000,000. Soap at the same raise stays near 1,200,000 and would be
    // accepted.
    const qint64 gold = addRatedItem(10, QStringLiteral("Gold"), 1, 1, 500000000);
    ScriptedMessages boxes;
    open();
    // A percentage of 22 digits is cut at the box's length.
    type(box("txt_DiscPercent"), QStringLiteral("1234567890123456789012"));
    EXPECT_EQ(box("txt_DiscPercent")->text(), QStringLiteral("123456"));
    type(box("txt_DiscPercent"), QStringLiteral("999999"));
    alt(Qt::Key_W);
    ASSERT_EQ(grid()->rows(), 5);
    EXPECT_EQ(cell(4, 3), QStringLiteral("Gold"));

    // The yes is scripted although no question should come; if one did, the update would go ahead
    // and the checks below would see it.
    boxes.answer(true);
    alt(Qt::Key_U);
    ASSERT_EQ(boxes.boxes().size(), 1) << "refused before the question";
    EXPECT_EQ(boxes.boxes().at(0).kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pack-S-Rate of Gold (code 10) is too large: a figure must be below "
                                               "1,000,000,000,000.\nNothing has been written."));
    // Soap stands before Gold and was acceptable, yet it keeps its old rates.
    EXPECT_EQ(stored(soap), (QVariantList{QStringLiteral("Soap"), 100.0, 120.0, 1.0, 1.0}));
    EXPECT_EQ(stored(gold), (QVariantList{QStringLiteral("Gold"), 1.0, 500000000.0, 1.0, 1.0}));
    EXPECT_EQ(focused(), grid());
    EXPECT_EQ(grid()->row(), 4);
    EXPECT_EQ(grid()->currentColumn(), 5) << "on the refused rate";

    alt(Qt::Key_C);
    EXPECT_FALSE(m_screen->isVisible());
}

TEST_P(RateViewScreenTest, TheSuccessCountsTheItemsWrittenNotTheRowsListed)
{
    ScriptedMessages boxes;
    open();
    alt(Qt::Key_W);
    ASSERT_EQ(grid()->rows(), 4);
    // Another workstation deletes Salt while the list is shown.
    db().exec(QStringLiteral("DELETE FROM Items WHERE ItemID = ?"), {salt});
    boxes.answer(true);
    alt(Qt::Key_U);
    ASSERT_EQ(boxes.boxes().size(), 2);
    // The question counts the rows listed, Salt included, because the deletion is not noticed
    // until the rows are written.
    EXPECT_TRUE(boxes.boxes().at(0).text.endsWith(QStringLiteral("\n3 Item(s) will be written.")));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Items Infomration has been successfully updated....\n2 Item(s) Updated."));
    // The heading and two items remain, so the list was read anew and has dropped Salt.
    EXPECT_EQ(grid()->rows(), 3) << "listed again";
    alt(Qt::Key_C);
    EXPECT_FALSE(m_screen->isVisible());
}

// The rates typed on the grid by keys alone, each key sent to the window as
// the clerk presses it: the key that opens the editor is the rate's first.
TEST_P(RateViewScreenTest, TheKeyThatOpensTheEditorIsTheRatesFirstCharacter)
{
    ScriptedMessages boxes;
    open();
    // Keys sent to the window go to whichever widget has the focus, so a wrong focus fails the
    // test; keys sent straight to the grid or the editor would hide it.
    QWindow* window = m_screen->windowHandle();
    QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
    waitForButtonClick();
    // The tries are bounded so that a grid out of reach of Tab fails the assertion below and does
    // not loop for ever.
    for (int i = 0; i < 20 && focused() != grid(); ++i)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(focused(), grid());
    QTest::keyClick(window, Qt::Key_Down);
    ASSERT_EQ(grid()->row(), 2) << "Oil";

    typeOnWindow(window, QStringLiteral("60"));
    QLineEdit* editor = child<QLineEdit>("txt_Grid");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("60")) << "the 6 in place of the selected 99, then the 0";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(cell(2, 5), QStringLiteral("60"));
    EXPECT_EQ(editor->text(), QStringLiteral("12")) << "Enter moves the editor on to Salt";

    // Back on the grid, a key the rate cannot take opens the editor and types
    // nothing: the rate stays whole and selected.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_EQ(focused(), grid());
    QTest::keyClick(window, Qt::Key_A);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("12"));
    // The old 12 is still selected, so the first character replaces it; otherwise the text would
    // become 1212.5.
    typeOnWindow(window, QStringLiteral("12.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("12.5"));
    QTest::keyClick(window, Qt::Key_Return);

    boxes.answer(true);
    QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
    waitForButtonClick();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Items Infomration has been successfully updated....\n3 Item(s) Updated."));
    // No percentage was entered, so the purchase rate stays 100 and only the sale rate moves: 60 /
    // 3 = 20.
    EXPECT_EQ(stored(oil), (QVariantList{QStringLiteral("Oil"), 100.0, 60.0, 100.0 / 3, 20.0}));
    EXPECT_EQ(stored(salt).at(2).toDouble(), 12.5);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(m_screen->isVisible());
}

TEST_P(RateViewScreenTest, TheGridShowsTheCurrentCellNotTheWholeRow)
{
    ScriptedMessages boxes;
    open();
    alt(Qt::Key_W);
    ASSERT_TRUE(tabToGrid());
    const auto shown = [this] {
        const QModelIndexList selected = grid()->selectionModel()->selectedIndexes();
        // Comparing with the current index as well as the count catches a highlight that stays
        // behind when the current cell moves.
        return selected.size() == 1 && selected.first() == grid()->currentIndex();
    };
    EXPECT_TRUE(shown()) << "shown as the grid gets the focus";
    EXPECT_EQ(grid()->row(), 1);
    EXPECT_EQ(grid()->currentColumn(), 5) << "the sale rate, the column keys change";
    QTest::keyClick(grid(), Qt::Key_Left);
    EXPECT_EQ(grid()->currentColumn(), 4);
    EXPECT_TRUE(shown()) << "one cell shown, not the row";
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(child<QLineEdit>("txt_Grid")->isVisible()) << "no key here edits";
    alt(Qt::Key_C);
    EXPECT_FALSE(m_screen->isVisible());
}

// TEST_P bodies run only for a suite that has been instantiated, and tests belong to the fixture
// they name. The screen fixture therefore needs its own entry, although it derives from this one.
ORVEX_DB_TEST(ItemRatesDbTest);
ORVEX_DB_TEST(RateViewScreenTest);

} // namespace
} // namespace orvex::test
