// The document line lists from the keyboard, headless: opened by their menu
// keys through the rights gate, filters keyed in, "Sho&w" by Enter, printed
// into the PDF folder and read back, Esc to close.
#include "DocumentReportFixture.h"
#include "ReportScreenSession.h"
#include "PdfText.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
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
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {
namespace {

// Each key serves twice: it names the right granted at sign-in and it opens the screen. The two
// uses must stay the same text, or the screen is refused.
const QString kSalesDetailKey = QStringLiteral("mnuRptSaleDetail");
const QString kItemSalesKey = QStringLiteral("mnuRptItemSaleDetail");
const QString kItemReturnsKey = QStringLiteral("mnuRptItemSaleRDetail");
const QString kPurchaseDetailKey = QStringLiteral("mnuRptPurchaseDetail");

// The tests create one just before Print is pressed, then read back what arrived in it.
class PrintFolder : public PdfPrintFolder {
public:
    // Gives the text when exactly one file was printed and an empty string otherwise, so both a
    // missing and a doubled print fail the contains checks. simplified() turns line breaks and
    // runs of spaces into single spaces, which lets a check span several cells of a row.
    QString printed() const
    {
        const QStringList all = files();
        return all.size() == 1 ? pdfText(filePath(all.first())).simplified() : QString();
    }
};

// Adds the keyboard session to the document books. Keys go to whichever control has the focus, so
// the order of the steps in a test is the tab order of the screen, and a step left out sends the
// later keys to the wrong control.
class LineReportScreenTest : public ReportScreenSession<DocumentReportTest> {
protected:
    void SetUp() override
    {
        ReportScreenSession::SetUp();
        if (IsSkipped())
            return;
        // One letter for each menu key. The tests that need other letters or more keys sign in
        // again.
        signInWithLetters(db(), {{kSalesDetailKey, QLatin1Char('E')},
                                 {kItemSalesKey, QLatin1Char('E')},
                                 {kItemReturnsKey, QLatin1Char('E')},
                                 {kPurchaseDetailKey, QLatin1Char('E')}});
        // The quantity picks out the soap line of SI-1, sold as 10 with 2 as bonus. It leaves the
        // soap of SI-2 without this batch, so a batch filter has something to exclude.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET BatchNo = 'A_1' WHERE ItemID = ? AND Qty = 10"), {soap()});
    }

    // Steps the day of the focused date picker by the arrow keys.
    void stepDays(int days)
    {
        // The arrow keys step the section under the cursor, and Home puts it on the day. From 31
        // July, -26 gives 5 July and -30 gives 1 July.
        key(Qt::Key_Home);
        for (int i = 0; i < std::abs(days); ++i)
            key(days > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    void enterTo(const char* name)
    {
        // Enter moves on to the next control. The check doesn't stop the test, so each wrong stop
        // along the way is reported by name.
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), QString::fromLatin1(name));
    }
};

TEST_P(LineReportScreenTest, AClerkPrintsACustomersSalesDetailFromTheKeyboard)
{
    // In place before the screen opens, so a message raised at any step up to Show is recorded and
    // found by the isEmpty check.
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kSalesDetailKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Sales Detail Report C"));

    typeHere(QStringLiteral("Ali Traders Saddar"));
    // Shows that the typed title was matched to an account and isn't just loose text in the box.
    EXPECT_TRUE(child<ui::DataCombo>("dbc_AccountTitle")->hasChoice());
    enterTo("txt_From");
    typeHere(QStringLiteral("1"));
    enterTo("txt_To");
    // The leading zero is typed on purpose: the caption below reads "Inv.# 1 To 2".
    typeHere(QStringLiteral("02"));
    enterTo("dtp_From");
    // Back to the date of SI-1, so the range starts on the very day of the invoice and has to
    // include it.
    stepDays(-26);
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 5));
    enterTo("dtp_To");
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), workDate());
    enterTo("dbc_BookedBy");
    enterTo("dbc_Cat");
    enterTo("Cbo_Style");
    // The screen starts on the third style, so two steps up reach the first.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Sales Detail Report A"));
    // The first Enter just brings the focus to the button and the second one presses it.
    enterTo("cmd_Show");
    key(Qt::Key_Return);

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_InvoiceB"));
    // Number 2 is inside the range too, but SI-2 belongs to another party, so just the two lines
    // of SI-1 are left.
    EXPECT_EQ(shown->rowCount(), 2);
    // Report::parameter counts from 1, while ReportJob::parameters counts from 0. The caption is
    // number 2 here and index 1 there.
    EXPECT_EQ(shown->parameter(2).toString(),
              QStringLiteral("A/c Title: Ali Traders Saddar,  Inv.# 1 To 2,  From: 05-Jul-2024 To 31-Jul-2024"));

    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    const QString printed = folder.printed();
    EXPECT_TRUE(printed.contains(QStringLiteral("Sales Invoice Detail Report"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Ali Traders")));
    // The goods 150 + 1000, plus the expense 55, less the discount 120.
    EXPECT_TRUE(printed.contains(QStringLiteral("1,085.00"))) << "SI-1's net";
    EXPECT_TRUE(printed.contains(QStringLiteral("SI-1 05-Jul-2024 Ali Traders")));

    // Moves off the button first, to show that Esc closes the screen from a combo box as well.
    tabTo(QStringLiteral("dbc_Group"));
    key(Qt::Key_Escape);
    // Lets the close take effect before the screen is looked at. It may by then be deleted or just
    // hidden, and both count as closed.
    QApplication::processEvents();
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
}

TEST_P(LineReportScreenTest, AClerkFollowsOneItemsSalesByBatchFromTheKeyboard)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kItemSalesKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->count(), 1);

    tabTo(QStringLiteral("dbc_Item"));
    typeHere(QStringLiteral("Soap"));
    enterTo("dbc_Region");
    enterTo("dbc_Area");
    enterTo("txt_AccountNo");
    typeHere(QStringLiteral("130002"));
    // A typed account number fills in the title. The caption of this screen then shows both, as
    // "130002 - Ali Traders Saddar".
    EXPECT_EQ(child<ui::DataCombo>("dbc_AccountTitle")->currentText(), QStringLiteral("Ali Traders Saddar"));
    enterTo("cmd_Show");
    tabTo(QStringLiteral("dtp_From"));
    stepDays(-30);
    tabTo(QStringLiteral("txt_BatchNo"));
    // Stored as A_1 and typed in lower case. The line is found all the same, and the caption keeps
    // the text as it was typed.
    typeHere(QStringLiteral("a_1"));
    enterTo("Cbo_Style");
    enterTo("cmd_Show");
    key(Qt::Key_Return);

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    // A chosen item switches the design, although the screen offers a single style. Emptied below,
    // the same style prints rpt_InvoiceC.
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_InvoiceD"));
    EXPECT_EQ(shown->rowCount(), 1);
    EXPECT_EQ(shown->parameter(2).toString(),
              QStringLiteral("A/c Title: 130002 - Ali Traders Saddar, Item: Soap, Batch: a_1,"
                             "  From: 01-Jul-2024 To 31-Jul-2024"));

    // The item emptied: every item's lines in the item-wise design.
    tabTo(QStringLiteral("dbc_Item"));
    typeHere(QString());
    key(Qt::Key_Delete);
    tabTo(QStringLiteral("txt_BatchNo"));
    // The batch has to go as well: Tea carries no batch here, so a leftover a_1 would keep its
    // line out.
    typeHere(QString());
    key(Qt::Key_Delete);
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    // Asked for again, because the pointer taken before belongs to the report of the earlier Show.
    shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_InvoiceC"));
    // The account is still chosen, which keeps the soap of SI-2 out.
    EXPECT_EQ(shown->rowCount(), 2) << "Ali Traders' Soap and Tea";

    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    const QString printed = folder.printed();
    EXPECT_TRUE(printed.contains(QStringLiteral("Item Wise Sales Detail Report"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Tea")));
    EXPECT_TRUE(printed.contains(QStringLiteral("1,000.00")));

    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
}

TEST_P(LineReportScreenTest, TheLineListsOfferTheirStylesAsConfigured)
{
    // The styles are compared in their order, since a style is known to the reports by its
    // position in the list. The return list by item has its style box disabled, while the matching
    // sales list, also with one style, leaves it enabled.
    struct Case {
        const char* menuKey;
        QStringList styles;
        const char* chosen;
        bool enabled;
    };
    const Case cases[] = {
        {"mnuRptSaleDetail",
         {"Sales Detail Report A", "Sales Detail Report B", "Sales Detail Report C"},
         "Sales Detail Report C",
         true},
        {"mnuRptSaleRDetail", {"S.Return Detail Report A", "S.Return Detail Report B"}, "S.Return Detail Report A", true},
        {"mnuRptPurchaseDetail",
         {"Purchase Detail Report A", "Purchase Detail Report B", "P-Return Detail Report A", "P-Return Detail Report B"},
         "Purchase Detail Report A",
         true},
        {"mnuRptItemSaleDetail", {"Item Wise Sales Summarize Report"}, "Item Wise Sales Summarize Report", true},
        {"mnuRptItemSaleRDetail", {"Item Wise Sales Summarize Report"}, "Item Wise Sales Summarize Report", false},
        {"mnuRptItemPurchaseDetail",
         {"Item Wise Purchase Summarize Report", "Item Wise P-Return Summarize Report"},
         "Item Wise Purchase Summarize Report",
         true},
    };
    // SetUp grants just four of these six keys, so the two others would be refused without this
    // sign-in.
    signInWithLetters(db(), {{QStringLiteral("mnuRptSaleDetail"), QLatin1Char('E')},
                             {QStringLiteral("mnuRptSaleRDetail"), QLatin1Char('E')},
                             {QStringLiteral("mnuRptPurchaseDetail"), QLatin1Char('E')},
                             {QStringLiteral("mnuRptItemSaleDetail"), QLatin1Char('E')},
                             {QStringLiteral("mnuRptItemSaleRDetail"), QLatin1Char('E')},
                             {QStringLiteral("mnuRptItemPurchaseDetail"), QLatin1Char('E')}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuKey);
        ASSERT_TRUE(open(QString::fromLatin1(c.menuKey)));
        auto* styles = child<QComboBox>("Cbo_Style");
        ASSERT_NE(styles, nullptr);
        QStringList texts;
        for (int i = 0; i < styles->count(); ++i)
            texts << styles->itemText(i);
        EXPECT_EQ(texts, c.styles);
        EXPECT_EQ(styles->currentText(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(styles->isEnabled(), c.enabled);
        EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
        // Deleted at once and not merely closed, so the next open starts with no screen of the
        // previous case left. The guarded pointer turns null by itself.
        delete m_screen.data();
    }
}

TEST_P(LineReportScreenTest, RightsGateTheScreenAndItsPrinting)
{
    ScriptedMessages boxes;
    // With the letter N the screen doesn't open at all, and the message is the general refusal.
    signInWithLetters(db(), {{kPurchaseDetailKey, QLatin1Char('N')}});
    EXPECT_FALSE(open(kPurchaseDetailKey));
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

    // The letter A lets the clerk open the list and show it, but not print it.
    signInWithLetters(db(), {{kPurchaseDetailKey, QLatin1Char('A')}});
    boxes.clear();
    ASSERT_TRUE(open(kPurchaseDetailKey));
    tabTo(QStringLiteral("dtp_From"));
    // Widens the range from the single work day to the whole of July, so that PI-1 is listed.
    stepDays(-30);
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    ASSERT_NE(m_screen->shownReport(), nullptr);
    EXPECT_EQ(m_screen->shownReport()->rowCount(), 2) << "PI-1's two lines";
    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    // The refusal names printing, and the empty folder shows that nothing was written before it
    // was raised.
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
    EXPECT_TRUE(folder.files().isEmpty());

    // The screen stays open with the focus on Print, so the next Enter presses it again. It now
    // prints, which shows that the right is looked up at the press and not kept from the opening.
    // The same folder must then hold exactly one file.
    signInWithLetters(db(), {{kPurchaseDetailKey, QLatin1Char('E')}});
    key(Qt::Key_Return);
    EXPECT_TRUE(folder.printed().contains(QStringLiteral("Purchase Invoice Detail Report")));
}

ORVEX_DB_TEST(LineReportScreenTest);

} // namespace
} // namespace orvex::test
