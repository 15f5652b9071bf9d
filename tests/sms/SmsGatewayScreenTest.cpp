#include "MenuScreens.h"
#include "MenuHost.h"
#include "ScreenFit.h"
#include "GatewayFixture.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/RightsWords.h"
#include "platform/ui/ScreenOpener.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include "sms/SmsScreens.h"
#include "sms/frm_SMSComposer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolTip>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include "ButtonClickWait.h"
#include "MessageBoxKeys.h"

namespace orvex::test {
namespace {

// The gateway window as the user works it: opened by its menu key on a
// database whose first port is the simulated modem, driven by keys only.
class SmsGatewayScreenTest : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        db::setProcessConnection(&db());
        sms::registerSmsScreens(m_registry);
        signInAsAdministrator(db());
        db().exec(QStringLiteral("INSERT INTO Ports (PortName, ComNo, SimNo, BuadRate, AutoStartonStartup)"
                                 " VALUES (?, ?, ?, 9600, 1)"),
                  {QStringLiteral("Modem"), m_modem->portPath(), QString::fromLatin1(kSim)});
        settings::loadAppSettings(db());
        sms::frm_SMSComposer::setModemTimings(shortTimings());
        QSettings().remove(QStringLiteral("SC"));
    }

    void TearDown() override
    {
        m_screen.reset();
        sms::frm_SMSComposer::setModemTimings(std::nullopt);
        settings::clearCurrentLogin();
        settings::setAppSettings({});
        db::setProcessConnection(nullptr);
        GatewayFixture::TearDown();
    }

    bool open()
    {
        m_screen.reset(createForMenu(m_registry, QStringLiteral("mnuSmsSender")));
        if (!m_screen)
            return false;
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        m_screen->activateWindow();
        return QTest::qWaitForWindowActive(m_screen.get());
    }
    sms::frm_SMSComposer* gw() const { return static_cast<sms::frm_SMSComposer*>(m_screen.get()); }
    QTreeWidget* tree() const { return m_ui.child<QTreeWidget>("TV"); }
    QTreeWidgetItem* portNode() const { return tree()->topLevelItem(0)->child(0); }
    QTreeWidgetItem* folder(int i) const { return portNode()->child(i); }
    // Waits for " (ON)" and the set-up with its first read.
    bool connected()
    {
        return waitUntil([&] {
            return portNode()->text(0) == QString::fromLatin1(kSim) + QStringLiteral(" (ON)") &&
                   sim().commandLog().contains(QStringLiteral("AT+CMGL=\"ALL\""));
        }, 10000);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        waitForButtonClick();
    }
    // Presses a button that has no access key: Tab to it, Space.
    void press(const char* name)
    {
        QPushButton* button = m_ui.button(name);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        waitForButtonClick();
    }
    // Walks the tree by keys to the node with that text.
    void choose(QTreeWidgetItem* node)
    {
        tree()->setFocus();
        key(Qt::Key_Home);
        for (int i = 0; i < 10 && tree()->currentItem() != node; ++i)
            key(Qt::Key_Down);
        ASSERT_EQ(tree()->currentItem(), node);
    }
    void typeMessage(const QString& to, const QString& body)
    {
        auto* toBox = m_ui.child<QComboBox>("dbc_To");
        toBox->setFocus();
        toBox->lineEdit()->selectAll();
        QTest::keyClicks(focused(), to);
        key(Qt::Key_Tab);
        ASSERT_EQ(focused()->objectName(), QStringLiteral("txt_Body"));
        QTest::keyClicks(focused(), body);
    }

    ui::ScreenRegistry m_registry;
    std::unique_ptr<QWidget> m_screen;
    ScreenDriver m_ui;
};

// Connect by the first port's auto start, send at once, see it under
// "Sent"; a failed message of yesterday goes out again after "Resend".
TEST_P(SmsGatewayScreenTest, SendAtOnceAndResendByKeys)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" SMS Composer"));
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QStringLiteral("MODEM PORTS"));
    ASSERT_TRUE(connected());
    const QStringList setUp = sim().commandLog().mid(0, 7);
    EXPECT_EQ(setUp.first(), QStringLiteral("AT"));
    EXPECT_EQ(setUp.last(), QStringLiteral("AT&W"));

    typeMessage(QStringLiteral("03001234567"), QStringLiteral("Hello"));
    EXPECT_EQ(gw()->panelText(2), QStringLiteral(" Character: 5 "));
    EXPECT_EQ(gw()->panelText(4), QStringLiteral(" Characters Left: 155 "));
    alt('s');
    ASSERT_TRUE(waitUntil([&] { return gw()->panelText(5) == QStringLiteral(" sms has been sent successfully..........."); }))
        << gw()->panelText(5).toStdString() << " / " << boxes.lastText().toStdString() << " / "
        << sim().commandLog().join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(sim().sent().size(), 1);
    EXPECT_EQ(sim().sent().at(0).number, QStringLiteral("03001234567"));
    EXPECT_EQ(sim().sent().at(0).bytes, QByteArray("Hello"));
    EXPECT_EQ(count(QStringLiteral("IsSMS = 1 AND IsProcessed = 1 AND ToNo = '03001234567'")), 1);
    EXPECT_TRUE(m_ui.child<QPlainTextEdit>("txt_Body")->toPlainText().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The sent folder, listed in the grid.
    m_ui.child<QCheckBox>("Chk_DisplayGrid")->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(m_ui.child<QCheckBox>("Chk_DisplayGrid")->isChecked());
    EXPECT_EQ(QSettings().value(QStringLiteral("SC/DSG")).toString(), QStringLiteral("1"));
    choose(folder(2));
    EXPECT_EQ(folder(2)->text(0), QStringLiteral("Sent (1)"));
    EXPECT_EQ(gw()->panelText(1), QStringLiteral("Total SMS in ===> Sent (1)"));
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 1), QStringLiteral("03001234567"));
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 3), QStringLiteral("Hello"));

    // A failed message of yesterday, sent again.
    const qint64 failed = queue(QStringLiteral("03007654321"), QStringLiteral("again"),
                                QDateTime::currentDateTime().addDays(-1));
    db().exec(QStringLiteral("UPDATE ComRecords SET IsFailed = 1 WHERE SrNo = ?"), {failed});
    choose(folder(3));
    EXPECT_EQ(folder(3)->text(0), QStringLiteral("Failed (1)"));
    boxes.answer(true);
    press("Cmd_ResendFailed");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your Failed SMS status has been changed in Database..."));
    EXPECT_EQ(folder(3)->text(0), QStringLiteral("Failed"));
    ASSERT_TRUE(waitUntil([&] { return state(failed) == QStringLiteral("sent"); }, 10000));
    EXPECT_EQ(sim().sent().size(), 2);
    EXPECT_EQ(sim().sent().at(1).bytes, QByteArray("again"));
}

// A number that is no dial number never reaches the modem.
TEST_P(SmsGatewayScreenTest, ANumberThatIsNoNumberIsRefused)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    typeMessage(QStringLiteral("0300\";AT+CMGD=1"), QStringLiteral("Hello"));
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter A Valid To Number "));
    QTest::qWait(200);
    EXPECT_TRUE(sim().sent().isEmpty());
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 0);
}

// The window answers while the modem takes ten seconds over a message;
// closing it then ends the exchange, and the message, which may be out, is
// recorded failed rather than left to go again.
TEST_P(SmsGatewayScreenTest, TheWindowAnswersDuringASlowSend)
{
    modem::ModemTimings timings = shortTimings();
    timings.resultMs = 20000;
    sms::frm_SMSComposer::setModemTimings(timings);
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    sim().failNext(modem::ModemSimulator::Stage::Text, modem::ModemSimulator::Fault::slow(10000));
    typeMessage(QStringLiteral("03001234567"), QStringLiteral("Hello"));
    alt('s');
    ASSERT_TRUE(waitUntil([&] { return sim().sent().size() == 1; }));
    EXPECT_FALSE(m_ui.button("cmd_Send")->isEnabled());
    EXPECT_EQ(gw()->panelText(5), QStringLiteral(" please wait while sending sms..........."));

    struct Receiver : QObject {
        bool handled = false;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            handled = true;
            return true;
        }
    } receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    ASSERT_TRUE(waitUntil([&] { return receiver.handled; }, 1000));
    m_ui.child<QPlainTextEdit>("txt_Body")->setFocus();
    QTest::keyClicks(focused(), QStringLiteral("more"));
    EXPECT_EQ(m_ui.child<QPlainTextEdit>("txt_Body")->toPlainText(), QStringLiteral("Hellomore"));
    EXPECT_FALSE(m_ui.button("cmd_Send")->isEnabled());

    alt('c');
    ASSERT_TRUE(waitUntil([&] { return !m_screen->isVisible(); }));
    EXPECT_EQ(count(QStringLiteral("IsSMS = 1 AND IsFailed = 1 AND IsProcessed = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("IsSMS = 1 AND IsFailed = 0")), 0);
}

// The gateway opens only for a login with a right on it; deleting every
// message also needs "DELETE".
TEST_P(SmsGatewayScreenTest, RightsOpenTheGatewayAndDeleteAll)
{
    ScriptedMessages boxes;
    queue(QStringLiteral("03001234567"), QStringLiteral("kept"), QDateTime::currentDateTime().addDays(-1));

    signInWithLetters(db(), {{QStringLiteral("mnuSmsSender"), QLatin1Char('N')}}, QLatin1Char('Q'));
    EXPECT_FALSE(open());
    EXPECT_EQ(boxes.boxes().size(), 1);

    boxes.clear();
    signInWithLetters(db(), {{QStringLiteral("mnuSmsSender"), QLatin1Char('A')}});
    ASSERT_TRUE(open());
    press("Cmd_Delete");
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Delete));
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 1);

    boxes.clear();
    signInWithLetters(db(), {{QStringLiteral("mnuSmsSender"), QLatin1Char('D')}});
    boxes.answer(true);
    press("Cmd_Delete");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("All SMS Data has been deleted..."));
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 0);
    queue(QStringLiteral("03001234567"), QStringLiteral("first again"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(SrNo) FROM ComRecords")).toLongLong(), 1);
}

// A message with characters the modem cannot send is shown as it will go
// ("?" for each, a stand-in for each the modem would act on inside a text)
// before it is queued, counted as it will go, and queued and sent exactly so.
TEST_P(SmsGatewayScreenTest, AMessageIsShownAsItWillBeSentBeforeItIsQueued)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    typeMessage(QStringLiteral("03001230098"), QStringLiteral("Salam [1] "));
    // Letters typed as a keyboard layout gives them: key events carrying their
    // text (Urdu letters, "ò", and a character outside the 16-bit range).
    for (const QString& letter : {QStringLiteral("\u0634"), QStringLiteral("\u06A9"), QStringLiteral("\u0631"),
                                  QStringLiteral("\u06CC"), QStringLiteral("\u06C1"), QStringLiteral("\u00F2"),
                                  QString::fromUtf8("\U0001F600")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(focused(), &press);
    }
    QTest::keyClicks(focused(), QStringLiteral(" ok"));
    const QString asSent = QStringLiteral("Salam (1) ?????o? ok");
    EXPECT_EQ(gw()->panelText(2), QStringLiteral(" Character: %1 ").arg(asSent.size()));
    EXPECT_EQ(gw()->panelText(4), QStringLiteral(" Characters Left: %1 ").arg(160 - asSent.size()));
    QTest::keyClicks(m_ui.child<QLineEdit>("txt_Range"), QStringLiteral("1"));
    alt('i');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your SMS data has been saved in databae..."));
    EXPECT_EQ(m_ui.child<QPlainTextEdit>("txt_Body")->toPlainText(), asSent);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Body FROM ComRecords")).toString(), asSent);
    ASSERT_TRUE(waitUntil([&] { return sim().sent().size() == 1; }, 10000));
    EXPECT_EQ(sim().sent().front().bytes, asSent.toLatin1());
}

// 491 characters with 9 line breaks typed between them are 509 as sent: the
// box takes them only while they fit in 500, a line break counting two; what
// "&Send SMS" sends is exactly what its row holds.
TEST_P(SmsGatewayScreenTest, TheRowHoldsExactlyWhatWentToTheModem)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    typeMessage(QStringLiteral("03001234567"), QString());
    QWindow* window = m_screen->windowHandle();
    QString expected;   // as sent: the keys that fit, line breaks as CR LF
    for (int part = 0; part < 10; ++part) {
        const QString letters(part < 9 ? 49 : 50, QLatin1Char(char('a' + part)));
        typeOnWindow(window, letters);
        for (const QChar c : letters) {
            if (expected.size() + 1 <= 500)
                expected += c;
        }
        if (part < 9) {
            QTest::keyClick(window, Qt::Key_Return);
            if (expected.size() + 2 <= 500)
                expected += QStringLiteral("\r\n");
        }
    }
    ASSERT_EQ(expected.size(), 500);
    EXPECT_EQ(gw()->panelText(2), QStringLiteral(" Character: 500 "));
    EXPECT_EQ(gw()->panelText(4), QStringLiteral(" Characters Left: 140 "));
    QString shown = expected;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(m_ui.child<QPlainTextEdit>("txt_Body")->toPlainText(), shown);

    alt('s');
    ASSERT_TRUE(waitUntil([&] { return gw()->panelText(5) == QStringLiteral(" sms has been sent successfully..........."); }));
    ASSERT_EQ(sim().sent().size(), 1);
    EXPECT_EQ(sim().sent().at(0).bytes, expected.toLatin1());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Body FROM ComRecords WHERE IsSMS = 1 AND IsProcessed = 1")).toString(),
              expected);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !m_screen->isVisible(); }, 2000));
}

// The modem pane shows a sent text as the modem took it: "@", "$" and "_"
// (codes 0, 2 and 17 of its alphabet) read as themselves, a stand-in as sent.
TEST_P(SmsGatewayScreenTest, TheModemPaneShowsASentTextAsTheModemTookIt)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    typeMessage(QStringLiteral("03001234567"), QStringLiteral("me@home $5 _x_ [1]"));
    alt('s');
    ASSERT_TRUE(waitUntil([&] { return gw()->panelText(5) == QStringLiteral(" sms has been sent successfully..........."); }));
    const QString pane = m_ui.child<QPlainTextEdit>("txt_Buffer_1st")->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("me@home $5 _x_ (1)"))) << pane.toStdString();
    EXPECT_FALSE(pane.contains(QChar(0)));
    EXPECT_TRUE(pane.contains(QStringLiteral("+CMGS: "))) << "the modem's answers read as before";
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !m_screen->isVisible(); }, 2000));
}

// A full message box refuses a key or the part of a paste that would pass
// its limit; the screen is left by Esc.
TEST_P(SmsGatewayScreenTest, AFullMessageBoxRefusesWhatPassesItsLimit)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    checkMessageBoxLimitByKeys(m_screen->windowHandle(), m_ui.child<QPlainTextEdit>("txt_Body"));
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !m_screen->isVisible(); }, 2000));
}

// "&Insert SMS" queues the typed number and the next ones of its series;
// "SEND SMS TO ALL STUDENTS" queues every student's eleven-digit number once.
// The outbox then sends them.
TEST_P(SmsGatewayScreenTest, InsertAndSendToAllQueueByKeys)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    typeMessage(QStringLiteral("03001230098"), QStringLiteral("Series"));
    alt('i');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Series Range is missing...."));
    EXPECT_EQ(focused()->objectName(), QStringLiteral("txt_Range"));
    QTest::keyClicks(focused(), QStringLiteral("3"));
    alt('i');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your SMS data has been saved in databae..."));
    ASSERT_TRUE(waitUntil([&] { return sim().sent().size() == 3; }, 10000));
    QStringList numbers;
    for (const auto& s : sim().sent())
        numbers << s.number;
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("03001230098"), QStringLiteral("03001230099"),
                                    QStringLiteral("03001230100")}));

    for (const char* cell : {"03005550001", "03005550002", "03005550001", "0300555"})
        db().exec(QStringLiteral("INSERT INTO StudentsInfo (StudentName, CellNo) VALUES ('S', ?)"),
                  {QString::fromLatin1(cell)});
    boxes.clear();
    boxes.answer(true);
    alt('t');
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(0).text, QStringLiteral("Are you sure want to send this sms to all students"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Your SMS data has been saved in databae...\r\n"
                                               "1 message(s) were not queued: 0 without a valid number, 1 repeated."));
    // The modem takes a message before the program reads its OK and marks it.
    ASSERT_TRUE(waitUntil([&] { return sim().sent().size() == 5 && queuedCount() == 0; }, 10000));
}

// The reply log keeps its last characters: past 300 it loses its first 75.
TEST_P(SmsGatewayScreenTest, TheReplyLogKeepsItsEnd)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    QTest::qWait(300);
    auto* log = m_ui.child<QPlainTextEdit>("txt_Buffer_1st");
    log->clear();
    sim().inject(QByteArray(290, 'a'));
    ASSERT_TRUE(waitUntil([&] { return log->toPlainText().size() == 290; }));
    sim().inject(QByteArray(20, 'b'));
    ASSERT_TRUE(waitUntil([&] { return log->toPlainText().endsWith(QString(20, QLatin1Char('b'))); }));
    EXPECT_EQ(log->toPlainText().size(), 235);
}

// A port that does not open says why in the log; sending then names the
// port. A line that goes shows one box and the port " (OFF)"; "Connect"
// opens the port again.
TEST_P(SmsGatewayScreenTest, APortThatFailsAndConnectingAgain)
{
    ScriptedMessages boxes;
    const QString path = m_modem->portPath();
    db().exec(QStringLiteral("UPDATE Ports SET ComNo = ?"), {QStringLiteral("/etc/passwd")});
    ASSERT_TRUE(open());
    auto* log = m_ui.child<QPlainTextEdit>("txt_Buffer_1st");
    EXPECT_TRUE(log->toPlainText().startsWith(QStringLiteral("Port /etc/passwd cannot be opened: ")));
    EXPECT_EQ(portNode()->text(0), QString::fromLatin1(kSim) + QStringLiteral(" (OFF)"));
    typeMessage(QStringLiteral("03001234567"), QStringLiteral("Hello"));
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Modem Port /etc/passwd is not Opened... Plz check ur device..."));

    // The right port, by its text box.
    m_screen.reset();
    db().exec(QStringLiteral("UPDATE Ports SET ComNo = '', AutoStartonStartup = 0"));
    ASSERT_TRUE(open());
    auto* port = m_ui.child<QLineEdit>("txt_PortNo");
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, path);
    press("Cmd_Connect");
    ASSERT_TRUE(connected());
    boxes.clear();
    m_modem->dropLine();
    ASSERT_TRUE(waitUntil([&] { return portNode()->text(0).endsWith(QStringLiteral(" (OFF)")); }));
    QTest::qWait(300);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("1st Port Modem is Powered Off... ")));

    m_modem = std::make_unique<modem::PtyModem>();
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, m_modem->portPath());
    press("Cmd_Connect");
    ASSERT_TRUE(connected());
}

// A modem that gives no answer when the read asks for its SIM's identity,
// or answers only after the wait, is not read, and the log says so as it
// does when the outbox meets such a modem: the port stays open (" (ON)"),
// no box shows, nothing is stored or deleted. Once the modem answers,
// "In Box" reads the message.
TEST_P(SmsGatewayScreenTest, AReadTheModemDoesNotAnswerSaysSo)
{
    using Fault = modem::ModemSimulator::Fault;
    const int late = shortTimings().commandMs + 300;
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {{"no answer", Fault::silent()}, {"an answer after the wait", Fault::slow(late)}};
    const QString notAnswering = QStringLiteral(">>>MODEM NOT ANSWERING<<<");
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        m_screen.reset();
        db().exec(QStringLiteral("DELETE FROM ComRecords"));
        db().exec(QStringLiteral("DELETE FROM ComLeftOnSim"));
        m_modem = std::make_unique<modem::PtyModem>();
        db().exec(QStringLiteral("UPDATE Ports SET ComNo = ?"), {m_modem->portPath()});
        sim().store({3, QStringLiteral("REC UNREAD"), QStringLiteral("03001234567"), {},
                     QStringLiteral("26/12/17,09:05:00+20"), QStringLiteral("hello")});
        sim().failNext(modem::ModemSimulator::Stage::Cimi, fault);
        ScriptedMessages boxes;
        ASSERT_TRUE(open());
        auto* log = m_ui.child<QPlainTextEdit>("txt_Buffer_1st");
        ASSERT_TRUE(waitUntil([&] { return sim().commandLog().contains(QStringLiteral("AT+CIMI")); }, 10000));
        EXPECT_TRUE(waitUntil([&] { return log->toPlainText().contains(notAnswering); }, 3000))
            << log->toPlainText().toStdString();
        EXPECT_EQ(portNode()->text(0), QString::fromLatin1(kSim) + QStringLiteral(" (ON)"));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_FALSE(sim().commandLog().contains(QStringLiteral("AT+CMGL=\"ALL\"")));
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0")), 0);
        EXPECT_EQ(sim().storage().size(), 1);

        QTest::qWait(late);   // a late answer has come and gone
        choose(folder(0));
        ASSERT_TRUE(waitUntil([&] { return sim().storage().isEmpty(); }, 5000));
        EXPECT_EQ(count(QStringLiteral("IsSMS = 0 AND Body = 'hello'")), 1);
        EXPECT_FALSE(log->toPlainText().contains(notAnswering)) << log->toPlainText().toStdString();
    }
}

// The modem stops answering: the pane shows ">>>MODEM NOT ANSWERING<<<" on a
// line of its own, also after half a line of a listing that stopped, and
// the status bar says so until the modem answers again, through the sends
// that empty the pane meanwhile.
TEST_P(SmsGatewayScreenTest, TheStatusBarSaysTheModemDoesNotAnswerUntilItDoes)
{
    using Fault = modem::ModemSimulator::Fault;
    using Stage = modem::ModemSimulator::Stage;
    const QString marker = QStringLiteral(">>>MODEM NOT ANSWERING<<<");
    const QString notAnswering = QStringLiteral(" modem not answering...........");
    ScriptedMessages boxes;
    MenuHost host(db(), &sms::registerSmsScreens);
    QWidget* screen = host.open(QStringLiteral("mnuSmsSender"));
    ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
    m_ui.setScreen(screen);
    ASSERT_TRUE(connected());
    auto* log = m_ui.child<QPlainTextEdit>("txt_Buffer_1st");
    auto* modemState = m_ui.child<QLabel>("stb_Message_Modem");
    ASSERT_TRUE(waitUntil([&] { return m_ui.button("cmd_Send")->isEnabled(); }));
    EXPECT_EQ(modemState->text(), QString());
    const auto paneLines = [log] {
        static const QRegularExpression ends(QStringLiteral("[\r\n\u2029]"));
        return log->toPlainText().split(ends, Qt::SkipEmptyParts);
    };

    // A listing that stops half-way through its first record.
    sim().store({3, QStringLiteral("REC UNREAD"), QStringLiteral("03001234567"), {}, QStringLiteral("26/12/17,09:05:00+20"),
                 QStringLiteral("hello")});
    sim().failNext(Stage::Cmgl, Fault::garbage("\r\n+CMGL: 3,\"REC UNREAD\",\"0300"));
    choose(folder(0));
    ASSERT_TRUE(waitUntil([&] { return log->toPlainText().contains(marker); }, 5000));
    EXPECT_TRUE(paneLines().contains(marker)) << log->toPlainText().toStdString();
    EXPECT_TRUE(paneLines().contains(QStringLiteral("+CMGL: 3,\"REC UNREAD\",\"0300")));
    // The pane shows its end, the marker, also once the folder's list below
    // it has taken its room.
    QApplication::processEvents();
    EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());

    // What the status bar says takes no room the screen would grow for:
    // typing goes on in the message box of a screen that stays whole.
    auto* body = m_ui.child<QPlainTextEdit>("txt_Body");
    body->setFocus();
    typeOnWindow(body->window()->windowHandle(), QStringLiteral("Your parcel is ready"));
    QApplication::processEvents();
    EXPECT_EQ(body->toPlainText(), QStringLiteral("Your parcel is ready"));
    EXPECT_EQ(notShownWhole(host.main().mdiArea(), screen), QStringList());
    body->clear();
    EXPECT_EQ(modemState->text(), notAnswering);

    // Three sends the modem gives no prompt to; each next one empties the pane.
    const qint64 row = queue(QStringLiteral("03001234567"), QStringLiteral("Hello"));
    sim().failNext(Stage::Cmgs, Fault::silent(), 3);
    QStringList statusAtSend;
    QStringList paneAtSend;
    QObject::connect(&sim(), &modem::ModemSimulator::commandReceived, &sim(), [&](const QString& line) {
        if (line.startsWith(QLatin1String("AT+CMGS="))) {
            statusAtSend << modemState->text();
            paneAtSend << log->toPlainText();
        }
    });
    ASSERT_TRUE(waitUntil([&] { return state(row) == QStringLiteral("sent"); }, 10000));
    ASSERT_EQ(statusAtSend.size(), 4);
    EXPECT_EQ(statusAtSend, QStringList(4, notAnswering));
    for (const QString& pane : paneAtSend)
        EXPECT_FALSE(pane.contains(marker)) << "each send empties the pane";
    EXPECT_EQ(modemState->text(), QString()) << "the modem answered";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Ticking "Display Data in Grid" lists nothing: the folder on show stays
// counted until it is chosen again.
TEST_P(SmsGatewayScreenTest, TickingDisplayDataInGridListsNothing)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    const qint64 row = queue(QStringLiteral("03001234567"), QStringLiteral("Hello"));
    db().exec(QStringLiteral("UPDATE ComRecords SET IsProcessed = 1 WHERE SrNo = ?"), {row});
    auto* tick = m_ui.child<QCheckBox>("Chk_DisplayGrid");
    ASSERT_FALSE(tick->isChecked());
    choose(folder(2));
    EXPECT_EQ(folder(2)->text(0), QStringLiteral("Sent (1)"));
    EXPECT_EQ(m_ui.grid()->rows(), 1) << "counted: the header only";

    tick->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(QSettings().value(QStringLiteral("SC/DSG")).toString(), QStringLiteral("1"));
    EXPECT_EQ(m_ui.grid()->rows(), 1) << "ticking lists nothing";

    choose(folder(1));
    choose(folder(2));
    ASSERT_EQ(m_ui.grid()->rows(), 2);
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 3), QStringLiteral("Hello"));
}

// A folder opened lists its messages below the composer, which keeps its
// message box's lines and a reply log of several lines.
TEST_P(SmsGatewayScreenTest, OpeningAFolderKeepsTheMessageBoxsLines)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    auto* body = m_ui.child<QPlainTextEdit>("txt_Body");
    auto* log = m_ui.child<QPlainTextEdit>("txt_Buffer_1st");
    const auto lines = [](const QPlainTextEdit* box) {
        return box->viewport()->height() / box->fontMetrics().lineSpacing();
    };
    const int bodyLines = lines(body);
    EXPECT_GE(bodyLines, 5);
    choose(folder(2));
    QApplication::processEvents();
    ASSERT_TRUE(m_ui.grid()->isVisible());
    EXPECT_EQ(lines(body), bodyLines);
    EXPECT_GE(lines(log), 4);
}

// The modem goes and comes back as after power-on (PDU mode) while the
// day's queue waits; "Connect" sets it up before anything is sent, so the
// queue goes out once and nothing fails. The messages it holds, texts with
// an empty line and "OK", "@" and a sender of 21 characters, reach "In Box".
TEST_P(SmsGatewayScreenTest, AfterConnectingAgainTheQueueWaitsForTheSetUp)
{
    modem::ModemTimings timings = shortTimings();
    timings.setUpStepMs = 150;
    sms::frm_SMSComposer::setModemTimings(timings);
    // The port is a link that the modem coming back takes over.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("modem"));
    ASSERT_TRUE(m_modem->linkTo(link)) << m_modem->error().toStdString();
    db().exec(QStringLiteral("UPDATE Ports SET ComNo = ?"), {link});
    ScriptedMessages boxes;
    ASSERT_TRUE(open());
    ASSERT_TRUE(connected());
    m_modem->dropLine();
    ASSERT_TRUE(waitUntil([&] { return portNode()->text(0).endsWith(QStringLiteral(" (OFF)")); }));
    ASSERT_TRUE(waitUntil([&] { return boxes.boxes().size() == 1; }));
    QList<qint64> rows;
    for (int i = 0; i < 3; ++i)
        rows << queue(QStringLiteral("0300123000%1").arg(i), QStringLiteral("queued %1").arg(i));
    QTest::qWait(400);   // the outbox would tick meanwhile

    m_modem = std::make_unique<modem::PtyModem>();
    const QString sender = QStringLiteral("+92300123456789012345");
    sim().deliver(sender, QStringLiteral("Total 5\r\n\r\nOK\r\nsee you @ 5"));
    ASSERT_TRUE(m_modem->linkTo(link)) << m_modem->error().toStdString();
    press("Cmd_Connect");
    ASSERT_TRUE(connected());
    ASSERT_TRUE(waitUntil([&] { return queuedCount() == 0; }, 15000));
    QStringList states;
    for (const qint64 row : rows)
        states << state(row);
    EXPECT_EQ(states, QStringList(3, QStringLiteral("sent")));
    EXPECT_EQ(sim().sent().size(), 3);

    auto* tick = m_ui.child<QCheckBox>("Chk_DisplayGrid");
    tick->setFocus();
    key(Qt::Key_Space);
    choose(folder(0));
    ASSERT_TRUE(waitUntil([&] { return m_ui.grid()->rows() == 2; }));
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 1), sender);
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 3), QStringLiteral("Total 5\r\n\r\nOK\r\nsee you @ 5"));
    EXPECT_TRUE(sim().storage().isEmpty());
    EXPECT_EQ(boxes.boxes().size(), 1);
}

// A folder read by keys in the main window of a 1024x768 display: the
// window opened at its own size grows to show the folder's list whole, the
// date and time show whole with their seconds and AM/PM, a number in the
// international form whole with its country code, and a message's
// whole text shows when its text cell is chosen by keys, for each row the
// keys go to, as a click shows it.
TEST_P(SmsGatewayScreenTest, AFolderIsReadWholeByKeys)
{
    ScriptedMessages boxes;
    const QString longText = QStringLiteral(
        "Dear customer, your order 4471 of 18 cartons has left our store and will reach you by Friday evening; "
        "please keep the receipt for the driver. Thanks");
    const QString shortText = QStringLiteral("Paid\r\nthank you");
    const QDateTime sentAt(QDate::currentDate(), QTime(15, 6, 37));
    const QString international = QStringLiteral("+923001234567");
    for (const QString& text : {shortText, longText}) {
        const qint64 row = queue(text == shortText ? international : QStringLiteral("03001234567"), text);
        db().exec(QStringLiteral("UPDATE ComRecords SET IsProcessed = 1, SentTime = ? WHERE SrNo = ?"), {sentAt, row});
    }
    ASSERT_EQ(longText.size(), 148);
    MenuHost host(db(), &sms::registerSmsScreens);
    QWidget* screen = host.open(QStringLiteral("mnuSmsSender"));
    ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
    m_ui.setScreen(screen);
    ASSERT_TRUE(connected());
    QMdiSubWindow* sub = ui::subWindowOf(screen);
    ASSERT_NE(sub, nullptr);
    ASSERT_FALSE(sub->isMaximized());

    auto* tick = m_ui.child<QCheckBox>("Chk_DisplayGrid");
    tick->setFocus();
    keyToWindow(Qt::Key_Space);
    ASSERT_TRUE(tick->isChecked());
    choose(folder(2));
    QApplication::processEvents();
    ui::FlexGrid* grid = m_ui.grid();
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(notShownWhole(host.main().mdiArea(), screen), QStringList());
    EXPECT_TRUE(host.main().mdiArea()->viewport()->rect().contains(sub->geometry()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(r, 0))))
            << "row " << r + 1 << " out of sight";
    }
    const QString stamp = sentAt.toString(QStringLiteral("dd-MMM-yyyy hh:mm:ss AP"));
    EXPECT_EQ(grid->textMatrix(1, 2), stamp);
    EXPECT_EQ(grid->textMatrix(2, 1), international);
    const int textMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (const int column : {1, 2}) {
        for (int r = 1; r < grid->rows(); ++r) {
            const QString shown = grid->textMatrix(r, column);
            EXPECT_EQ(grid->fontMetrics().elidedText(shown, Qt::ElideRight, grid->columnWidth(column) - 2 * textMargin),
                      shown)
                << "column " << column << " is " << grid->columnWidth(column) << " wide";
        }
    }

    // Into the list by Tab, across to the text, down to the next message.
    for (int i = 0; i < 40 && QApplication::focusWidget() != grid; ++i)
        keyToWindow(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    keyToWindow(Qt::Key_Home);
    for (int i = 0; i < 4 && grid->currentColumn() != 3; ++i)
        keyToWindow(Qt::Key_Right);
    ASSERT_EQ(grid->currentColumn(), 3);
    ASSERT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(waitUntil([] { return QToolTip::isVisible(); }, 2000)) << "no tip for the chosen text";
    EXPECT_EQ(QToolTip::text(), longText);
    keyToWindow(Qt::Key_Down);
    ASSERT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(waitUntil([] { return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Paid\nthank you"); }, 2000))
        << QToolTip::text().toStdString();

    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.main().openedScreen(QStringLiteral("frm_SMSComposer")), nullptr) << "left by Esc";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// The gateway's own menu opens the ports screen and runs the main window's
// Shut Down, through the main window.
TEST_P(SmsGatewayScreenTest, ItsMenuGoesThroughTheMainWindow)
{
    QStringList opened;
    QStringList commands;
    ui::setScreenOpener({[&opened](const QString& key) -> QWidget* {
                             opened << key;
                             return nullptr;
                         },
                         [&commands](const QString& key) { commands << key; }});
    ASSERT_TRUE(open());
    for (const auto& [letter, menuKey] : {std::pair{Qt::Key_P, "ports"}, std::pair{Qt::Key_M, "series"},
                                          std::pair{Qt::Key_E, "exit"}}) {
        SCOPED_TRACE(menuKey);
        QTest::keyClick(m_screen.get(), Qt::Key_G, Qt::AltModifier);
        QMenu* menu = m_screen->findChild<QMenu*>(QStringLiteral("mnuGeneral"));
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }, 2000));
        QTest::keyClick(menu, letter);
        ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }, 2000));
    }
    ui::setScreenOpener({});
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frm_PortsInfo"), QStringLiteral("frm_MobileSeries")}));
    EXPECT_EQ(commands, QStringList{QStringLiteral("mnu_General_ShutDown")});
}

ORVEX_DB_TEST(SmsGatewayScreenTest);

} // namespace
} // namespace orvex::test
