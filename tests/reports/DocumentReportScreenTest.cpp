// The document summaries and dispatch lists from the keyboard, headless:
// opened by menu key through the rights gate, filters keyed in, Enter through
// them to "Sho&w", the report printed into the PDF folder and read back, Esc
// to close.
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
#include <QCompleter>
#include <QAbstractItemView>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace orvex::test {
namespace {

const QString kSalesKey = QStringLiteral("mnuRptSaleSummary");
const QString kDispatchKey = QStringLiteral("mnuRptSaleDipatch");
const QString kReturnDispatchKey = QStringLiteral("mnuRptSaleRDipatch");
const QString kPurchasesKey = QStringLiteral("mnuRptPurchaseSummary");
const QString kReturnsKey = QStringLiteral("mnuRptSaleRSummary");

// Runs the screens over the document fixture's books with printing sent to a temporary folder. The
// environment variable that directs the printing belongs to the whole process, so SetUp saves it
// and TearDown puts it back for the tests that follow.
class DocumentReportScreenTest : public ReportScreenSession<DocumentReportTest> {
protected:
    void SetUp() override
    {
        ReportScreenSession::SetUp();
        if (IsSkipped())
            return;
        // A null result means the variable was not set, which TearDown tells apart from a set
        // value. The flag is raised after the skip check: TearDown also runs for a skipped test,
        // and without the flag it would remove a variable that this test had not touched.
        m_savedPrintFolder = qgetenv("ORVEX_PRINT_TO_PDF_DIR");
        m_printFolderSet = true;
        qputenv("ORVEX_PRINT_TO_PDF_DIR", m_printed.path().toUtf8());
        // The letter E lets the tests both open and print. The rights test at the end signs in
        // again with N, which refuses the screen, and A, which shows the report but refuses
        // printing.
        signInWithLetters(db(), {{kSalesKey, QLatin1Char('E')},
                                 {kDispatchKey, QLatin1Char('E')},
                                 {kReturnDispatchKey, QLatin1Char('E')},
                                 {kPurchasesKey, QLatin1Char('E')},
                                 {kReturnsKey, QLatin1Char('E')}});
    }
    void TearDown() override
    {
        if (m_printFolderSet && m_savedPrintFolder.isNull())
            qunsetenv("ORVEX_PRINT_TO_PDF_DIR");
        else if (m_printFolderSet)
            qputenv("ORVEX_PRINT_TO_PDF_DIR", m_savedPrintFolder);
        ReportScreenSession::TearDown();
    }

    // The focused date stepped back by days with the arrow keys (from the
    // work date, the 31st, to the 1st of July).
    void daysBack(int days)
    {
        // Home brings the picker to its day part, and each Down then takes one day off: 30 presses
        // lead from 31 July to 1 July.
        key(Qt::Key_Home);
        for (int i = 0; i < days; ++i)
            key(Qt::Key_Down);
    }
    // "Print" in the viewer; the text of the PDF it wrote.
    QString printed()
    {
        tabTo(QStringLiteral("cmd_Print"));
        key(Qt::Key_Return);
        // Sorting by time puts the newest file first, so a test that prints more than once reads
        // its latest PDF. If nothing was written the check fails and an empty text is returned,
        // since first() must not be called on an empty list.
        const QStringList files = QDir(m_printed.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        EXPECT_FALSE(files.isEmpty());
        return files.isEmpty() ? QString() : pdfText(m_printed.filePath(files.first())).simplified();
    }
    void escapeCloses()
    {
        key(Qt::Key_Escape);
        QApplication::processEvents();
        // A closed screen may be deleted or just hidden; either counts as closed.
        EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
    }
    // Reads through the screen pointer, so it may be called only while the screen exists. The
    // result is null until a report has been run.
    const report::Report* shown() const { return m_screen->shownReport(); }
    // A key while a drop-down or completion list is open goes to its window,
    // which holds the keyboard, through the shortcuts as the keyboard sends it.
    void popupKey(int k)
    {
        // A failed ASSERT leaves this helper but not the test that called it. It is also the
        // reason the helper returns void, which fatal checks require.
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key(k));
    }
    // Esc to the open list; headless, no window manager hands the activation
    // back to the screen and its control when the list closes.
    void escapeList(QWidget* control)
    {
        popupKey(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // If Esc wrongly took the screen along, its controls went with it. Returning here keeps
        // the control from being touched, and the caller's own check on m_screen reports the
        // failure.
        if (m_screen.isNull())
            return;
        m_screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.data()));
        // Without this, the keys that follow would not reach the list, as nothing else returns the
        // focus to it in a headless run.
        control->setFocus(Qt::OtherFocusReason);
    }

    // Each test has its own object and so starts with an empty folder, which is removed with the
    // object. The rights test relies on this when it expects no PDF at all.
    QTemporaryDir m_printed;
    QByteArray m_savedPrintFolder;
    bool m_printFolderSet = false;
    ScriptedSearchList m_lookups;   // a lookup list nobody expects closes at once
};

TEST_P(DocumentReportScreenTest, AClerkPrintsThePartysSalesSummaryWithItsReturns)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kSalesKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    // The full title is typed, which chooses the party, so Enter moves on without opening the
    // lookup. The count of zero below confirms it.
    typeHere(QStringLiteral("Ali Traders Saddar"));
    EXPECT_TRUE(child<ui::DataCombo>("dbc_AccountTitle")->hasChoice());
    key(Qt::Key_Return);
    EXPECT_EQ(m_lookups.shownCount(), 0);
    EXPECT_EQ(focused(), QStringLiteral("txt_From"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_From"));
    // Only From has to be moved. To already stands on the work date, 31 July, which ends the
    // wanted period.
    daysBack(30);
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 1));
    key(Qt::Key_Return);
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 7, 31));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dbc_BookedBy"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_Style"));
    // One press down from the style the screen starts with; the design name checked below depends
    // on this choice.
    key(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Summarize B"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_InvoiceAAA"));
    EXPECT_EQ(shown()->rowCount(), 2) << "SI-1 and its party's return";
    // Parameter 2 holds the caption. It names the party and the period, but not the filters that
    // were passed over with Enter.
    EXPECT_EQ(shown()->parameter(2).toString(),
              QStringLiteral("A/c Title: Ali Traders Saddar,  From: 01-Jul-2024 To 31-Jul-2024"));
    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Sales Invoice Summarize Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,055.00"))) << "1,085 less the return's 30";
    EXPECT_TRUE(text.contains(QStringLiteral("390.00"))) << "400 received less 10 paid back";
    escapeCloses();
}

// Text typed into a list that chooses nothing is emptied before Alt+W runs
// the report, as when the list is left: what the screen shows is what the
// report used.
TEST_P(DocumentReportScreenTest, AltWRunsWithTheListsAsTheyWouldBeLeft)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kSalesKey));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    ui::DataCombo* party = list("dbc_AccountTitle");
    // "Ali" is the beginning of a name and can bring up the completion list, while "Nobody"
    // matches nothing. Both must end the same way, which is why the list is closed only if it is
    // open.
    for (const QString& typed : {QStringLiteral("Ali"), QStringLiteral("Nobody")}) {
        SCOPED_TRACE(typed.toStdString());
        // The focus is set again in each round because the run before it may have moved it
        // elsewhere.
        party->setFocus(Qt::TabFocusReason);
        typeHere(typed);
        EXPECT_FALSE(party->hasChoice());
        if (QApplication::activePopupWidget())
            escapeList(party);   // the completion list offered names
        // Closing the completion list must leave the typed text in place. Otherwise the check
        // after Alt+W would find an empty list that the run itself had not emptied.
        EXPECT_EQ(party->currentText(), typed);
        // The list still has the focus at this moment, so the usual clean-up on leaving it has not
        // happened yet and must come from the run.
        alt(Qt::Key_W);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(party->currentText(), QString()) << "the unchosen text is gone";
        // The caption is built from the filters used, so a missing "A/c Title" shows that the
        // stray text did not filter the report either.
        EXPECT_FALSE(shown()->parameter(2).toString().contains(QStringLiteral("A/c Title")))
            << shown()->parameter(2).toString().toStdString();
    }
    // A chosen party stays and filters.
    party->setFocus(Qt::TabFocusReason);
    typeHere(QStringLiteral("Ali Traders Saddar"));
    if (QApplication::activePopupWidget())
        escapeList(party);
    alt(Qt::Key_W);
    EXPECT_EQ(party->currentText(), QStringLiteral("Ali Traders Saddar"));
    EXPECT_TRUE(shown()->parameter(2).toString().startsWith(QStringLiteral("A/c Title: Ali Traders Saddar")));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    escapeCloses();
}

// Esc with a list's drop-down or completion list open closes that list only;
// the next Esc closes the screen.
TEST_P(DocumentReportScreenTest, EscClosesAnOpenListBeforeTheScreen)
{
    ASSERT_TRUE(open(kSalesKey));
    ui::DataCombo* party = list("dbc_AccountTitle");
    // The drop-down, opened with F4.
    key(Qt::Key_F4);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the drop-down is open";
    escapeList(party);
    // The screen has to exist before its visibility is asked for, so this check is fatal and the
    // next one is not.
    ASSERT_FALSE(m_screen.isNull());
    EXPECT_TRUE(m_screen->isVisible());
    // The completion list, opened by typing part of a name.
    typeHere(QStringLiteral("Ali"));
    // Part of a name chooses nothing yet, so the completion list stays open and is the first thing
    // Esc has to close.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the completion list is open";
    escapeList(party);
    ASSERT_FALSE(m_screen.isNull());
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    // No list is open any more, so the same key now closes the screen.
    escapeCloses();
}

TEST_P(DocumentReportScreenTest, TheDispatchListPrintsAreaByAreaForATypedParty)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kDispatchKey));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Area... Wise"));
    tabTo(QStringLiteral("txt_AccountNo"));
    typeHere(QStringLiteral("130002"));
    // Typing the number fills in the title by itself. Enter then jumps straight to cmd_Show past
    // the remaining filters, so the test goes back to the dates by Tab.
    EXPECT_EQ(child<ui::DataCombo>("dbc_AccountTitle")->currentText(), QStringLiteral("Ali Traders Saddar"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    tabTo(QStringLiteral("dtp_From"));
    daysBack(30);
    // The order in which Enter walks from dtp_From through the rest of this screen. A control
    // added to or removed from the path has to be reflected here.
    for (const char* next : {"dtp_To", "dbc_DeliveredBy", "dbc_Cat", "Cbo_Style", "cmd_Show"}) {
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), QString::fromLatin1(next));
    }
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->designName(), QStringLiteral("rpt_InvoiceH"));
    EXPECT_EQ(shown()->reportTitle(), QStringLiteral("Area Wise Sales Dispatch Report"));
    EXPECT_EQ(shown()->rowCount(), 1);
    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Area: Saddar"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("130002 - Ali Traders")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,085.00")));
    escapeCloses();
}

TEST_P(DocumentReportScreenTest, TheFinalDispatchSummaryPrintsThePartysFigures)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kReturnDispatchKey));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Area Wise S-Return Dispatch ....."));
    tabTo(QStringLiteral("dtp_From"));
    daysBack(30);
    // Two presses lead from From over To directly to the style list; this screen has no stops
    // between them, unlike the dispatch list above.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_Style"));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->reportTitle(), QStringLiteral("Area Wise Final Dispatch Summary"));
    EXPECT_EQ(shown()->rowCount(), 2);
    const QString text = printed();
    // These texts are looked up one by one, so a failure names the one that is absent and prints
    // the whole PDF text beside it.
    for (const char* expected : {"S.Return", "Recovery", "Prv. Balance", "Final Balance", "Area: Saddar", "1,085.00",
                                 "300.00", "500.00", "865.00", "Nadeem"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    escapeCloses();
}

TEST_P(DocumentReportScreenTest, ThePurchaseAndReturnSummariesRunFromTheKeyboard)
{
    ScriptedMessages boxes;
    const struct {
        // A reference is enough because the key constants at the top live for the whole program.
        const QString& key;
        int downs;   // style list presses
        const char* title;
        const char* figure;
    } cases[] = {
        {kPurchasesKey, 1, "Purchase Return Invoice Summarize Report", "400.00"},
        {kReturnsKey, 0, "Sales Return Invoice Summarize Report", "30.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(open(c.key));
        EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
        tabTo(QStringLiteral("dtp_From"));
        daysBack(30);
        tabTo(QStringLiteral("Cbo_Style"));
        for (int i = 0; i < c.downs; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
        key(Qt::Key_Return);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(shown()->reportTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(shown()->rowCount(), 1);
        const QString text = printed();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.figure))) << text.toStdString();
        escapeCloses();
        // Esc may leave the screen hidden but alive. Deleting it makes the next round open a new
        // one with fresh filters; if it is already gone the pointer is null and the delete does
        // nothing.
        delete m_screen.data();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

TEST_P(DocumentReportScreenTest, RightsGateTheScreensAndTheirPrinting)
{
    ScriptedMessages boxes;
    for (const QString& menuKey : {kSalesKey, kDispatchKey, kReturnDispatchKey, kPurchasesKey, kReturnsKey}) {
        SCOPED_TRACE(menuKey.toStdString());
        // A new sign-in for each key, giving that one screen the letter N. This takes the place of
        // the sign-in made in SetUp.
        signInWithLetters(db(), {{menuKey, QLatin1Char('N')}});
        // Clearing first makes sure that the text read below comes from this round and not from
        // the refusal before it.
        boxes.clear();
        EXPECT_FALSE(open(menuKey));
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
    }
    // Allowed without PRINT: the report shows, printing is refused.
    signInWithLetters(db(), {{kDispatchKey, QLatin1Char('A')}});
    boxes.clear();
    ASSERT_TRUE(open(kDispatchKey));
    tabTo(QStringLiteral("cmd_Show"));
    // The filters stay as the screen opened them, since this part is about the rights and needs a
    // report of any content.
    key(Qt::Key_Return);
    ASSERT_NE(shown(), nullptr);
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
    // The refusal message alone would not show that the printing was stopped, so the folder must
    // be empty as well.
    EXPECT_TRUE(QDir(m_printed.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

ORVEX_DB_TEST(DocumentReportScreenTest);

} // namespace
} // namespace orvex::test
