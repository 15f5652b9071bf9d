/*
 * Works the chart of accounts screen through its own widgets and compares what it shows with what
 * reaches the database. The first suite opens the screen directly and clicks buttons and tree
 * nodes; the second opens it from the menu and uses the keyboard. ScriptedMessages records the
 * message boxes and supplies answers, so an answer is queued before the action that asks. The
 * button cmd_New both starts a new account and saves the entry, so a second click or its changed
 * shortcut completes what the first began. Saved accounts stay for the rest of a test, and later
 * steps build on them.
 */
#include "PostingFixture.h"
#include "ScreenDriver.h"
#include "OpenedReports.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "VoucherMenuFixture.h"

#include "accounts/frm_HirearichalChartofAccounts.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/RightsWords.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace orvex::test {
namespace {

using accounts::frm_HirearichalChartofAccounts;

// Opens the screen on its own, outside the main window, signed in with full rights unless a test
// changes that.
class ChartOfAccountsScreenTest : public PostingTest, protected ScreenDriver {
protected:
    // The driver is given a function rather than a pointer, so it finds whichever screen m_screen
    // holds at the time, also after a test has opened another.
    ChartOfAccountsScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    // Reports are captured from the start so that a print can be collected by takeShownReports()
    // instead of being left on screen.
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        settings::loadAppSettings(db());
        captureShownReports();
        signInAsAdministrator(db());
    }

    // The screen was built on db(), so it goes before the base class tears down. Reports a test
    // did not collect are dropped here.
    void TearDown() override
    {
        m_screen.reset();
        takeShownReports();
        PostingTest::TearDown();
    }

    // The new screen is constructed before the assignment destroys the old one. Tests that open
    // twice reset m_screen first, so that two screens never exist together.
    void open()
    {
        m_screen = std::make_unique<frm_HirearichalChartofAccounts>(db());
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }


    // Clicks a tree node with the mouse, so the screen reacts as it does for a user. The key is a
    // prefix and the account number: 1 for a top-level account, G for a group below it, D for a
    // detail account.
    void clickNode(const QString& key)
    {
        QTreeWidget* tree = m_screen->tree();
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it && !found; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                found = *it;
        }
        ASSERT_NE(found, nullptr) << key.toStdString();
        // A node under a collapsed parent has no rectangle to click, so its ancestors are opened
        // first and the node is then scrolled into view.
        for (QTreeWidgetItem* p = found->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(found);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found).center());
        // Confirms that the click landed; otherwise the test would go on with another account.
        ASSERT_EQ(tree->currentItem(), found);
    }

    // Reads straight from the table, past the screen. Asked for AccountNo it also tells whether
    // the account exists: the value is invalid when there is no row. The column name is placed
    // into the SQL text, so it has to be a real column.
    QVariant column(qint64 accountNo, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Accounts WHERE AccountNo = ?").arg(QLatin1String(name)),
                           {accountNo});
    }

    std::unique_ptr<frm_HirearichalChartofAccounts> m_screen;
};

// One continuous story: a group is added, then a detail account under it, then two entries that
// are refused. The later numbers depend on the earlier saves.
TEST_P(ChartOfAccountsScreenTest, BuildsASmallChartWithProposedNumbers)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" CHART OF ACCOUNTS"));
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("420002")) << "the highest active account is shown";
    EXPECT_EQ(m_screen->tree()->topLevelItemCount(), 4);

    // A group under a top-level account.
    clickNode(QStringLiteral("1:100000"));
    EXPECT_EQ(box("txt_Title")->text(), QStringLiteral("Assets"));
    // No box may appear here: a refusal would show one and leave the screen browsing.
    click("cmd_New");
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Save"));
    // One step of 10000 above the group 130000.
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("140000"));
    EXPECT_EQ(child<QComboBox>("Cbo_Nature")->currentText(), QStringLiteral("General"));
    EXPECT_EQ(child<ui::DataCombo>("dbc_Parent")->boundValue().toLongLong(), 100000);
    EXPECT_EQ(m_screen->statusText().left(11), QStringLiteral("New Record:"));
    // The tree is locked during an entry, so a click cannot swap the account under the half-typed
    // one.
    EXPECT_FALSE(m_screen->tree()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box("txt_Title"));
    type(box("txt_Title"), QStringLiteral("Bank Accounts"));
    // The same button, now captioned Save, stores the entry.
    click("cmd_New");
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    // Level 2 follows from the parent at level 1. The type is stored with the spelling ASSESTS,
    // which has to be matched as it stands.
    EXPECT_EQ(column(140000, "AccountLevel").toInt(), 2);
    EXPECT_EQ(column(140000, "ReadOnly").toInt(), 1);
    EXPECT_EQ(column(140000, "AccountType").toString(), QStringLiteral("ASSESTS"));
    // A new account also gets its balance row in the current session, and exactly one.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 140000 AND SessionID = ?"),
                          {settings::appSettings().gSessionID})
                  .toInt(),
              1);

    // A detail account under the new group, then a title taken in another case.
    clickNode(QStringLiteral("G:140000"));
    click("cmd_New");
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("140001"));
    EXPECT_EQ(child<QComboBox>("Cbo_Nature")->currentText(), QStringLiteral("Detail"));
    type(box("txt_Title"), QStringLiteral("City Bank"));
    click("cmd_New");
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(column(140001, "AccountLevel").toInt(), 3);
    EXPECT_EQ(column(140001, "ParentAccount").toLongLong(), 140000);

    // The group is clicked again because the tree may stand on the account just saved, and nothing
    // can be added under a detail account.
    clickNode(QStringLiteral("G:140000"));
    click("cmd_New");
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("140002"));
    type(box("txt_Title"), QStringLiteral("CITY BANK"));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Account Name or Title Already Exists"));
    // A refused save keeps the entry open with what was typed, which the next step relies on.
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);

    // A short number is refused; letters and a minus never reach the box.
    boxes.clear();
    type(box("txt_Title"), QStringLiteral("Savings"));
    // Four of the five characters typed are not all kept: 1, 4 and 3 remain, giving a three-digit
    // number that the length rule then turns down.
    type(box("txt_AccountNo"), QStringLiteral("14a-3"));
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("143"));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Account No. Length Can't Be Less Than 6 Digits. "));
    // Closing during an entry asks first; the answer abandons the entry, so 140002 is never
    // written.
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_FALSE(column(140002, "AccountNo").isValid());
}

// Goes through the refusals of New, Edit and Delete, then the one path on which an account is
// renumbered and finally removed.
TEST_P(ChartOfAccountsScreenTest, NewEditAndDeleteGuards)
{
    addAccount(110005, 110000);
    // Gives the account the same type that a saved account of this branch carries.
    db().exec(QStringLiteral("UPDATE Accounts SET AccountType = 'ASSESTS' WHERE AccountNo = 110005"));
    ScriptedMessages boxes;
    open();

    // New under a detail account.
    clickNode(QStringLiteral("D:110005"));
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Please Select On A Valid General Account No From Given Account Tree View on Left Side..."));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);

    // Edit of a top-level account: asked, then refused.
    boxes.clear();
    clickNode(QStringLiteral("1:400000"));
    // The question about editing comes first and the refusal second, hence two boxes although the
    // answer was yes.
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Account is Read Only. You Can't Edit this Record..."));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_TRUE(m_screen->tree()->isEnabled());

    // A configured account cannot be deleted.
    boxes.clear();
    clickNode(QStringLiteral("D:410001"));
    click("cmd_Delete");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Account No is Used in the Configuration. So! It Cannot Be Deleted..."));
    EXPECT_TRUE(column(410001, "AccountNo").isValid());

    // Renumbering an unused detail account carries its opening row.
    boxes.clear();
    // The opening of 80 must follow the account from 110005 to 110009; left behind, it would
    // belong to a number that no longer exists.
    setOpening(110005, settings::appSettings().gSessionID, 80);
    clickNode(QStringLiteral("D:110005"));
    boxes.answer(true);
    click("cmd_Edit");
    EXPECT_TRUE(box("txt_AccountNo")->isEnabled());
    type(box("txt_AccountNo"), QStringLiteral("110009"));
    click("cmd_New");
    // The single box is the edit question, so the save itself raised no objection.
    EXPECT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("110009"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE AccountNo = 110009")).toDouble(), 80.0);

    // With a balance it is not deleted; once it is gone, the account is.
    boxes.clear();
    click("cmd_Delete");
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Have Some Opening Balance")));
    // Setting the opening to 0 lifts the guard while the balance row still exists; the deletion
    // then has to take that row along with the account.
    setOpening(110009, settings::appSettings().gSessionID, 0);
    boxes.answer(true);
    click("cmd_Delete");
    EXPECT_FALSE(column(110009, "AccountNo").isValid());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110009")).toInt(), 0);
}

// An account named only by a document's header is kept, with the guard's
// message in a critical box and no delete question.
TEST_P(ChartOfAccountsScreenTest, DeleteRefusesAnAccountADocumentHeaderNames)
{
    addAccount(110005, 110000);
    // The voucher has no lines. It names the account as the one who delivered, so a guard that
    // looked at lines alone would miss it.
    db().exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, DeliveredByID) VALUES (?, 'SI-1', ?, 110005)"),
              {QDate::currentDate(), settings::appSettings().gSessionID});
    ScriptedMessages boxes;
    open();
    clickNode(QStringLiteral("D:110005"));
    // A yes is ready in case a question comes. With that answer waiting, the account survives only
    // if the guard speaks before the question.
    boxes.answer(true);
    click("cmd_Delete");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("\r\nThis account has delivered documents."));
    EXPECT_TRUE(column(110005, "AccountNo").isValid());
}

TEST_P(ChartOfAccountsScreenTest, CommandsFollowTheLoginsRightsForTheChart)
{
    // The four buttons are compared as one value, in the order New, Edit, Delete, Print.
    struct Buttons {
        bool add, edit, remove, print;
        bool operator==(const Buttons&) const = default;
    };
    const struct {
        QChar letter;
        Buttons expected;
    } cases[] = {
        {QLatin1Char('Q'), {true, true, true, true}},
        {QLatin1Char('A'), {false, false, false, false}},
        {QLatin1Char('N'), {false, false, false, false}},
        {QLatin1Char('H'), {true, false, false, true}},    // add new, print
        {QLatin1Char('I'), {false, true, true, false}},    // edit, delete
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        // Every other command is granted: only the chart's own letter counts.
        signInWithLetters(db(), {{QStringLiteral("mnuGeneralCOA"), c.letter}}, QLatin1Char('Q'));
        open();
        const Buttons shown{button("cmd_New")->isEnabled(), button("cmd_Edit")->isEnabled(),
                            button("cmd_Delete")->isEnabled(), button("Cmd_Print")->isEnabled()};
        // The struct has no readable printout, so the letter is added to tell which case failed.
        EXPECT_EQ(shown, c.expected) << c.letter.toLatin1();
        // A tree click shows another account: the buttons still follow the rights.
        clickNode(QStringLiteral("G:110000"));
        EXPECT_EQ(button("cmd_Edit")->isEnabled(), c.expected.edit) << c.letter.toLatin1();
        EXPECT_EQ(button("cmd_Delete")->isEnabled(), c.expected.remove) << c.letter.toLatin1();
        // Closes this screen so that the next one is opened under the next login's rights.
        m_screen.reset();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    // Nobody signed in: nothing may be done.
    settings::clearCurrentLogin();
    open();
    EXPECT_FALSE(button("cmd_New")->isEnabled());
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
}

// The rights change while the screen is open and its buttons are still enabled. The click
// therefore gets through, and the action itself has to ask for the right again.
TEST_P(ChartOfAccountsScreenTest, ActionsAreRefusedOnceTheRightIsTakenAway)
{
    // Signs in again with the letter A for the chart, which the rights test above shows to grant
    // nothing.
    const auto takeAway = [this] { signInWithLetters(db(), {{QStringLiteral("mnuGeneralCOA"), QLatin1Char('A')}}); };
    addAccount(110005, 110000);
    ScriptedMessages boxes;
    signInWithLetters(db(), {{QStringLiteral("mnuGeneralCOA"), QLatin1Char('Q')}});
    open();
    clickNode(QStringLiteral("D:110005"));

    // Edit and Delete: refused before their questions; nothing changes.
    takeAway();
    boxes.answer(true);
    click("cmd_Edit");
    // One box means the refusal came instead of the question, not after it.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Edit));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Browse);
    // The refusal also brings the button into line with the rights as they are now.
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    m_screen.reset();

    // Full rights have to be back before the screen opens; otherwise Delete would be disabled and
    // the click would prove nothing.
    signInWithLetters(db(), {{QStringLiteral("mnuGeneralCOA"), QLatin1Char('Q')}});
    open();
    clickNode(QStringLiteral("D:110005"));
    takeAway();
    boxes.clear();
    boxes.answer(true);
    click("cmd_Delete");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Delete));
    EXPECT_TRUE(column(110005, "AccountNo").isValid());

    // Print likewise.
    signInWithLetters(db(), {{QStringLiteral("mnuGeneralCOA"), QLatin1Char('Q')}});
    m_screen.reset();
    open();
    takeAway();
    boxes.clear();
    click("Cmd_Print");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));

    // A new account typed in full is not saved once adding is taken away;
    // the entry stays open for Cancel.
    signInWithLetters(db(), {{QStringLiteral("mnuGeneralCOA"), QLatin1Char('Q')}});
    m_screen.reset();
    open();
    clickNode(QStringLiteral("G:110000"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    // The proposed number is noted while the entry is open, to show afterwards that no row was
    // written under it.
    const QString proposed = box("txt_AccountNo")->text();
    type(box("txt_Title"), QStringLiteral("Petty Cash"));
    takeAway();
    boxes.clear();
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::AddNew));
    EXPECT_EQ(m_screen->mode(), ui::RecordEntryScreen::Add);
    EXPECT_FALSE(column(proposed.toLongLong(), "AccountNo").isValid());
    // Looked up by title as well, in case the account had been saved under another number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountTitle = 'Petty Cash'")).toInt(), 0);
}

TEST_P(ChartOfAccountsScreenTest, APartyAccountIsNeverEditedOrDeletedHereWhateverTheRights)
{
    addAccount(110005, 110000);
    addAccount(110006, 110000);
    // ThroughSystemOnly is the mark that closes an account to editing and deleting here; its
    // neighbour 110006 goes without it.
    db().exec(QStringLiteral("UPDATE Accounts SET ThroughSystemOnly = 1 WHERE AccountNo = 110005"));
    ScriptedMessages boxes;
    open();
    clickNode(QStringLiteral("D:110005"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(button("Cmd_Print")->isEnabled());
    // The print sets the buttons again by the rights: the rule still holds.
    click("Cmd_Print");
    takeShownReports();
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());

    // Moving to the unmarked account and back shows that the rule follows the account displayed
    // and that neither state sticks.
    clickNode(QStringLiteral("D:110006"));
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_TRUE(button("cmd_Delete")->isEnabled());
    clickNode(QStringLiteral("D:110005"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Checks the printed chart against the table itself, so accounts added to the seed need no change
// here.
TEST_P(ChartOfAccountsScreenTest, PrintPreviewsEveryAccountOfTheChart)
{
    addAccount(110005, 110000);
    db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 110005"));
    // The report's heading, footer and paper come from the settings, so these are in place before
    // the print. Paper size 1 is expected to come out as Letter.
    settings::AppSettings s = settings::appSettings();
    s.gCompanyName = QStringLiteral("Star Traders");
    s.gLetterHeadFooter = QStringLiteral("Main Bazar");
    s.gDefaultPaperSize = 1;
    settings::setAppSettings(s);
    ScriptedMessages boxes;
    open();
    click("Cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_TRUE(button("Cmd_Print")->isEnabled());

    auto viewers = takeShownReports();
    ASSERT_EQ(viewers.size(), 1u);
    // A plain pointer into the viewer's report, valid as long as viewers is kept.
    const report::Report* printed = viewers.front().report.get();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->designName(), QStringLiteral("rpt_COA_Report"));
    EXPECT_EQ(printed->reportTitle(), QStringLiteral("Chart Of Accounts"));
    EXPECT_EQ(printed->paperSize(), report::Report::LetterPaper);

    const QStringList lines = printedLines(*printed);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Star Traders", "Chart Of Accounts"}));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Main Bazar | ")));
    // Every account, the discontinued one too, in number order.
    const db::RecordSet accounts = db().query(QStringLiteral("SELECT AccountNo FROM Accounts ORDER BY AccountNo"));
    QStringList numbers;
    // Picks out the account lines by their first field: six characters that read as a number above
    // 0. Text converts to 0, so headings and totals drop out.
    for (const QString& line : lines) {
        const QString first = line.section(QStringLiteral(" | "), 0, 0);
        if (first.size() == 6 && first.toLongLong() > 0)
            numbers << first;
    }
    QStringList expected;
    for (int r = 0; r < accounts.recordCount(); ++r)
        expected << accounts.value(r, QStringLiteral("AccountNo")).toString();
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Accounts: %1").arg(accounts.recordCount())));
    // The last column of the discontinued account reads Yes.
    EXPECT_TRUE(lines.filter(QStringLiteral("110005 |")).join(QString()).endsWith(QStringLiteral("| Yes")));
}

ORVEX_DB_TEST(ChartOfAccountsScreenTest);

// The chart opened from its menu entry beside the vouchers, worked by keys
// alone as a keyboard clerk works it.
class ChartOfAccountsByKeysTest : public VoucherMenuTest {
protected:
    // Gives null if the menu opened something else. The short wait lets the event loop settle the
    // focus before a key is sent. While the chart is open, a second call brings back the same
    // screen.
    frm_HirearichalChartofAccounts* openChart()
    {
        auto* chart = qobject_cast<frm_HirearichalChartofAccounts*>(m_menu->open(QStringLiteral("mnuGeneralCOA")));
        QTest::qWait(20);
        return chart;
    }
    // Types into whatever has the focus, so callers check first that it is the box they mean.
    static void type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        typeOnWindow(focus->window()->windowHandle(), text);
    }
    static QLineEdit* box(QWidget* screen, const char* name)
    {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QVariant column(qint64 accountNo, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Accounts WHERE AccountNo = ?").arg(QLatin1String(name)),
                           {accountNo});
    }
    // Esc leaves the chart.
    void leave()
    {
        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(m_menu->main().mdiArea()->subWindowList().isEmpty()) << "Esc closes the chart";
    }
};

// The tree has the focus; the keys that move its current node (arrows, Home,
// typing) or choose it (Space) show that node's account, and New adds under
// it.
TEST_P(ChartOfAccountsByKeysTest, AnAccountChosenInTheTreeByKeysTakesTheNewAccount)
{
    struct Case {
        std::vector<Qt::Key> keys;
        const char* opensOn;
        const char* chosen;
        const char* title;
        qint64 added;
        const char* nature;
    };
    // From 420002 two steps up reach the group 420000, whose next detail is 420003. Home and then
    // 4 reach the top-level 400000, whose next group is 430000. That group has no child yet, so it
    // offers 430001.
    const Case cases[] = {
        {{Qt::Key_Up, Qt::Key_Up}, "420002", "420000", "Card Discount", 420003, "Detail"},
        {{Qt::Key_Home, Qt::Key_4}, "420003", "400000", "Office Expenses", 430000, "General"},
        // The shown account's node is the current one; Space chooses it.
        {{Qt::Key_Space}, "430000", "430000", "Stationery", 430001, "Detail"},
    };
    ScriptedMessages boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        frm_HirearichalChartofAccounts* chart = openChart();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(focused(), QStringLiteral("TV")) << "the tree takes the focus";
        EXPECT_EQ(box(chart, "txt_AccountNo")->text(), QString::fromLatin1(c.opensOn));
        // The keys go one at a time to the window, as typed, and the tree has to have the focus
        // for them to move its node.
        for (Qt::Key key : c.keys)
            keyToWindow(key);
        EXPECT_EQ(box(chart, "txt_AccountNo")->text(), QString::fromLatin1(c.chosen)) << "the node's account shows";
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        ASSERT_EQ(chart->mode(), ui::RecordEntryScreen::Add);
        EXPECT_EQ(box(chart, "txt_AccountNo")->text(), QString::number(c.added));
        ASSERT_EQ(focused(), QStringLiteral("txt_Title"));
        type(QString::fromLatin1(c.title));
        // Alt+S works because the button that answered to Alt+N is now captioned Save.
        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(chart->mode(), ui::RecordEntryScreen::Browse);
        EXPECT_EQ(column(c.added, "AccountTitle").toString(), QString::fromLatin1(c.title));
        EXPECT_EQ(column(c.added, "ParentAccount").toLongLong(), QString::fromLatin1(c.chosen).toLongLong());
        EXPECT_EQ(column(c.added, "AccountNature").toString(), QString::fromLatin1(c.nature));
        leave();
    }
}

// The account shown on opening is edited by keys: its parent shows (after a
// cancelled edit too), the typed title replaces the old one, and the update
// goes through. Switching away and back puts the focus on the tree while
// browsing, and leaves it in the title while editing, where a stray Enter
// saves nothing.
TEST_P(ChartOfAccountsByKeysTest, TheAccountShownOnOpeningIsEditedByKeys)
{
    ScriptedMessages boxes;
    QMdiArea* area = m_menu->main().mdiArea();
    frm_HirearichalChartofAccounts* chart = openChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(box(chart, "txt_AccountNo")->text(), QStringLiteral("420002"));
    EXPECT_EQ(chart->findChild<ui::DataCombo*>(QStringLiteral("dbc_Parent"))->currentText(),
              QStringLiteral("Discounts Allowed"));

    // An edit cancelled shows the account again with its parent.
    boxes.answer(true);
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(chart->mode(), ui::RecordEntryScreen::Edit);
    boxes.answer(true);
    press(Qt::Key_Escape);
    ASSERT_EQ(chart->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(chart->findChild<ui::DataCombo*>(QStringLiteral("dbc_Parent"))->currentText(),
              QStringLiteral("Discounts Allowed"));
    // Forgets the boxes so far, so that the count at the end covers the second edit alone.
    boxes.clear();

    ASSERT_NE(openVoucher(QStringLiteral("mnuAccCPV")), nullptr);
    // The same screen must come back rather than a second chart; a new one would have lost the
    // entry.
    ASSERT_EQ(openChart(), chart);
    ASSERT_EQ(ui::screenOf(area->activeSubWindow()), chart);
    EXPECT_EQ(focused(), QStringLiteral("TV")) << "browsing, the tree takes the focus";

    boxes.answer(true);
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(chart->mode(), ui::RecordEntryScreen::Edit);
    ASSERT_EQ(focused(), QStringLiteral("txt_Title"));
    // The whole title is selected on entering the edit, which is why typing replaces it instead of
    // adding to it.
    EXPECT_EQ(box(chart, "txt_Title")->selectedText(), QStringLiteral("Sale Invoice Discount"));
    type(QStringLiteral("Discount On Bills"));

    ASSERT_NE(openVoucher(QStringLiteral("mnuAccCPV")), nullptr);
    ASSERT_EQ(openChart(), chart);
    EXPECT_EQ(focused(), QStringLiteral("txt_Title")) << "editing, the focus is where it was";
    keyToWindow(Qt::Key_Return);
    // Lets queued events run first, so that a save set off late would still be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->mode(), ui::RecordEntryScreen::Edit) << "Enter saved nothing";
    EXPECT_EQ(column(420002, "AccountTitle").toString(), QStringLiteral("Sale Invoice Discount"));

    // While editing, the button is captioned Update, so its key is Alt+U. The one box counted
    // below is the edit question.
    press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(boxes.boxes().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(chart->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(column(420002, "AccountTitle").toString(), QStringLiteral("Discount On Bills"));
    EXPECT_EQ(column(420002, "ParentAccount").toLongLong(), 420000);
}

// Enter moves on from the last box to Save (Update while editing), as Tab
// does; Enter there saves.
TEST_P(ChartOfAccountsByKeysTest, EnterInRemarksGoesOnToSaveOrUpdate)
{
    ScriptedMessages boxes;
    frm_HirearichalChartofAccounts* chart = openChart();
    ASSERT_NE(chart, nullptr);
    // Two steps up from 420002, past 420001, to the group that will take the new account.
    keyToWindow(Qt::Key_Up);
    keyToWindow(Qt::Key_Up);
    ASSERT_EQ(box(chart, "txt_AccountNo")->text(), QStringLiteral("420000"));
    // The order matters: the first round creates 420003 and leaves it shown, and the second round
    // edits that same account.
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "Edit" : "New");
        // Editing asks before it starts; New does not, so an answer is queued for the second round
        // alone.
        if (editing)
            boxes.answer(true);
        press(editing ? Qt::Key_E : Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(chart->mode(), editing ? ui::RecordEntryScreen::Edit : ui::RecordEntryScreen::Add)
            << boxes.lastText().toStdString();
        ASSERT_EQ(focused(), QStringLiteral("txt_Title"));
        type(editing ? QStringLiteral("Bill Discount") : QStringLiteral("Card Discount"));
        keyToWindow(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("txt_Remarks"));
        // In the edit round the box already holds this text. Finding it once in the table shows
        // that typing replaced it.
        type(QStringLiteral("by keys"));
        keyToWindow(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("cmd_New"));
        EXPECT_EQ(chart->newButton()->text(), editing ? QStringLiteral("&Update") : QStringLiteral("&Save"));
        EXPECT_NE(chart->mode(), ui::RecordEntryScreen::Browse) << "Enter in the box saved nothing";
        // On the button itself Enter does save, in contrast to the boxes before it.
        press(Qt::Key_Return);
        EXPECT_EQ(chart->mode(), ui::RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        // The new account, then the same one edited.
        EXPECT_EQ(column(420003, "AccountTitle").toString(),
                  editing ? QStringLiteral("Bill Discount") : QStringLiteral("Card Discount"));
        EXPECT_EQ(column(420003, "Remarks").toString(), QStringLiteral("by keys"));
    }
    leave();
}

// A top-level account refused after the edit question leaves the focus on
// the tree, whose keys go on choosing accounts; the edit question shows the
// information icon and the cancel question the critical one.
TEST_P(ChartOfAccountsByKeysTest, ARefusedEditKeepsTheFocusWhereItWas)
{
    ScriptedMessages boxes;
    frm_HirearichalChartofAccounts* chart = openChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(focused(), QStringLiteral("TV"));
    keyToWindow(Qt::Key_Home);
    // Read from the box rather than fixed, then confirmed as top level by its parent of 0.
    const QString topLevel = box(chart, "txt_AccountNo")->text();
    ASSERT_EQ(column(topLevel.toLongLong(), "ParentAccount").toLongLong(), 0);

    boxes.answer(true);
    press(Qt::Key_E, Qt::AltModifier);
    // The question and then the refusal; the order is checked by position below.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(0).kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(boxes.boxes().at(0).icon, ui::QuestionIcon::Information);
    EXPECT_EQ(boxes.boxes().at(1).text, QStringLiteral("This Account is Read Only. You Can't Edit this Record..."));
    EXPECT_EQ(chart->mode(), ui::RecordEntryScreen::Browse);
    EXPECT_EQ(focused(), QStringLiteral("TV")) << "the focus stays where it was";
    keyToWindow(Qt::Key_Down);
    EXPECT_NE(box(chart, "txt_AccountNo")->text(), topLevel) << "the tree's keys go on";

    // End moves to an account further down that may be edited, so this time the edit opens and can
    // be cancelled.
    keyToWindow(Qt::Key_End);
    boxes.clear();
    boxes.answer(true);
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(chart->mode(), ui::RecordEntryScreen::Edit) << boxes.lastText().toStdString();
    boxes.answer(true);
    press(Qt::Key_Escape);
    ASSERT_EQ(chart->mode(), ui::RecordEntryScreen::Browse);
    // The edit question and the cancel question; nothing else may have appeared in between.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(0).icon, ui::QuestionIcon::Information);
    EXPECT_EQ(boxes.boxes().at(1).text, QStringLiteral("Do you want to Cancel Current Operation"));
    EXPECT_EQ(boxes.boxes().at(1).icon, ui::QuestionIcon::Critical);
    leave();
}

// TEST_P bodies run for a suite once it is instantiated with parameters, so this second suite
// needs a line of its own.
ORVEX_DB_TEST(ChartOfAccountsByKeysTest);

} // namespace
} // namespace orvex::test
