/*
 * Drives the port and phone book screens with simulated keys, then checks focus, message boxes,
 * database rows and the process-wide settings. The fixture installs the test database as the
 * process connection, registers the screens and signs in an administrator, after which open()
 * builds a screen from its menu key. Keys mostly go to whichever widget has the focus, so a test
 * asserts or sets the focus before it types. Message boxes are answered by a ScriptedMessages
 * object, which each test creates before opening its screen. The longer tests are single stories
 * in which later steps rely on the rows and focus left by earlier ones.
 */
#include "MenuHost.h"
#include "MenuScreens.h"
#include "VisibleFocus.h"
#include "DbTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/modem/PortNames.h"
#include "platform/modem/PtyModem.h"
#include "platform/modem/SerialLink.h"
#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "settings/RightsCheck.h"
#include "sms/SmsScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include "ButtonClickWait.h"

namespace orvex::test {
namespace {

using ui::RecordEntryScreen;

// The ports and the phone book as the user works them: opened by their menu
// keys, driven by keys only, the boxes answered from a script.
class SmsRecordScreensTest : public DbTest {
protected:
    // The base set-up runs first because the connection and the sign-in both use db(). The
    // administrator login lets the tests open either screen; the test about rights signs in again
    // with its own letters.
    void SetUp() override
    {
        DbTest::SetUp();
        db::setProcessConnection(&db());
        sms::registerSmsScreens(m_registry);
        signInAsAdministrator(db());
    }

    void TearDown() override
    {
        // The screen goes first, while the connection, login and settings it may use still exist.
        // The process-wide values are then reset so that nothing reaches the next test, and the
        // connection pointer is cleared before the base class tears the database down.
        m_screen.reset();
        modem::setPortProbe({});
        settings::clearCurrentLogin();
        // Saving a port changes gSimNo in these settings, so they would otherwise carry a number
        // into the next test.
        settings::setAppSettings({});
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }

    // Opens the screen of a menu key; false when it did not open.
    bool open(const char* key)
    {
        // The new screen is created before reset() destroys the previous one. A refused menu key
        // gives a null pointer, which is how the rights test gets its false.
        m_screen.reset(createForMenu(m_registry, QString::fromLatin1(key)));
        if (!m_screen)
            return false;
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        m_screen->activateWindow();
        // Qt reports no focus widget until one of the application's windows is active, and the key
        // helpers send to that widget, so typing must wait for this.
        return QTest::qWaitForWindowActive(m_screen.get());
    }
    // The cast is unchecked: it holds only while the opened screen is a RecordEntryScreen, as both
    // menu keys used here give.
    RecordEntryScreen* screen() const { return static_cast<RecordEntryScreen*>(m_screen.get()); }

    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusedName() const
    {
        // Focus can sit on an inner part that has no name or a Qt internal one such as
        // qt_scrollarea_viewport. Climbing to the nearest parent with a name of its own gives the
        // field the test means; the result is empty when nothing has the focus.
        for (QWidget* w = focused(); w; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        }
        return {};
    }
    // Needs a focused widget. The focus is looked up again at each call, so consecutive keys
    // follow it as it moves.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focused(), k, modifiers); }
    // Types over the focused box's text.
    void typeHere(const QString& text)
    {
        // Selecting the old text makes the first typed character replace it. An editable list
        // holds its text in an inner line edit, so the selection is made there while the keys
        // still go to the focused widget.
        if (auto* edit = qobject_cast<QLineEdit*>(focused()))
            edit->selectAll();
        else if (auto* list = qobject_cast<QComboBox*>(focused()); list && list->lineEdit())
            list->lineEdit()->selectAll();
        QTest::keyClicks(focused(), text);
    }
    // Enter, as the user moves on to the next field.
    void enter() { key(Qt::Key_Return); }
    // Walks the list by keys to its n-th row (from 1), which the screen shows.
    void showRow(int row)
    {
        // Going to the end first makes the jump home a real move even if row 1 was already
        // current, provided the list has more than one row. Then row - 1 Down keys follow:
        // showRow(7) sends six.
        m_ui.grid()->setFocus();
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 1; i < row; ++i)
            key(Qt::Key_Down);
    }
    // An access key of the screen's buttons: the click follows a moment
    // later, as the button shows pressed.
    void alt(char letter)
    {
        // Takes a lower-case letter from a to z: 'n' is 13 past 'a', which gives Qt::Key_N. The
        // key goes to the screen and not to the focused field, as it is meant for a button
        // elsewhere on it.
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        waitForButtonClick();
    }

    QComboBox* list(const char* name) const { return m_ui.child<QComboBox>(name); }
    QStringList entries(const char* name) const
    {
        QStringList texts;
        for (int i = 0; i < list(name)->count(); ++i)
            texts << list(name)->itemText(i);
        return texts;
    }
    // A table name cannot be bound as a query parameter, so it is joined into the text; callers
    // pass literals.
    qint64 count(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong(); }

    ui::ScreenRegistry m_registry;
    // Owned here, and left empty by the test that opens its screen through MenuHost. m_ui gets the
    // bare pointer, so a replaced screen has to be handed over again, as open() does.
    std::unique_ptr<QWidget> m_screen;
    ScreenDriver m_ui;
};

// Enter on "&Refresh" moves on as on every field: the typed port stays.
// Only the clerk's own choice of the button (Space) runs the probe.
TEST_P(SmsRecordScreensTest, EnterOnRefreshMovesOnAndKeepsTheTypedPort)
{
    ScriptedMessages boxes;
    // A fixed answer keeps the test independent of the machine's real ports. It differs from the
    // port typed below, so a probe that ran by mistake would show in the list.
    modem::setPortProbe([] { return QStringList{QStringLiteral("ttyS0")}; });
    ASSERT_TRUE(open("mnuPortsInfo"));
    // The screen may open with New focused; Enter then starts the record, and the name box has the
    // focus in either case.
    if (focusedName() == u"cmd_New")
        enter();
    ASSERT_EQ(focusedName(), QStringLiteral("txt_PortName"));
    typeHere(QStringLiteral("Main Modem"));
    enter();
    ASSERT_EQ(focusedName(), QStringLiteral("Cmb_PortNo"));
    typeHere(QStringLiteral("/dev/ttyACM0"));
    // Tab stops at the button, while Enter in the port list would pass over it to the SIM number.
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("Cmd_Refresh"));
    enter();
    EXPECT_EQ(focusedName(), QStringLiteral("txt_SimNo"));
    EXPECT_EQ(list("Cmb_PortNo")->currentText(), QStringLiteral("/dev/ttyACM0"));

    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("Cmd_Refresh"));
    // Space clicks the button as the key is released, so no wait is needed here, unlike after an
    // access key.
    key(Qt::Key_Space);
    EXPECT_EQ(entries("Cmb_PortNo"), QStringList{QStringLiteral("ttyS0")});
    EXPECT_EQ(list("Cmb_PortNo")->currentText(), QStringLiteral("ttyS0"));
}

// Port Name, Enter, Enter and the SIM number typed on: the number is in its
// box and the port is saved with the Com No offered, the main window's menu
// having opened the screen.
TEST_P(SmsRecordScreensTest, ASimNoTypedAfterTwoEntersReachesItsBox)
{
    ScriptedMessages boxes;
    MenuHost menu(db(), [](ui::ScreenRegistry& registry) { sms::registerSmsScreens(registry); });
    auto* ports = qobject_cast<RecordEntryScreen*>(menu.open(QStringLiteral("mnuPortsInfo")));
    ASSERT_NE(ports, nullptr);
    // Keys sent to the window are delivered to whatever has the focus at that moment, as with a
    // real keyboard. Characters would therefore land in the wrong field if the two Enters left the
    // focus elsewhere.
    QWindow* window = menu.main().windowHandle();
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    waitForButtonClick();
    ASSERT_EQ(focusedName(), QStringLiteral("txt_PortName"));
    typeOnWindow(window, QStringLiteral("Main Modem"));
    QTest::keyClick(window, Qt::Key_Return);
    // The first Enter leaves the name for the port list; this one leaves the list for the SIM
    // number, passing over Refresh.
    QTest::keyClick(window, Qt::Key_Return);
    typeOnWindow(window, QStringLiteral("0300"));
    EXPECT_EQ(ports->findChild<QLineEdit*>(QStringLiteral("txt_SimNo"))->text(), QStringLiteral("0300"));
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    waitForButtonClick();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(ports->mode(), RecordEntryScreen::Browse);
    db::RecordSet row = db().query(QStringLiteral("SELECT PortName, ComNo, SimNo FROM Ports"));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(QStringLiteral("PortName")).toString(), QStringLiteral("Main Modem"));
    // Nobody typed this value: it is the first entry the list offers on a new record.
    EXPECT_EQ(row.field(QStringLiteral("ComNo")).toString(), QStringLiteral("1"));
    EXPECT_EQ(row.field(QStringLiteral("SimNo")).toString(), QStringLiteral("0300"));
    QTest::keyClick(window, Qt::Key_Escape);
}

// One story on one table: "Main Modem" is added, then "Spare"; the first is renamed "Office Modem"
// and deleted, which leaves "Spare". Along the way gSimNo has to follow the port with the lowest
// key.
TEST_P(SmsRecordScreensTest, PortsAreKeptByKeys)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open("mnuPortsInfo"));
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("frm_PortsInfo"));
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Ports Information"));
    EXPECT_EQ(m_ui.child<QLabel>("lbl_Caption")->text(), QStringLiteral("Ports Information"));
    // The empty table.
    EXPECT_EQ(screen()->statusText(), QStringLiteral("Record(s) : 0/0"));
    EXPECT_FALSE(m_ui.button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(m_ui.button("cmd_Delete")->isEnabled());
    // Refresh is usable only while a record is being entered; it becomes enabled after New below.
    EXPECT_FALSE(m_ui.button("Cmd_Refresh")->isEnabled());
    // These two entries stand in the list until a Refresh replaces them with what the probe finds.
    EXPECT_EQ(entries("Cmb_PortNo"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(list("Cmb_PortNo")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list("Cbo_BuadRate")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(list("Cbo_BuadRate")->count(), 13);
    EXPECT_EQ(m_ui.grid()->textMatrix(0, 1), QStringLiteral("Port Name"));

    // New, and Save with nothing typed.
    alt('n');
    EXPECT_EQ(screen()->statusText(), QStringLiteral("New Record:1/1"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_PortName"));
    EXPECT_TRUE(m_ui.button("Cmd_Refresh")->isEnabled());
    // Save checks the name, then the Com No, then the SIM number, and stops at the first one
    // missing. The focus goes to that field, so the following typeHere() fills it without a
    // setFocus().
    alt('s');
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Port Name "));
    EXPECT_EQ(boxes.boxes().last().title, QString()) << "the program's title";
    EXPECT_EQ(focusedName(), QStringLiteral("txt_PortName"));

    // The simulator's port, typed as the user reads it off the console.
    modem::PtyModem modem;
    ASSERT_TRUE(modem.isReady()) << modem.error().toStdString();
    typeHere(QStringLiteral("  Main Modem "));
    enter();
    EXPECT_EQ(focusedName(), QStringLiteral("Cmb_PortNo"));
    // The blank replaces the selected "1" and Backspace removes the blank, which leaves the Com No
    // empty for the next Save.
    typeHere(QStringLiteral(" "));
    QTest::keyClick(focused(), Qt::Key_Backspace);
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Com No "));
    EXPECT_EQ(focusedName(), QStringLiteral("Cmb_PortNo"));
    list("Cmb_PortNo")->lineEdit()->selectAll();
    QTest::keyClicks(focused(), modem.portPath());
    enter();
    EXPECT_EQ(focusedName(), QStringLiteral("txt_SimNo")) << "Enter goes past the probe";
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Sim No "));
    // The queue keeps 20 characters of a number: the box takes no more.
    typeHere(QStringLiteral("0300123456789012345678"));
    // Of the 22 digits typed, the last two are dropped.
    EXPECT_EQ(m_ui.box("txt_SimNo")->text(), QStringLiteral("03001234567890123456"));
    typeHere(QStringLiteral("03001234567"));
    enter();
    EXPECT_EQ(focusedName(), QStringLiteral("Cbo_BuadRate"));
    // One step down the list from the default 9600.
    key(Qt::Key_Down);
    EXPECT_EQ(list("Cbo_BuadRate")->currentText(), QStringLiteral("19200"));
    enter();
    EXPECT_EQ(focusedName(), QStringLiteral("Chk_AutoStartPortonStartUp"));
    key(Qt::Key_Space);
    // Earlier complaints are dropped so that the empty check below speaks for this Save alone.
    boxes.clear();
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);
    db::RecordSet row = db().query(QStringLiteral("SELECT * FROM Ports"));
    ASSERT_EQ(row.recordCount(), 1);
    // The name was typed with blanks around it and is stored trimmed.
    EXPECT_EQ(row.field(QStringLiteral("PortName")).toString(), QStringLiteral("Main Modem"));
    EXPECT_EQ(row.field(QStringLiteral("ComNo")).toString(), modem.portPath());
    EXPECT_EQ(row.field(QStringLiteral("SimNo")).toString(), QStringLiteral("03001234567"));
    EXPECT_EQ(row.field(QStringLiteral("BuadRate")).toInt(), 19200);
    EXPECT_EQ(row.field(QStringLiteral("AutoStartonStartup")).toInt(), 1);
    EXPECT_EQ(settings::appSettings().gSimNo, QStringLiteral("03001234567")) << "the settings follow the first port";
    EXPECT_EQ(screen()->statusText(), QStringLiteral("Record(s) : 1/1"));
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 1), QStringLiteral("Main Modem"));
    // What was stored opens the simulator's line.
    modem::QtSerialLink link;
    // open() returns an optional error, so no value means the line opened. The simulator declared
    // above must still be alive at this point.
    EXPECT_FALSE(link.open(row.field(QStringLiteral("ComNo")).toString()).has_value());

    // A second port: the probe lists the ports present, sorted, the first chosen.
    modem::setPortProbe([] { return QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyS0")}; });
    alt('n');
    // New puts the rate and the check box back to their defaults instead of carrying over the
    // 19200 and the tick just saved. The phone book differs: it keeps the last group.
    EXPECT_EQ(list("Cbo_BuadRate")->currentText(), QStringLiteral("9600"));
    EXPECT_FALSE(m_ui.child<QCheckBox>("Chk_AutoStartPortonStartUp")->isChecked());
    alt('r');
    EXPECT_EQ(entries("Cmb_PortNo"), (QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")}));
    EXPECT_EQ(list("Cmb_PortNo")->currentText(), QStringLiteral("ttyS0"));
    // A probe that finds nothing leaves the list empty and the typed text.
    modem::setPortProbe([] { return QStringList{}; });
    list("Cmb_PortNo")->setFocus();
    typeHere(QStringLiteral("/tmp/orvex-modem"));
    alt('r');
    EXPECT_EQ(list("Cmb_PortNo")->count(), 0);
    EXPECT_EQ(list("Cmb_PortNo")->currentText(), QStringLiteral("/tmp/orvex-modem"));
    m_ui.box("txt_PortName")->setFocus();
    typeHere(QStringLiteral("Spare"));
    m_ui.box("txt_SimNo")->setFocus();
    typeHere(QStringLiteral("03007654321"));
    alt('s');
    // The save succeeds although the port list is empty, so a typed path needs no matching entry.
    EXPECT_EQ(count("Ports"), 2);
    EXPECT_EQ(screen()->statusText(), QStringLiteral("Record(s) : 2/2"));
    EXPECT_EQ(settings::appSettings().gSimNo, QStringLiteral("03001234567")) << "still the first port's";

    // Closing while adding is refused; Esc asks to cancel.
    alt('n');
    boxes.clear();
    // The refused close leaves the window visible and the new record still open, which the Esc
    // below then cancels.
    m_screen->close();
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    EXPECT_EQ(boxes.boxes().last().title, QString());
    // The answer has to be set before the key that raises the question, because the box is
    // answered while that key is being handled.
    boxes.answer(true);
    key(Qt::Key_Escape);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Do you want to Cancel Current Operation"));
    EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);

    // Edit the first port: after the update the last port is shown.
    showRow(1);
    EXPECT_EQ(m_ui.box("txt_PortName")->text(), QStringLiteral("Main Modem"));
    boxes.answer(true);
    alt('e');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_PortName"));
    typeHere(QStringLiteral("Office Modem"));
    m_ui.box("txt_SimNo")->setFocus();
    typeHere(QStringLiteral("03111111111"));
    alt('u');
    EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PortName FROM Ports ORDER BY PortID LIMIT 1")).toString(),
              QStringLiteral("Office Modem"));
    EXPECT_EQ(m_ui.box("txt_PortName")->text(), QStringLiteral("Spare")) << "the port with the highest key";
    EXPECT_EQ(settings::appSettings().gSimNo, QStringLiteral("03111111111"));

    // Delete the first port: the next higher one is shown.
    showRow(1);
    EXPECT_EQ(m_ui.box("txt_PortName")->text(), QStringLiteral("Office Modem"));
    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(count("Ports"), 1);
    EXPECT_EQ(m_ui.box("txt_PortName")->text(), QStringLiteral("Spare"));
    // With the first port gone, "Spare" has the lowest key, so its number moves into the settings.
    EXPECT_EQ(settings::appSettings().gSimNo, QStringLiteral("03007654321"));
}

// Nulls, and a rate the list does not hold.
TEST_P(SmsRecordScreensTest, PortsShowNullsAndScrollTheList)
{
    for (int i = 1; i <= 7; ++i)
        db().exec(QStringLiteral("INSERT INTO Ports (PortName, ComNo, SimNo, BuadRate) VALUES (?, '1', '0300', 9600)"),
                  {QStringLiteral("P%1").arg(i)});
    // Inserted last, so the screen shows this row on opening and the null checks need no
    // navigation. A null name shows as empty, a null Com No as "0" and a null rate as 9600.
    db().exec(QStringLiteral("INSERT INTO Ports (PortName, ComNo, SimNo, BuadRate, AutoStartonStartup)"
                             " VALUES (NULL, NULL, NULL, NULL, 0)"));
    ScriptedMessages boxes;
    ASSERT_TRUE(open("mnuPortsInfo"));
    EXPECT_EQ(screen()->statusText(), QStringLiteral("Record(s) : 8/8"));
    EXPECT_EQ(m_ui.box("txt_PortName")->text(), QString());
    EXPECT_EQ(list("Cmb_PortNo")->currentText(), QStringLiteral("0"));
    EXPECT_EQ(list("Cbo_BuadRate")->currentText(), QStringLiteral("9600"));

    // Changed while the screen is open: moving to the row must read the new value from the
    // database and not a copy taken on opening.
    db().exec(QStringLiteral("UPDATE Ports SET BuadRate = 14400 WHERE PortName = 'P7'"));
    showRow(7);
    EXPECT_EQ(m_ui.box("txt_PortName")->text(), QStringLiteral("P7"));
    // 14400 is not among the listed rates, so nothing is selected.
    EXPECT_EQ(list("Cbo_BuadRate")->currentIndex(), -1);
    boxes.answer(true);
    alt('e');
    // Nothing was edited, yet the update is refused: a rate outside the list must be chosen anew
    // and is not silently replaced.
    alt('u');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Select A Valid Buad Rate "));
    EXPECT_EQ(focusedName(), QStringLiteral("Cbo_BuadRate"));
}

// One story again: "Asad Ali" is added, then "Bilal" after a refused duplicate; Bilal is edited
// twice, and both are deleted. Each refused save leaves the focus on the field at fault, where the
// next typing goes.
TEST_P(SmsRecordScreensTest, ThePhoneBookKeepsOneContactPerNumber)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open("mnuPhoneBookInfo"));
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("frm_PhoneBookInfo"));
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Phone Book Information"));
    EXPECT_EQ(entries("Cbo_Group").size(), 15);
    EXPECT_EQ(list("Cbo_Group")->currentIndex(), -1) << "an empty book shows no group";

    alt('n');
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Name"));
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Name "));
    typeHere(QStringLiteral("Asad Ali"));
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The Cell No "));
    EXPECT_EQ(boxes.boxes().last().title, QString());
    EXPECT_EQ(focusedName(), QStringLiteral("txt_CellNo"));
    m_ui.box("txt_Name")->setFocus();
    enter();
    EXPECT_EQ(focusedName(), QStringLiteral("txt_CellNo"));
    // Blanks, "-", "+", ",", "$" and letters are refused; one point passes.
    QTest::keyClicks(focused(), QStringLiteral("0300-12 34+5,6$7x.8.9"));
    // The accepted digits 03001234567 already fill the box's 11 characters, so the later points
    // and digits find no room. The next entry is short enough to show the rule about points.
    EXPECT_EQ(m_ui.box("txt_CellNo")->text(), QStringLiteral("030012345678.9").left(11));
    typeHere(QStringLiteral("12.3.4"));
    // The second point is refused but the digit after it is kept: 12.3.4 becomes 12.34.
    EXPECT_EQ(m_ui.box("txt_CellNo")->text(), QStringLiteral("12.34"));
    typeHere(QStringLiteral("03001234567"));
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Select A Valid Group Name   "));
    EXPECT_EQ(focusedName(), QStringLiteral("Cbo_Group"));
    // With nothing selected, the first Down picks entry 0 and the second entry 1, "Students". The
    // stored GroupID is that position, hence the 1 read back below.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(list("Cbo_Group")->currentText(), QStringLiteral("Students"));
    boxes.clear();
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GroupID FROM PhoneBook WHERE CellNo = '03001234567'")).toInt(), 1);

    // The same number again is refused; the group stays as chosen before.
    alt('n');
    EXPECT_EQ(list("Cbo_Group")->currentText(), QStringLiteral("Students"));
    typeHere(QStringLiteral("Bilal"));
    enter();
    typeHere(QStringLiteral("03001234567"));
    alt('s');
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Cell No. Information Already Exists"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Repetation Discouraged"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_CellNo"));
    // The record stays open after the refusal, so correcting the number and saving again is
    // enough.
    EXPECT_EQ(screen()->mode(), RecordEntryScreen::Add);
    typeHere(QStringLiteral("02134567890"));
    alt('s');
    EXPECT_EQ(count("PhoneBook"), 2);
    // Listed by number.
    EXPECT_EQ(m_ui.grid()->textMatrix(1, 1), QStringLiteral("Bilal"));
    EXPECT_EQ(m_ui.grid()->textMatrix(2, 1), QStringLiteral("Asad Ali"));

    // Editing a contact and keeping its own number is accepted; taking the
    // other's is not.
    boxes.answer(true);
    alt('e');
    typeHere(QStringLiteral("Bilal Khan"));
    // The check for duplicates has to leave out the record being edited, or its own unchanged
    // number would block every such update.
    alt('u');
    EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Name FROM PhoneBook WHERE CellNo = '02134567890'")).toString(),
              QStringLiteral("Bilal Khan"));
    boxes.answer(true);
    alt('e');
    m_ui.box("txt_CellNo")->setFocus();
    typeHere(QStringLiteral("03001234567"));
    // The question about editing is removed, so the text read next can only come from the update.
    boxes.clear();
    alt('u');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Cell No. Information Already Exists"));
    boxes.answer(true);
    key(Qt::Key_Escape);
    EXPECT_EQ(screen()->mode(), RecordEntryScreen::Browse);

    // Delete; then the last one leaves the empty state.
    boxes.answer(true);
    // Each delete asks its own question and so gets its own answer. The second needs no
    // navigation, because the screen moves to the remaining contact.
    alt('d');
    boxes.answer(true);
    alt('d');
    EXPECT_EQ(count("PhoneBook"), 0);
    EXPECT_EQ(screen()->statusText(), QStringLiteral("Record(s) : 0/0"));
    EXPECT_FALSE(m_ui.button("cmd_Delete")->isEnabled());
}

// Group numbers are positions in the list of 15, so 0 to 14 can be shown. 20 lies outside and
// selects nothing, while a null group shows as entry 0, "Teachers".
TEST_P(SmsRecordScreensTest, ThePhoneBookShowsStoredGroups)
{
    db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('Out', '1', 20)"));
    db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('None', '2', NULL)"));
    ScriptedMessages boxes;
    ASSERT_TRUE(open("mnuPhoneBookInfo"));
    // The screen opens on the last contact, which here is the one without a group.
    EXPECT_EQ(m_ui.box("txt_Name")->text(), QStringLiteral("None"));
    EXPECT_EQ(list("Cbo_Group")->currentText(), QStringLiteral("Teachers"));
    showRow(1);
    EXPECT_EQ(m_ui.box("txt_Name")->text(), QStringLiteral("Out"));
    EXPECT_EQ(list("Cbo_Group")->currentIndex(), -1);
}

// The unique index backs the screen's check: a second workstation's row
// with the same number is refused by the database too.
TEST_P(SmsRecordScreensTest, TheDatabaseRefusesASecondContactForANumber)
{
    // The two rows differ in name and group, so only the shared number can cause the refusal.
    db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('A', '03001234567', 0)"));
    EXPECT_ANY_THROW(
        db().exec(QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES ('B', '03001234567', 1)")));
    EXPECT_EQ(count("PhoneBook"), 1);
}

// A login whose rights for the key are "NOTHING" cannot open the screen.
TEST_P(SmsRecordScreensTest, NoRightsNoScreen)
{
    for (const char* key : {"mnuPortsInfo", "mnuPhoneBookInfo"}) {
        SCOPED_TRACE(key);
        // Created anew for each key, so a refusal text from the previous turn cannot satisfy a
        // check in this one.
        ScriptedMessages boxes;
        // The key's own letter decides: 'N' refuses although the last argument is 'Q', and in the
        // second sign-in 'A' opens the screen although the last argument is 'N'.
        signInWithLetters(db(), {{QString::fromLatin1(key), QLatin1Char('N')}}, QLatin1Char('Q'));
        EXPECT_FALSE(open(key));
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());
        boxes.clear();
        signInWithLetters(db(), {{QString::fromLatin1(key), QLatin1Char('A')}}, QLatin1Char('N'));
        EXPECT_TRUE(open(key));
        EXPECT_TRUE(boxes.boxes().isEmpty());
        // Closes the screen before the next turn signs in with other rights.
        m_screen.reset();
    }
}

// TEST_P bodies run only once their suite is instantiated with parameters, which is left to this
// macro.
ORVEX_DB_TEST(SmsRecordScreensTest);

} // namespace
} // namespace orvex::test
