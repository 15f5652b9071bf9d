/*
 * Works the series generator against a test database and checks its message boxes, focus, grid and
 * the rows a run leaves in ComRecords. SetUp puts the connection, the registered screens, the
 * login, the SIM number and the series rows in place; only then can open() create the screen
 * through the registry and hand it to the driver. The helpers then send keys to its widgets, and
 * queued() reads back what was written. A run puts a zero before each series code and counts
 * upwards from it, as many numbers as the whole part of the range.
 */
#include "DbTest.h"
#include "PtyModemFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "sms/SmsScreens.h"
#include "sms/frm_MobileSeries.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orvex::test {
namespace {

// The series generator as the user works it, by keys only.
class MobileSeriesScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db::setProcessConnection(&db());
        sms::registerSmsScreens(m_registry);
        signInAsAdministrator(db());
        settings::AppSettings s;
        s.gSimNo = QStringLiteral("03001110000");
        settings::setAppSettings(s);
        // Codes 3001000, 3001100 and so on to 3003400: a hundred apart, so that small ranges never
        // overlap and no number here counts as repeated.
        for (int i = 0; i < 25; ++i)
            db().exec(QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES (?, ?, ?)"),
                      {QStringLiteral("Lahore"), QStringLiteral("Jazz"), QString::number(3001000 + i * 100)});
        // A short code and one that ends in nines: 3109999 plus one must carry to 3110000.
        db().exec(QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES ('Multan', 'Zong', '70')"));
        db().exec(QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES ('Multan', 'Zong', '3109999')"));
    }
    void TearDown() override
    {
        // The screen goes first, while the login and the connection it was opened with are still
        // set; the process connection is withdrawn before the base class tears down, so no pointer
        // to the database outlives it.
        m_screen.reset();
        settings::clearCurrentLogin();
        settings::setAppSettings({});
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }
    // False when the registry gives no screen, as for a login without the right, or when the
    // window does not become active; without an active window the focus checks would mean nothing.
    bool open()
    {
        m_screen.reset(m_registry.create(QStringLiteral("frm_MobileSeries")));
        if (!m_screen)
            return false;
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        m_screen->activateWindow();
        const bool active = QTest::qWaitForWindowActive(m_screen.get());
        QTest::qWait(50);
        return active;
    }
    sms::frm_MobileSeries* ms() const { return static_cast<sms::frm_MobileSeries*>(m_screen.get()); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // A focused widget without an object name is reported by its nearest named ancestor; the
    // result is empty when nothing has the focus.
    QString focusedName() const
    {
        QWidget* w = focused();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
    // Presses a button by the keyboard: the focus to it, Space.
    void press(const char* name)
    {
        QPushButton* button = m_ui.button(name);
        button->setFocus();
        // A push button clicks on the release of Space, and keyClick sends both press and release.
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Replaces the text of a line edit or an editable chooser by selecting it first. A plain text
    // box matches neither case, so keys there add to what it holds.
    void typeIn(const char* name, const QString& text)
    {
        QWidget* w = m_ui.child<QWidget>(name);
        w->setFocus();
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
            box->lineEdit()->selectAll();
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            line->selectAll();
        QTest::keyClicks(focused(), text);
    }
    // Picks a chooser's entry by the arrow keys.
    void pick(const char* name, const QString& text)
    {
        auto* box = m_ui.child<QComboBox>(name);
        box->setFocus();
        // The direction is worked out anew at each step: from index 0 to an entry at 2 it is Down
        // twice. A text not in the list gives -1, so the keys go Up until the ten tries end and
        // the assertion fails.
        for (int i = 0; i < 10 && box->currentText() != text; ++i)
            QTest::keyClick(focused(), box->findText(text) > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentText(), text);
    }
    QStringList queued()
    {
        // Ordered by SrNo, because the tests compare the order of queueing too.
        const db::RecordSet r = db().query(QStringLiteral("SELECT ToNo FROM ComRecords ORDER BY SrNo"));
        QStringList out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }

    ui::ScreenRegistry m_registry;
    // Owns the screen; the driver gets only a bare pointer, so open() hands it over again each
    // time.
    std::unique_ptr<QWidget> m_screen;
    ScreenDriver m_ui;
};

// Choose a city and a network by keys, list their series (the grid scrolls
// to its last lines) and queue the message to every number of them.
TEST_P(MobileSeriesScreenTest, ListAndQueueTheSeriesByKeys)
{
    // Stands before open(), so that boxes raised while the screen is being created are caught as
    // well.
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" All Network Mobile Series Generator"));
    EXPECT_EQ(ms()->panelText(1), QStringLiteral("Mobile Series Data Loading..."));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_City"));
    EXPECT_EQ(m_ui.box("txt_Range")->text(), QStringLiteral("10000"));

    press("cmd_ShowReport");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please Select A Valid City To View its Series..."));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_City"));
    pick("dbc_City", QStringLiteral("Lahore"));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Network"));
    press("cmd_ShowReport");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please Select A Valid Network To View its Series..."));
    pick("dbc_Network", QStringLiteral("Jazz"));
    EXPECT_EQ(m_ui.box("txt_FileName")->text(), QStringLiteral("Jazz Lahore"));
    press("cmd_ShowReport");
    EXPECT_EQ(m_ui.grid()->rows(), 26);
    // 26 rows are the heading and 25 series; with row 6 on top, the twenty rows 6 to 25 are in
    // view.
    EXPECT_EQ(m_ui.grid()->topRow(), 6);
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 3), QStringLiteral("3001000"));
    EXPECT_EQ(ms()->panelText(1), QStringLiteral("Total Records Found....25"));

    // The range box takes digits and one point only.
    typeIn("txt_Range", QStringLiteral("+-$, a1.5.x"));
    EXPECT_EQ(m_ui.box("txt_Range")->text(), QStringLiteral("1.5"));
    // The whole part of 0.5 is 0, which counts as no range at all.
    typeIn("txt_Range", QStringLiteral("0.5"));
    press("Cmd_Export");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Series Range is missing...."));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Range"));
    // A range past what one run can hold is refused before anything is built.
    typeIn("txt_Range", QStringLiteral("9999999999"));
    // A body is given so that the empty-body message cannot be the one that stops this run.
    typeIn("txt_Body", QStringLiteral("x"));
    press("Cmd_Export");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Series Range is too large: one run queues at most 1000000 numbers...."));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Range"));
    EXPECT_TRUE(queued().isEmpty());
    // Emptied by hand, since typeIn would add to the "x", and the next check needs an empty body.
    m_ui.child<QPlainTextEdit>("txt_Body")->setFocus();
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    typeIn("txt_Range", QStringLiteral("2.5"));
    press("Cmd_Export");
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The SMS Body "));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Body"));
    QTest::keyClicks(focused(), QStringLiteral("Hello"));
    press("Cmd_Export");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your data sms has been inserted in database\r\nNow Use Modem to Sent SMS..."));
    const QStringList numbers = queued();
    // 2.5 counts as 2: 25 series of two numbers make 50, and the third number already belongs to
    // the second series.
    ASSERT_EQ(numbers.size(), 50);
    EXPECT_EQ(numbers.mid(0, 3), (QStringList{QStringLiteral("03001000"), QStringLiteral("03001001"),
                                              QStringLiteral("03001100")}));
    EXPECT_TRUE(m_screen->isEnabled());
}

// Two series in one run: the second runs past its nines, a number both
// give is queued once and counted; a city without series still says done.
TEST_P(MobileSeriesScreenTest, OneRunSkipsRepeatsAndCountsThem)
{
    // With a range of 2, code 70 gives 070 and 071, and 71 gives 071 and 072: six numbers with the
    // other series, one of them repeated, five queued.
    db().exec(QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES ('Multan', 'Zong', '71')"));
    db().exec(QStringLiteral("INSERT INTO MobileSeries (City, Network, SeriesCode) VALUES ('Quetta', 'Zong', '3')"));
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    pick("dbc_City", QStringLiteral("Multan"));
    pick("dbc_Network", QStringLiteral("Zong"));
    typeIn("txt_Range", QStringLiteral("2"));
    typeIn("txt_Body", QStringLiteral("Hi"));
    press("Cmd_Export");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your data sms has been inserted in database\r\nNow Use Modem to Sent SMS...\r\n"
                                               "1 message(s) were not queued: 0 without a valid number, 1 repeated."));
    // 3109999 comes before 70 although it was inserted later and is the larger number: the order
    // is that of the codes as text.
    EXPECT_EQ(queued(), (QStringList{QStringLiteral("03109999"), QStringLiteral("03110000"), QStringLiteral("070"),
                                     QStringLiteral("071"), QStringLiteral("072")}));

    boxes.clear();
    db().exec(QStringLiteral("DELETE FROM MobileSeries WHERE City = 'Quetta'"));
    pick("dbc_City", QStringLiteral("Lahore"));
    pick("dbc_Network", QStringLiteral("Zong"));
    press("cmd_ShowReport");
    // Only the heading is left, as Lahore has no Zong series.
    EXPECT_EQ(m_ui.grid()->rows(), 1);
    press("Cmd_Export");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your data sms has been inserted in database\r\nNow Use Modem to Sent SMS..."));
    // The same five rows as before: the second run added none.
    EXPECT_EQ(queued().size(), 5);
}

// A login with no right on the gateway does not open the generator.
TEST_P(MobileSeriesScreenTest, OpensOnlyWithARightOnTheGateway)
{
    ScriptedMessages boxes;
    // The two logins swap N and Q between the mnuSmsSender entry and the last argument, so the
    // outcome is shown to follow that entry's letter.
    signInWithLetters(db(), {{QStringLiteral("mnuSmsSender"), QLatin1Char('N')}}, QLatin1Char('Q'));
    EXPECT_FALSE(open());
    EXPECT_EQ(boxes.boxes().size(), 1);
    signInWithLetters(db(), {{QStringLiteral("mnuSmsSender"), QLatin1Char('Q')}}, QLatin1Char('N'));
    EXPECT_TRUE(open());
}

ORVEX_DB_TEST(MobileSeriesScreenTest);

} // namespace
} // namespace orvex::test
