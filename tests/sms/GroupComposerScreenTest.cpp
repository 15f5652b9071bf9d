/*
 * Drives the SMS composer screen over a scratch database holding a small phone book and five
 * students. Contacts or students are loaded into the grid, and a message typed in the body is
 * queued to them as ComRecords rows, which the fixture's gateway then sends to the simulated
 * modem. The tests also close and reopen the screen to see its list restored from QSettings, print
 * the list, and check the rights and the layout. The login, the application settings and the
 * database connection are shared by the whole process, so they are set before each test and
 * cleared after it.
 */
#include "ButtonClickWait.h"
#include "MenuHost.h"
#include "MenuScreens.h"
#include "MessageBoxKeys.h"
#include "GatewayFixture.h"
#include "PaperPrinters.h"
#include "PdfText.h"
#include "ScreenFit.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ShownReports.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "sms/SmsScreens.h"
#include "sms/frm_SMSComposer1.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>

namespace orvex::test {
namespace {

// The group composer as the user works it, by keys only, with the gateway
// sending what it queues to the simulated modem.
class GroupComposerScreenTest : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        db::setProcessConnection(&db());
        sms::registerSmsScreens(m_registry);
        signInAsAdministrator(db());
        settings::AppSettings s;
        s.gSimNo = QString::fromLatin1(kSim);
        s.gCompanyName = QStringLiteral("Orvex Traders");
        settings::setAppSettings(s);
        // The composer keeps its last list under this key. One left by an earlier test would
        // otherwise be restored at the first opening and upset the checks on an empty grid.
        QSettings().remove(QStringLiteral("SC"));
        // Group 1 holds one case of each kind: Zafar has a plain number, Amir and Bashir have the
        // same number once Amir's dash is dropped, and Kamal has none. Other, in group 2, must
        // stay out when group 1 is loaded.
        for (const auto& [name, cell, group] : std::initializer_list<std::tuple<const char*, const char*, int>>{
                 {"Zafar", "03005550001", 1}, {"Amir", "0300-5550002", 1}, {"Bashir", "03005550002", 1},
                 {"Kamal", "", 1}, {"Other", "03005550009", 2}})
            db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(name), QString::fromLatin1(cell), group});
        // Students whose keys are the phone book's: a list restored from the
        // wrong source would show them.
        for (int i = 1; i <= 5; ++i)
            db().exec(QStringLiteral("INSERT INTO StudentsInfo (RollNo, StudentName, FatherName, CellNo, SessionID)"
                                     " VALUES (?, ?, 'F', ?, -1)"),
                      {QStringLiteral("R%1").arg(i), QStringLiteral("Student%1").arg(i),
                       QStringLiteral("0301000000%1").arg(i)});
    }
    void TearDown() override
    {
        // The screen is destroyed while the login, settings and connection it was opened with
        // still stand. The base TearDown comes last because it takes the database away.
        m_screen.reset();
        report::setReportViewerOpener({});
        settings::clearCurrentLogin();
        settings::setAppSettings({});
        db::setProcessConnection(nullptr);
        GatewayFixture::TearDown();
    }
    bool open()
    {
        // The new screen is created before reset destroys the one held, so at a second opening the
        // closed screen still exists while its successor is built. What is to be restored must
        // therefore be saved on closing, not on destruction.
        m_screen.reset(createForMenu(m_registry, QStringLiteral("mnuCustomSMSComp")));
        // No screen is created when the login has no right to the menu key, and open then returns
        // false.
        if (!m_screen)
            return false;
        // The driver finds controls in the screen it was last given, so it is pointed at the new
        // one on each opening.
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        m_screen->activateWindow();
        const bool active = QTest::qWaitForWindowActive(m_screen.get());
        QTest::qWait(50);
        return active;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Focus is moved to the button first, so the box being typed in is left as it would be by Tab;
    // Space then clicks the button.
    void press(const char* name)
    {
        QPushButton* button = m_ui.button(name);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Picks the group of that index by the arrow keys.
    void chooseGroup(int index)
    {
        auto* group = m_ui.child<QComboBox>("Cbo_Group");
        group->setFocus();
        // One arrow key is sent per turn, towards the index wanted: from 0 to 1 takes a single
        // Down. The limit of 20 stops the loop if the chooser does not move.
        for (int i = 0; i < 20 && group->currentIndex() != index; ++i)
            QTest::keyClick(group, group->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(group->currentIndex(), index);
    }
    QStringList column(int col) const
    {
        // Row 0 is the header, so the lines start at 1. An empty grid gives an empty list.
        QStringList out;
        for (int r = 1; r < m_ui.grid()->rows(); ++r)
            out << m_ui.grid()->textMatrix(r, col);
        return out;
    }

    ui::ScreenRegistry m_registry;
    std::unique_ptr<QWidget> m_screen;
    ScreenDriver m_ui;
};

// Load a group, take a line out, queue the message to the rest (a repeat and
// an empty number skipped and counted) and see the gateway send them.
TEST_P(GroupComposerScreenTest, AGroupIsQueuedAndTheGatewaySendsIt)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Custom SMS Composer"));
    EXPECT_EQ(m_ui.child<QComboBox>("Cbo_Group")->count(), 15);
    // The session expected is the first by title among those not discontinued, read from the
    // database rather than written here.
    const QString session = db().scalar(QStringLiteral(
        "SELECT SessionTitle FROM SessionInfo WHERE Discontinue = 0 ORDER BY SessionTitle")).toString();
    ASSERT_FALSE(session.isEmpty());
    EXPECT_EQ(m_ui.child<QComboBox>("dbc_Session")->currentText(), session);

    // The body is checked before the grid: with both empty, the message asks for the body. The
    // screen then puts the focus in the body box, which the typing below relies on by sending its
    // keys to whatever has the focus.
    press("Cmd_InsertSMS");
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The SMS Body "));
    QTest::keyClicks(focused(), QStringLiteral("Meeting at 5"));
    auto* stb = static_cast<sms::frm_SMSComposer1*>(m_screen.get());
    // "Meeting at 5" is 7 + 1 + 2 + 1 + 1 = 12 characters, spaces counted.
    EXPECT_EQ(stb->panelText(2), QStringLiteral(" Character: 12 "));
    EXPECT_EQ(stb->panelText(5), QStringLiteral(" Creating SMS Body"));
    press("Cmd_InsertSMS");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry, Empty Grid data Not Allowed to save...."));

    chooseGroup(1);
    press("cmd_LoadGroup");
    // The lines come in name order, not in the order stored: Zafar was inserted first and stands
    // last.
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("Amir"), QStringLiteral("Bashir"), QStringLiteral("Kamal"),
                                      QStringLiteral("Zafar")}));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    // Delete on the last line asks and takes it out; No keeps it.
    m_ui.grid()->setFocus();
    // Ctrl+End makes Zafar's line the current one. It stays current after the No, so the second
    // Delete asks about the same line.
    QTest::keyClick(m_ui.grid(), Qt::Key_End, Qt::ControlModifier);
    boxes.answer(false);
    QTest::keyClick(m_ui.grid(), Qt::Key_Delete);
    EXPECT_EQ(column(3).size(), 4);
    boxes.answer(true);
    QTest::keyClick(m_ui.grid(), Qt::Key_Delete);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure Want to remove selected line Entry..."));
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("Amir"), QStringLiteral("Bashir"), QStringLiteral("Kamal")}));

    // Earlier messages are dropped so that the two counted below are this press's own: the
    // question and the result.
    boxes.clear();
    boxes.answer(true);
    press("Cmd_InsertSMS");
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(0).text, QStringLiteral("Are you sure want to send this sms to selected students"));
    // Three lines are left. Kamal has no number, and Amir and Bashir share one, so 3 - 1 - 1
    // leaves one message queued and two reported.
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your SMS data has been saved in databae...\r\n"
                                               "2 message(s) were not queued: 1 without a valid number, 1 repeated."));
    EXPECT_EQ(queuedCount(), 1);
    EXPECT_TRUE(m_screen->isEnabled());

    // The gateway is started only now; running earlier, it could have sent the message before the
    // queue was counted.
    makeGateway();
    ASSERT_TRUE(connectModem());
    ASSERT_TRUE(waitUntil([&] { return sim().sent().size() == 1; }, 10000));
    // The number goes out as digits only, although Amir's entry is written with a dash.
    EXPECT_EQ(sim().sent().at(0).number, QStringLiteral("03005550002"));
    EXPECT_EQ(sim().sent().at(0).bytes, QByteArray("Meeting at 5"));
    // The modem can have the message before the gateway has marked its row, so the queue is waited
    // for separately.
    ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0; }, 5000));
}

// A list loaded from the phone book comes back from the phone book at the
// next opening, with the last message; the list prints the recipients.
TEST_P(GroupComposerScreenTest, ASavedListComesBackFromItsSourceAndPrints)
{
    ScriptedMessages boxes;
    captureShownReports();
    ASSERT_TRUE(open());
    press("Cmd_Print");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Preview Report"));

    chooseGroup(1);
    press("cmd_LoadGroup");
    m_ui.child<QPlainTextEdit>("txt_Body")->setFocus();
    QTest::keyClicks(focused(), QStringLiteral("Saved"));
    press("cmd_Close");
    ASSERT_FALSE(m_screen->isVisible());
    // P records the phone book as the source of the saved list; the next opening reads the names
    // from there.
    EXPECT_EQ(QSettings().value(QStringLiteral("SC/IDS SOURCE")).toString(), QStringLiteral("P"));

    ASSERT_TRUE(open());
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("Amir"), QStringLiteral("Bashir"), QStringLiteral("Kamal"),
                                      QStringLiteral("Zafar")}));
    EXPECT_EQ(m_ui.child<QPlainTextEdit>("txt_Body")->toPlainText(), QStringLiteral("Saved"));

    press("Cmd_Print");
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1);
    PaperPrinters paper;
    shown.front().report->printOut();
    ASSERT_EQ(paper.printed().size(), 1);
    const QString text = pdfText(paper.opened().front());
    // The report prints the list as loaded, with no number left out or rewritten: Amir's keeps its
    // dash, and the total of 4 counts Kamal and the repeated number too.
    for (const char* expected : {"Students Meeting Send SMS Report", "Orvex Traders", "Zafar",
                                 "03005550001", "0300-5550002", "Bashir", "Total Records: 4"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Student1")));

    // Students load by the session chosen and replace the list.
    db().exec(QStringLiteral("UPDATE StudentsInfo SET SessionID = (SELECT MIN(SessionID) FROM SessionInfo"
                             " WHERE SessionTitle = ?) WHERE RollNo IN ('R2', 'R4')"),
              {m_ui.child<QComboBox>("dbc_Session")->currentText()});
    m_ui.child<QComboBox>("dbc_Session")->setFocus();
    press("Cmd_Load");
    // Only R2 and R4 were moved to the chosen session; the other three students keep session -1
    // and stay out. Column 3 joins the student's name and the father's, and no phone book line is
    // left.
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("Student2 - F"), QStringLiteral("Student4 - F")}));
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("R2"), QStringLiteral("R4")}));
}

// A full message box refuses a key or the part of a paste that would pass
// its limit; the screen is left by Esc.
TEST_P(GroupComposerScreenTest, AFullMessageBoxRefusesWhatPassesItsLimit)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    checkMessageBoxLimitByKeys(m_screen->windowHandle(), m_ui.child<QPlainTextEdit>("txt_Body"));
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !m_screen->isVisible(); }, 2000));
}

// The composer opens only for a login with a right on its menu key.
TEST_P(GroupComposerScreenTest, OpensOnlyWithARightOnItsKey)
{
    ScriptedMessages boxes;
    // The two logins mirror each other, N on this key with Q as the last argument and then the
    // reverse, so the outcome follows the key's own letter.
    signInWithLetters(db(), {{QStringLiteral("mnuCustomSMSComp"), QLatin1Char('N')}}, QLatin1Char('Q'));
    EXPECT_FALSE(open());
    EXPECT_EQ(boxes.boxes().size(), 1);
    signInWithLetters(db(), {{QStringLiteral("mnuCustomSMSComp"), QLatin1Char('Q')}}, QLatin1Char('N'));
    EXPECT_TRUE(open());
}

// Opened from its menu entry in a maximised main window on a 1024x768
// display, the composer shows the six contacts "&Load" reads at once, with
// room for more, and shows whole with no scroll bar of its own.
TEST_P(GroupComposerScreenTest, ALoadedListShowsWholeInAMaximisedWindow)
{
    ScriptedMessages boxes;
    // Nadeem brings the phone book to six. No group is chosen in this test, so the load takes both
    // groups, Other included.
    db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('Nadeem', '03005550006', 1)"));
    MenuHost host(db(), &sms::registerSmsScreens);
    QWidget* screen = host.open(QStringLiteral("mnuCustomSMSComp"));
    ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
    QTest::qWait(20);
    auto* grid = screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);

    keyToWindow(Qt::Key_L, Qt::AltModifier);
    waitForButtonClick();
    QApplication::processEvents();
    ASSERT_EQ(grid->rows(), 7) << "the header and the six contacts";
    EXPECT_GE(linesShown(grid), 8);
    // rowCount leaves the header out while rows and textMatrix count it, hence r + 1 for the name
    // of line r.
    for (int r = 0; r < grid->rowCount(); ++r) {
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(r, 0))))
            << grid->textMatrix(r + 1, 3).toStdString() << " out of sight";
    }
    EXPECT_EQ(notShownWhole(host.main().mdiArea(), screen), QStringList());

    keyToWindow(Qt::Key_Escape);
    // The closed screen is deleted by a posted event, which has to run before the main window is
    // asked whether the screen is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.main().openedScreen(QStringLiteral("frm_SMSComposer1")), nullptr) << "left by Esc";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(GroupComposerScreenTest);

} // namespace
} // namespace orvex::test
