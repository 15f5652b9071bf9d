// The item and group summary screens driven from the keyboard only,
// headless, on the corner shop's July: opened by their menu keys, filters
// keyed in, "Sho&w" by Enter, the report printed into a PDF and read back.
#include "DocumentReportFixture.h"
#include "PdfText.h"
#include "ReportScreenSession.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "platform/report/Report.h"
#include "platform/ui/MainStatus.h"
#include "platform/ui/RightsWords.h"
#include "settings/RightsCheck.h"

#include <QComboBox>
#include <QLineEdit>

namespace orvex::test {
namespace {

const QString kItemSales = QStringLiteral("mnuRptItemSaleSummary");
const QString kGroupReturns = QStringLiteral("mnuRptGroupSaleRSummary");
const QString kItemPurchases = QStringLiteral("mnuRptItemPurchaseSummary");
const QString kGroupPurchases = QStringLiteral("mnuRptGroupPurchaseSummary");

// The tests open a screen, move by Tab and Enter and read the result from the shown report and the
// printed PDF. The database and its July documents come from DocumentReportTest, the keyboard
// steps from the session around it.
class ItemSummaryScreenTest : public ReportScreenSession<DocumentReportTest> {
protected:
    void SetUp() override
    {
        ReportScreenSession::SetUp();
        if (IsSkipped())
            return;
        // No menu key is listed, so the tests run on the letter E alone, under which the screens
        // open and print. The rights test signs in again with its own letters.
        signInWithLetters(db(), {}, QLatin1Char('E'));
    }

    // The printed report's text, through the viewer's Print button.
    QString printed()
    {
        // The folder has to be there before Print is pressed and until the PDF has been read.
        PdfPrintFolder folder;
        tabTo(QStringLiteral("cmd_Print"));
        key(Qt::Key_Return);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value;
        // hence the check for an empty folder before first().
        EXPECT_EQ(folder.files().size(), 1);
        if (folder.files().isEmpty())
            return {};
        // simplified() turns line breaks and runs of spaces into single spaces, so the texts
        // looked for may be split across lines in the PDF.
        return pdfText(folder.filePath(folder.files().first())).simplified();
    }

    // From to the first of the work date's month: the day stepped down.
    void firstOfTheMonth()
    {
        tabTo(QStringLiteral("dtp_From"));
        key(Qt::Key_Home);
        // Thirty steps bring even the 31st down to 1. From an earlier day the presses left over
        // must stay on 1 and not pass into June, which the check after the loop confirms.
        for (int i = 0; i < 30; ++i)
            key(Qt::Key_Down);
        EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 1));
    }

    void closeByEscape()
    {
        key(Qt::Key_Escape);
        QApplication::processEvents();
        // Closing may destroy the screen or just hide it, and m_screen turns null by itself in the
        // first case; both count as closed.
        EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
    }
};

TEST_P(ItemSummaryScreenTest, AClerkPrintsTheItemSalesByAreaAndForOneParty)
{
    // In place before the screen opens, so that a message is recorded and can be checked after the
    // run.
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kItemSales));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Item Wise Sales Summarize Report A"));

    // The month from the keyboard, Enter through the rest to "Sho&w".
    firstOfTheMonth();
    enterTo(QStringLiteral("dtp_To"));
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 7, 31));
    enterTo(QStringLiteral("dbc_BookedBy"));
    enterTo(QStringLiteral("dbc_Cat"));
    enterTo(QStringLiteral("Cbo_Style"));
    // Two steps down lead from style A to style C, the area-wise one. The letter in the list is
    // not that of the design, which ends in A.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Item Wise Sales Summarize Report C"));
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_AreaWiseSummarizeA"));
    EXPECT_EQ(shown->reportTitle(), QStringLiteral("Area Wise Item Sales Summary Report"));
    EXPECT_EQ(shown->rowCount(), 3);
    // The same text is at parameters[1] in the job: parameter() counts from 1 here.
    EXPECT_EQ(shown->parameter(2).toString(), QStringLiteral(" From: 01-Jul-2024 To 31-Jul-2024"));
    EXPECT_EQ(ui::mainStatusText(), QStringLiteral("Ready..."));

    // The party by its number: Enter goes to "Sho&w", Enter runs.
    tabTo(QStringLiteral("txt_AccountNo"));
    keys(QStringLiteral("130002"));
    EXPECT_EQ(list("dbc_AccountTitle")->currentText(), QStringLiteral("Ali Traders Saddar"));
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    // Fetched again, since the second run shows another report and the earlier pointer may be
    // stale.
    shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->rowCount(), 2) << "the party's item lines only: no row without an item";
    EXPECT_EQ(shown->data().value(0, QStringLiteral("SectorTitle")).toString(), QStringLiteral("Soap"));
    // Quantity and bonus stand apart in this report: 10 and 2 are the 12 Soap that the item totals
    // give for this party. The third row of the first run, Soap without an area, belonged to the
    // walk-in party.
    EXPECT_DOUBLE_EQ(shown->data().value(0, QStringLiteral("QTY")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(shown->data().value(0, QStringLiteral("Bonus")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(shown->data().value(1, QStringLiteral("Amount")).toDouble(), 1000);
    EXPECT_EQ(shown->parameter(2).toString(),
              QStringLiteral("A/c Title: 130002 - Ali Traders Saddar,  From: 01-Jul-2024 To 31-Jul-2024"));

    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Area Wise Item Sales Summary Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Saddar")));
    EXPECT_TRUE(text.contains(QStringLiteral("Area Total")));
    // The area total of Soap and Tea: 150 + 1000.
    EXPECT_TRUE(text.contains(QStringLiteral("1,150.00")));
    closeByEscape();
}

TEST_P(ItemSummaryScreenTest, TheGroupReturnsScreenRunsItsOneStyle)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kGroupReturns));
    auto* style = child<QComboBox>("Cbo_Style");
    EXPECT_FALSE(style->isEnabled()) << "the one style, shown but not open to the user";
    EXPECT_EQ(style->currentText(), QStringLiteral("Item Wise Sales Summarize Report"));
    firstOfTheMonth();
    enterTo(QStringLiteral("dtp_To"));
    enterTo(QStringLiteral("dbc_BookedBy"));
    // Enter passes over the style, which is disabled with its single entry, and goes on to the
    // button.
    enterTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_InvoiceF"));
    ASSERT_EQ(shown->rowCount(), 1);
    EXPECT_EQ(shown->data().value(0, QStringLiteral("GroupName")).toString(), QStringLiteral("Toiletries"));
    EXPECT_DOUBLE_EQ(shown->data().value(0, QStringLiteral("Qty")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(shown->data().value(0, QStringLiteral("Amount")).toDouble(), 30);

    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Group Wise Sales Return Summary Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Toiletries")));
    EXPECT_TRUE(text.contains(QStringLiteral("Group Total")));
    closeByEscape();
}

TEST_P(ItemSummaryScreenTest, AClerkPrintsThePurchaseReturnsPerItemAndPerGroup)
{
    ScriptedMessages boxes;
    for (const QString& menuKey : {kItemPurchases, kGroupPurchases}) {
        SCOPED_TRACE(menuKey.toStdString());
        ASSERT_TRUE(open(menuKey));
        EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
        firstOfTheMonth();
        enterTo(QStringLiteral("dtp_To"));
        enterTo(QStringLiteral("Cbo_Style"));
        key(Qt::Key_End);   // the last style: the returns
        enterTo(QStringLiteral("cmd_Show"));
        key(Qt::Key_Return);
        const report::Report* shown = m_screen->shownReport();
        ASSERT_NE(shown, nullptr);
        // The purchase returns of July come to 1 Tea for 400, so either grouping gives a single
        // row.
        ASSERT_EQ(shown->rowCount(), 1);
        const bool byGroup = menuKey == kGroupPurchases;
        EXPECT_EQ(shown->designName(), byGroup ? QStringLiteral("rpt_InvoiceF") : QStringLiteral("rpt_AreaWiseSummarizeA"));
        const QString text = printed();
        EXPECT_TRUE(text.contains(byGroup ? QStringLiteral("Group Wise Purchase Return Summary Report")
                                          : QStringLiteral("Area Wise Items Purchase Return Summary Report")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Tea")));
        EXPECT_TRUE(text.contains(QStringLiteral("400.00")));
        closeByEscape();
        // The next key needs a new screen; after Escape this one may just be hidden. Deleting it
        // also clears m_screen.
        delete m_screen.data();
    }
}

// Each screen opens only for a login with rights on its menu key; without
// "PRINT" its report shows but does not print.
TEST_P(ItemSummaryScreenTest, RightsGateEveryScreenAndItsPrinting)
{
    ScriptedMessages boxes;
    // Goes through the configs rather than a list of keys, so a new item summary screen is covered
    // as soon as it has one. The family is read from the first style.
    for (const reports::ReportScreenConfig& config : reports::reportScreenConfigs()) {
        if (config.styles.front().family != reports::Family::ItemSummary)
            continue;
        SCOPED_TRACE(config.objectName.toStdString());
        signInWithLetters(db(), {{config.menuKey, QLatin1Char('N')}}, QLatin1Char('E'));
        boxes.clear();
        EXPECT_FALSE(open(config.menuKey));
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

        // With A the screen opens and shows its report, but printing is refused; the other keys
        // keep E.
        signInWithLetters(db(), {{config.menuKey, QLatin1Char('A')}}, QLatin1Char('E'));
        boxes.clear();
        ASSERT_TRUE(open(config.menuKey));
        tabTo(QStringLiteral("cmd_Show"));
        key(Qt::Key_Return);
        ASSERT_NE(m_screen->shownReport(), nullptr);
        // The folder stands ready to catch a PDF, so its staying empty shows that nothing was
        // printed, beyond the refusal being shown.
        PdfPrintFolder folder;
        tabTo(QStringLiteral("cmd_Print"));
        key(Qt::Key_Return);
        EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
        EXPECT_TRUE(folder.files().isEmpty());
        delete m_screen.data();
    }
}

ORVEX_DB_TEST(ItemSummaryScreenTest);

} // namespace
} // namespace orvex::test
