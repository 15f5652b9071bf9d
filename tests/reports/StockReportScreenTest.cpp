// The stock and item report screens driven from the keyboard only, headless:
// opened by their menu keys through the rights gate, the item chosen by its
// code, "Sho&w" by Enter, printed to PDF and read back, Esc to close.
#include "DocumentReportFixture.h"
#include "ReportScreenSession.h"
#include "PdfText.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/RightsWords.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/ReportScreen.h"
#include "reports/ReportScreens.h"
#include "settings/RightsCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {
namespace {

// Each key serves twice, to open the screen and to name the right that is granted or refused, so
// both always speak of the same screen.
const QString kRateListKey = QStringLiteral("mnuRptItemRateList");
const QString kLedgerKey = QStringLiteral("mnuRptItemStockLedger");
const QString kSummaryKey = QStringLiteral("mnuRptItemStockSummary");
const QString kProfitKey = QStringLiteral("mnuRptItemGrossProfit");

// Tests act on the screen that is currently open, and each test has its own folder for the PDFs.
// printed() depends on the environment variable set in SetUp, which sends the Print button's
// output to that folder.
class StockReportScreenTest : public ReportScreenSession<DocumentReportTest> {
protected:
    void SetUp() override
    {
        ReportScreenSession::SetUp();
        if (IsSkipped())
            return;
        signInWithLetters(db(), {{kRateListKey, QLatin1Char('E')},
                                 {kLedgerKey, QLatin1Char('E')},
                                 {kSummaryKey, QLatin1Char('E')},
                                 {kProfitKey, QLatin1Char('E')}});
        // The environment belongs to the whole process and outlives the fixture, so the earlier
        // value is kept for TearDown to put back.
        m_saved = qgetenv("ORVEX_PRINT_TO_PDF_DIR");
        qputenv("ORVEX_PRINT_TO_PDF_DIR", m_pdfs.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("ORVEX_PRINT_TO_PDF_DIR", m_saved);
        ReportScreenSession::TearDown();
    }

    void type(const QString& text) { keys(text); }
    // Enter from control to control until the focus reaches the name.
    void enterTo(const QString& name)
    {
        // The limit of 20 turns a focus chain that never reaches the name into a failed check
        // instead of an endless loop. A control that already has the focus gets no Enter at all.
        for (int i = 0; i < 20 && focused() != name; ++i)
            key(Qt::Key_Return);
        ASSERT_EQ(focused(), name);
    }
    void typeFrom(const QString& text)
    {
        // The focus is set with the reason that the Tab key would give, so the control sees it as
        // an arrival by keyboard.
        child<ui::DateEdit>("dtp_From")->setFocus(Qt::TabFocusReason);
        // The day typed over the selected day, the rest section by section.
        key(Qt::Key_Home);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Right, Qt::ShiftModifier);
        type(text);
        ASSERT_EQ(child<ui::DateEdit>("dtp_From")->date().toString(QStringLiteral("dd-MMM-yyyy")), text);
    }
    // Prints the shown report into the PDF folder and gives its text.
    QString printed()
    {
        // A test may print several times into the same folder, so the new file is found by
        // comparing the listing before and after, whatever its name. Exactly one must have been
        // added; with none, the empty text makes the caller's checks on the contents fail as well.
        const QStringList before = QDir(m_pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        tabTo(QStringLiteral("cmd_Print"));
        key(Qt::Key_Return);
        QStringList after = QDir(m_pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString& name : before)
            after.removeAll(name);
        EXPECT_EQ(after.size(), 1);
        return after.isEmpty() ? QString() : pdfText(m_pdfs.filePath(after.first())).simplified();
    }
    void escapeCloses()
    {
        tabTo(QStringLiteral("cmd_Show"));
        key(Qt::Key_Escape);
        QApplication::processEvents();
        // A screen that is gone and one that is only hidden both count as closed. The null test
        // has to come first, as isVisible() needs a living screen.
        EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
    }

    // Null until a report has been shown, which is how a refused run is recognised. Tests ask
    // again after each Show rather than keep the pointer from an earlier one.
    const report::Report* shown() const { return m_screen->shownReport(); }

    QTemporaryDir m_pdfs;
    QByteArray m_saved;
};

TEST_P(StockReportScreenTest, AClerkPrintsTheStockSummaryByItemCodeFromTheKeyboard)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kSummaryKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_Item"));
    EXPECT_EQ(child<QComboBox>("Cbo_All")->currentText(), QStringLiteral("All Stock"));
    typeFrom(QStringLiteral("01-Jul-2024"));
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_ProductSummary"));
    // No item is chosen yet, so both Soap and Tea are listed; choosing Tea further down brings
    // this to one row.
    EXPECT_EQ(shown()->rowCount(), 2);
    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Item Wise Stock Summary Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Soap - (7)")));

    // The code typed as "0012" stays as typed and chooses no item; "8" chooses Tea.
    tabTo(QStringLiteral("txt_ItemCode"));
    type(QStringLiteral("0012"));
    EXPECT_EQ(child<QLineEdit>("txt_ItemCode")->text(), QStringLiteral("0012"));
    EXPECT_FALSE(list("dbc_Item")->hasChoice());
    // Selects the rejected code so that the next key replaces it; otherwise the 8 would be added
    // to "0012".
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("8"));
    ASSERT_TRUE(list("dbc_Item")->hasChoice());
    EXPECT_EQ(list("dbc_Item")->currentText(), QStringLiteral("Tea"));
    // With an item chosen, Enter goes from the code straight to the button and passes over the
    // controls between them.
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->rowCount(), 1);
    EXPECT_EQ(shown()->parameter(2).toString(), QStringLiteral("Item: 8 - Tea,  From: 01-Jul-2024 To 31-Jul-2024"));

    // "Sales... Wise" by the keys.
    tabTo(QStringLiteral("Cbo_Style"));
    // Two steps down from the style the screen opens with. The arrow keys depend on the order of
    // the list, so the text is checked before the report is shown.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Sales... Wise"));
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_InvoiceG"));
    EXPECT_TRUE(printed().contains(QStringLiteral("Item Wise Stock And Sale Summary Report")));
    escapeCloses();
}

TEST_P(StockReportScreenTest, AClerkPrintsAnItemsStockLedgerFromTheKeyboard)
{
    ScriptedMessages boxes;
    ScriptedSearchList lookups;
    ASSERT_TRUE(open(kLedgerKey));
    EXPECT_EQ(focused(), QStringLiteral("txt_ItemCode"));
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 1, 1));

    // Without an item the ledger is refused and the focus comes back to the code.
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please Select A Valid Item To View its Ledger."));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(focused(), QStringLiteral("txt_ItemCode"));

    // Nothing was typed before the refusal, so the box is still empty and the 7 needs no clearing
    // first.
    type(QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_ProductLedger"));
    EXPECT_EQ(shown()->rowCount(), 4);
    EXPECT_EQ(shown()->parameter(3).toDouble(), 0.0);
    EXPECT_EQ(shown()->parameter(5).toString(), QStringLiteral("Item: 7 - Soap,  From: 01-Jan-2024 To 31-Jul-2024"));
    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Product Wise Ledger Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SR-1")));

    // The party typed by its number; Enter goes back to the item code.
    tabTo(QStringLiteral("txt_AccountNo"));
    type(QStringLiteral("130002"));
    ASSERT_TRUE(list("dbc_Account")->hasChoice());
    EXPECT_EQ(list("dbc_Account")->currentText(), QStringLiteral("Ali Traders Saddar"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("txt_ItemCode"));
    // F1 in the account box: a lookup closed without a pick changes nothing.
    tabTo(QStringLiteral("txt_AccountNo"));
    // The answer has to be scripted before F1 is pressed, because the lookup asks for it while the
    // key is being handled. The same order holds for the batch below.
    lookups.close();
    key(Qt::Key_F1);
    EXPECT_EQ(child<QLineEdit>("txt_AccountNo")->text(), QStringLiteral("130002"));
    EXPECT_EQ(focused(), QStringLiteral("txt_ItemCode"));

    // F1 in the batch box offers the item's batches.
    db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = 'A_1' WHERE ItemID = ?"
                             " AND VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = 'SR-1')"),
              {soap()});
    tabTo(QStringLiteral("txt_BatchNo"));
    // Only Soap's line on SR-1 has just been given this batch, with the screen already open, so F1
    // must find a batch that was not there when the screen was opened.
    lookups.pick(QStringLiteral("BatchNo"), QStringLiteral("A_1"));
    key(Qt::Key_F1);
    EXPECT_EQ(child<QLineEdit>("txt_BatchNo")->text(), QStringLiteral("A_1"));
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    // The item, the party and the batch all apply together: the four rows of the item's ledger
    // come down to the one that meets all three.
    EXPECT_EQ(shown()->rowCount(), 1) << "SR-1 of the party and batch";
    EXPECT_EQ(shown()->parameter(5).toString(),
              QStringLiteral("Item: 7 - Soap, Account: Ali Traders Saddar, Batch: A_1,  From: 01-Jan-2024 To 31-Jul-2024"));
    escapeCloses();
}

TEST_P(StockReportScreenTest, TheOwnerPrintsTheGrossProfitAndTheRateListFromTheKeyboard)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kProfitKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    typeFrom(QStringLiteral("01-Jul-2024"));
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_ItemCost"));
    EXPECT_EQ(shown()->rowCount(), 2);
    const QString profit = printed();
    EXPECT_TRUE(profit.contains(QStringLiteral("Item Wise Gross Profit Report"))) << profit.toStdString();
    EXPECT_TRUE(profit.contains(QStringLiteral("1,210.00"))) << "the sales of Soap and Tea";

    // The party list holds every detail account under its plain title.
    ui::DataCombo* parties = list("dbc_AccountTitle");
    // An expense account is in the list beside the customers, so the list is not limited to
    // trading parties. findText() gives -1 for a title that is missing.
    EXPECT_GE(parties->findText(QStringLiteral("Shop Rent")), 0);
    EXPECT_GE(parties->findText(QStringLiteral("Zafar & Sons")), 0);
    EXPECT_GE(parties->findText(QStringLiteral("Ali Traders")), 0);
    tabTo(QStringLiteral("txt_AccountNo"));
    type(QStringLiteral("130002"));
    ASSERT_TRUE(parties->hasChoice());
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    // Still two rows, as this party has lines for both items; the caption checked next shows that
    // the party was applied.
    EXPECT_EQ(shown()->rowCount(), 2);
    EXPECT_EQ(shown()->parameter(2).toString(),
              QStringLiteral("A/c Title: 130002 - Ali Traders,  From: 01-Jul-2024 To 31-Jul-2024"));
    escapeCloses();

    // The first screen is closed by now, and from here the helpers work on the rate list.
    ASSERT_TRUE(open(kRateListKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_Item"));
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_ItemList"));
    // With no item chosen the caption stays empty; unlike the other reports here, this one prints
    // no period.
    EXPECT_EQ(shown()->parameter(2).toString(), QString());
    const QString rates = printed();
    EXPECT_TRUE(rates.contains(QStringLiteral("Soap [PS= 12] [P@ 10] [S@ 15]"))) << rates.toStdString();
    escapeCloses();
}

TEST_P(StockReportScreenTest, RightsGateTheStockScreensAndTheirPrinting)
{
    ScriptedMessages boxes;
    // In this loop the name key is the menu key and hides the helper that presses keys, so no key
    // can be pressed through it here.
    for (const QString& key : {kRateListKey, kLedgerKey, kSummaryKey, kProfitKey}) {
        SCOPED_TRACE(key.toStdString());
        signInWithLetters(db(), {{key, QLatin1Char('N')}}, QLatin1Char('E'));
        EXPECT_FALSE(open(key));
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
    }
    // This letter lets the clerk open the screen and show the report but not print it, so the
    // refusal comes only at the Print button.
    signInWithLetters(db(), {{kSummaryKey, QLatin1Char('A')}});
    // Without this, the last message could still be one from the loop above.
    boxes.clear();
    ASSERT_TRUE(open(kSummaryKey));
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
    // The folder is new for this test, so a single PDF in it would mean that something was printed
    // in spite of the refusal.
    EXPECT_TRUE(QDir(m_pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

} // namespace

ORVEX_DB_TEST(StockReportScreenTest);

} // namespace orvex::test
