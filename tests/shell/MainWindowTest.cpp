/*
 * Runs the start sequence, the login, the main window and its commands against a test database,
 * acting as a user would through menu keys, toolbar keys, key presses and dialog fields. The
 * fixture builds the application shell, main window and splash for a test, answers message boxes
 * from a script, and counts the end of the run instead of quitting. Tests that need a logged-in
 * user go through startAndLogIn first. The screen registry, the loaded settings, the stored
 * options and the printer dialog hook belong to the whole process, so TearDown puts them back. A
 * modal window blocks the command that opens it, so the steps for it must be queued before that
 * command is run.
 */
#include "DbTest.h"
#include "PaperPrinters.h"
#include "PdfText.h"
#include "PrintServerStandIn.h"
#include "ScriptedMessages.h"

#include "platform/appshell/AppShell.h"
#include "platform/appshell/PasswordHash.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/appshell/frm_Login.h"
#include "platform/db/ProcessConnection.h"
#include "platform/db/RecordSet.h"
#include "platform/report/DesignBuilder.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "settings/LoginTypeSeed.h"
#include "shell/AllScreens.h"
#include "shell/AppInfo.h"
#include "common/MenuTable.h"
#include "shell/PrinterSetup.h"
#include "shell/Startup.h"
#include "shell/frmSplash.h"
#include "shell/frm_Main.h"
#include "shell/frm_ReportViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace orvex::test {
namespace {

using shell::frm_Main;
using S = settings::AppSettings;

// A stand-in screen: remembers the key it was made for.
QWidget* fakeScreen(const QString& key)
{
    // The object name is how a test tells which screen the active subwindow holds. The widget has
    // no parent, so whoever opens the screen has to take it over.
    auto* w = new QWidget;
    w->setObjectName(key);
    w->resize(200, 120);
    return w;
}

// Searches the whole tree below the parent by type and object name. It uses EXPECT because ASSERT
// can return only from a void function; a miss is reported with the name looked for, and null is
// returned.
template <typename T = QWidget>
T* child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Fields left out of the list keep their text, so a second call can correct a single field of a
// dialog that stayed open after a refusal. The click runs the button's handler before it returns,
// so the outcome can be checked on the next line.
void fillAndClick(QWidget* dialog, const QList<std::pair<const char*, QString>>& fields, const char* button = "cmdOK")
{
    for (const auto& [name, text] : fields)
        child<QLineEdit>(dialog, name)->setText(text);
    child<QPushButton>(dialog, button)->click();
}

// The next modal window, filled and confirmed once it is shown.
void whenModalShown(std::function<void(QWidget*)> act)
{
    // A zero timer fires on the next pass of an event loop, which is the dialog's own loop once a
    // command has opened it modally. Call this before that command: the command does not return
    // until the dialog closes, so a step queued after it would come too late.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// Stands in for the program's main function: it owns the shell and the windows and supplies the
// callbacks the start needs. DbTest supplies the database that the shell connects to.
class MainWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        // The database is set up first because the shell's opener below connects to it.
        DbTest::SetUp();
        // The stored toolbar option and the loaded settings outlive a test, so they are cleared
        // here and again in TearDown. A value of 1 left behind would show the toolbar where the
        // first-start test expects it hidden.
        QSettings().remove(QStringLiteral("Options/ShowMyToolBar"));
        settings::setAppSettings({});
        m_shell = std::make_unique<appshell::AppShell>();
        // The opener is called when the shell needs a connection, not here. A test can therefore
        // replace it before the start, or after a disconnect, to act out a database that cannot be
        // reached.
        m_shell->setOpener([this] { return database().connect(); });
        m_main = std::make_unique<frm_Main>();
        m_splash = std::make_unique<shell::frmSplash>();
        // Notes which printer the dialog was opened on and gives the prepared answer, so no system
        // dialog comes up. The answer starts as std::nullopt, which counts as cancelled until a
        // test sets it.
        shell::setPrinterSetupDialog([this](const QString& current, QWidget*) {
            m_dialogOpenedOn << current;
            return m_printerAnswer;
        });
    }

    void TearDown() override
    {
        // The registry is one for the process. A key left in it would enable its command in later
        // tests, such as the one that expects mnuAreaInfo to be disabled.
        for (const QString& key : std::as_const(m_registered))
            ui::ScreenRegistry::instance().remove(key);
        // The hook captures this fixture, so it must be gone before the fixture is. An empty
        // function also brings the system's own dialog back.
        shell::setPrinterSetupDialog({});
        // The windows go before the shell they were started with, the reverse of the order in
        // which SetUp made them.
        m_main.reset();
        m_splash.reset();
        m_shell.reset();
        QSettings().remove(QStringLiteral("Options/ShowMyToolBar"));
        settings::setAppSettings({});
        DbTest::TearDown();
    }

    // The factory runs later, each time the screen is opened, so it holds its own copy of the key.
    // The key is also noted for removal in TearDown.
    void registerFake(const QString& key)
    {
        ui::ScreenRegistry::instance().add(key, [key] { return fakeScreen(key); });
        m_registered << key;
    }

    // Returns as soon as the first dialog is up and does not wait for a login: true means the
    // start went through, while the main window is still hidden. What happens later, such as a
    // cancelled dialog, is told through the callback that raises m_endRuns.
    bool start(const QString& folder = QString())
    {
        return shell::startApplication(*m_shell, *m_main, *m_splash, folder, [this] { ++m_endRuns; });
    }

    // The window the start shows (first start or login).
    QWidget* topDialog(const char* name)
    {
        // The start's dialogs are looked up among the application's top-level windows. Hidden ones
        // are passed over, because a dialog that was closed may still exist for a while; null
        // means that none of that name is showing.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1StringView(name) && w->isVisible())
                return w;
        }
        return nullptr;
    }

    // Starts, sets the administrator password and logs in as the administrator.
    void startAndLogIn()
    {
        // The test database has no administrator password yet, so the start opens the password
        // window first, and confirming that one brings up the login window. An ASSERT in here
        // leaves this helper, not the test that called it.
        ASSERT_TRUE(start());
        QWidget* first = topDialog("frm_SetAdminPassword");
        ASSERT_NE(first, nullptr);
        fillAndClick(first, {{"txtLoginName", QStringLiteral("Admin")},
                             {"txtPassword", QStringLiteral("secret")},
                             {"txtConfirmPassword", QStringLiteral("secret")}});
        QWidget* login = topDialog("frm_Login");
        ASSERT_NE(login, nullptr);
        fillAndClick(login, {{"txtUserName", QStringLiteral("Admin")}, {"txtPassword", QStringLiteral("secret")}});
        ASSERT_TRUE(m_main->isVisible());
    }

    // Writes a login in its stored form: login name and type padded to 50 and scrambled, the
    // password as a hash. The employee row goes in first because the login refers to it. One code
    // serves as both employee code and login id, so after addLogin(50, ...) and a login the
    // current employee code is 50.
    void addLogin(int code, const QString& name, const QString& password)
    {
        db().exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"), {code, name});
        db().exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, Password, LoginType)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {code, appshell::scramblePad(name, 50), code, appshell::hashPassword(password),
                   appshell::scramblePad(QStringLiteral("User"), 50)});
    }

    int openCount() const
    {
        // A closed subwindow can stay in the list, hidden, until its deferred deletion has run, so
        // hidden ones are not counted. With two windows listed and one of them closed the result
        // is 1. Minimised windows still count as open.
        int n = 0;
        for (QMdiSubWindow* sub : m_main->mdiArea()->subWindowList())
            n += sub->isHidden() ? 0 : 1;
        return n;
    }

    // Takes the message boxes in place of the screen: it keeps their kind, title and text in order
    // and answers questions as told beforehand.
    ScriptedMessages m_messages;
    std::unique_ptr<appshell::AppShell> m_shell;
    std::unique_ptr<frm_Main> m_main;
    std::unique_ptr<shell::frmSplash> m_splash;
    // Keys added to the registry by this test, which TearDown removes. A test that adds a screen
    // without registerFake must append its key here itself.
    QStringList m_registered;
    // How often the end of the run was asked for. Being a count, it lets a test go on after one
    // exit and check the next.
    int m_endRuns = 0;
    QStringList m_dialogOpenedOn;                  // the printer each set-up dialog opened on
    std::optional<QString> m_printerAnswer;        // what the dialog answers: a printer, or cancelled
};

// A one-page report whose text can be found in the printed file.
std::unique_ptr<report::Report> noticeReport(const QString& text)
{
    // One text column and a single row, so the detail band prints once with the given text. The
    // caller owns the report.
    report::DesignBuilder b(QStringLiteral("test_Notice"));
    b.columns({{QStringLiteral("Line"), report::ValueKind::Text}});
    b.detail().height(20).text(QRectF(0, 0, 300, 14), b.field(QStringLiteral("Line")));
    auto notice = std::make_unique<report::Report>(b.build());
    notice->setDataSource(db::RecordSet::fromRows({"Line"}, {{text}}));
    return notice;
}

// Goes through the refusals in the order a user could meet them. The same dialog pointer is used
// again after a refusal, so the test also relies on a refused password or login leaving its window
// open.
TEST_P(MainWindowTest, FirstStartSetsThePasswordThenLogsIn)
{
    ASSERT_TRUE(start());
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_TRUE(db::hasProcessConnection());
    EXPECT_EQ(ui::childWindowArea(), m_main->mdiArea()) << "windows that screens open go there";
    QWidget* first = topDialog("frm_SetAdminPassword");
    ASSERT_NE(first, nullptr);

    // Confirmation differs: nothing saved.
    fillAndClick(first, {{"txtPassword", QStringLiteral("secret")}, {"txtConfirmPassword", QStringLiteral("other")}});
    EXPECT_TRUE(m_messages.shown(QStringLiteral("The password and its confirmation are not the same.")));
    EXPECT_TRUE(m_shell->needsAdministratorPassword());
    // Only the confirmation is typed again; the password field still holds "secret" from the first
    // attempt, so the two now match.
    fillAndClick(first, {{"txtConfirmPassword", QStringLiteral("secret")}});
    EXPECT_FALSE(m_shell->needsAdministratorPassword());

    QWidget* login = topDialog("frm_Login");
    ASSERT_NE(login, nullptr);
    fillAndClick(login, {{"txtUserName", QStringLiteral("Admin")}, {"txtPassword", QStringLiteral("wrong")}});
    EXPECT_EQ(m_messages.lastText(), appshell::kLoginRefused);
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), 0);
    // An unknown name gets the same words as a wrong password, so the message does not tell which
    // of the two was wrong.
    fillAndClick(login, {{"txtUserName", QStringLiteral("Nobody")}, {"txtPassword", QStringLiteral("secret")}});
    EXPECT_EQ(m_messages.lastText(), appshell::kLoginRefused);

    // The login name is accepted in lower case as well, so its letter case does not matter.
    fillAndClick(login, {{"txtUserName", QStringLiteral("admin")}, {"txtPassword", QStringLiteral("secret")}});
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_GT(m_shell->GetCurrentEmployeeCode(), 0);
    EXPECT_EQ(m_endRuns, 0);

    // First activation: settings loaded, caption and status bar set.
    EXPECT_EQ(settings::appSettings().gCash, 110001);
    EXPECT_EQ(settings::appSettings().gWorkDate, QDate::currentDate());
    // The spacing is compared exactly, including the two blanks after "Server :". The server text
    // is taken from the connection in use, so the check holds whichever database the test runs on.
    EXPECT_EQ(m_main->windowTitle(), shell::kProductName + " < Version : " + shell::versionText()
                                         + " > - < Server :  " + database().settings().serverText() + " > - < "
                                         + shell::kMakerContact + " >");
    EXPECT_EQ(m_main->statusPanel(1)->text(), shell::kMakerCredit);
    // The date is written in English whatever the language of the machine, with day and month
    // names in full and the day in two digits, so the third of a month reads 03.
    EXPECT_EQ(m_main->statusPanel(2)->text(),
              QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd, dd MMMM, yyyy")));
    // With no stored option the toolbar stays hidden. isVisibleTo looks at the toolbar's own state
    // relative to the main window.
    EXPECT_FALSE(m_main->toolbar()->isVisibleTo(m_main.get()));
}

TEST_P(MainWindowTest, CancellingTheFirstStartEndsTheRun)
{
    // The start has already returned true when the user cancels, so the end of the run arrives
    // through the callback and not as a return value.
    ASSERT_TRUE(start());
    child<QPushButton>(topDialog("frm_SetAdminPassword"), "cmdCancel")->click();
    EXPECT_EQ(m_endRuns, 1);
    EXPECT_FALSE(m_main->isVisible());
}

TEST_P(MainWindowTest, UnreachableDatabaseEndsTheStart)
{
    // Replaces the fixture's opener before the start, so the first attempt to connect throws. Here
    // the start itself returns false, after one message box and without a login window.
    m_shell->setOpener([]() -> std::unique_ptr<db::Connection> { throw db::DbError(QStringLiteral("refused")); });
    EXPECT_FALSE(start());
    ASSERT_EQ(m_messages.boxes().size(), 1);
    // The leading blank, the spelling and the full stop are part of the text compared. The message
    // for a failed log-off lacks the blank and the full stop, so the two must not be merged
    // without changing both tests.
    EXPECT_EQ(m_messages.lastText(), " Connection Cann't Established with the DB Server.");
    EXPECT_EQ(m_messages.boxes().last().title, "Orvex");
    EXPECT_EQ(topDialog("frm_Login"), nullptr);
    EXPECT_FALSE(m_main->isVisible());
}

// No start or login is needed here: the menu, the shortcut menu and the toolbar exist once the
// main window has been constructed.
TEST_P(MainWindowTest, MenuIsBuiltFromTheTable)
{
    int items = 0;
    for (const common::MenuEntry& e : common::menuTable()) {
        SCOPED_TRACE(e.key);
        QAction* action = m_main->menuAction(e.keyText());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), e.keyText());
        EXPECT_EQ(action->isSeparator(), e.isSeparator());
        // The caption is compared for real entries only; a separator is checked by its key and its
        // kind.
        if (!e.isSeparator()) {
            EXPECT_EQ(action->text(), e.captionText());
        }
        EXPECT_EQ(action->font().bold(), e.bold);
        // Both sides are compared as key sequences read in Qt's portable form, so the platform's
        // own spelling of the keys plays no part. An entry without a shortcut gives an empty
        // sequence, which equals that of an action with none.
        EXPECT_EQ(action->shortcut(), QKeySequence(e.shortcutText(), QKeySequence::PortableText));
        ++items;
    }
    // Separators are counted too, because the counter is raised outside the check above. Adding or
    // removing a table entry means changing this number.
    EXPECT_EQ(items, 153);
    EXPECT_EQ(m_main->smartMenu()->objectName(), "SmartMenu");
    EXPECT_EQ(m_main->smartMenu()->actions().size(), 11);
    // The toolbar key TestDetail belongs to the sales return, as its tip says and as the variant
    // test below confirms, so the key must not be judged by its name.
    EXPECT_EQ(m_main->toolbarAction(QStringLiteral("TestDetail"))->toolTip(), "Sale Return Invoice ( Shift+F6 )");
    EXPECT_EQ(m_main->toolbar()->actions().size(), 12);
}

TEST_P(MainWindowTest, ScreensOpenOnceAndUnregisteredCommandsStayDisabled)
{
    // Just these two screens are registered, so the checks below can tell commands that have a
    // screen from those that do not.
    registerFake(QStringLiteral("frm_RegionInfo"));
    registerFake(QStringLiteral("frm_CashPaymentVoucher"));
    startAndLogIn();
    // Works out the enabled states from the screens registered now, so that the checks below do
    // not read older ones.
    m_main->updateCommandStates();

    EXPECT_TRUE(m_main->menuAction(QStringLiteral("mnuRegionInfo"))->isEnabled());
    EXPECT_FALSE(m_main->menuAction(QStringLiteral("mnuAreaInfo"))->isEnabled());
    EXPECT_FALSE(m_main->menuAction(QStringLiteral("mnuRptGroupStockSummary"))->isEnabled());
    EXPECT_FALSE(m_main->menuAction(QStringLiteral("mnuWinPwdChange"))->isEnabled());
    EXPECT_FALSE(m_main->menuAction(QStringLiteral("mnuSaleInvoice"))->isEnabled());  // no variant built
    EXPECT_FALSE(m_main->toolbarAction(QStringLiteral("Sale"))->isEnabled());
    // Logging off needs no registered screen, so its entry stays enabled.
    EXPECT_TRUE(m_main->menuAction(QStringLiteral("mnuGeneral_Logoff"))->isEnabled());
    EXPECT_TRUE(m_main->toolbarAction(QStringLiteral("CPV"))->isEnabled());
    EXPECT_FALSE(m_main->toolbarAction(QStringLiteral("CRV"))->isEnabled());

    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));
    QWidget* region = m_main->openedScreen(QStringLiteral("frm_RegionInfo"));
    ASSERT_NE(region, nullptr);
    m_main->runToolbarCommand(QStringLiteral("CPV"));
    EXPECT_EQ(openCount(), 2);
    EXPECT_EQ(m_main->mdiArea()->activeSubWindow()->widget()->objectName(), "frm_CashPaymentVoucher");

    // Again: the same window comes to the front.
    m_main->menuAction(QStringLiteral("mnuRegionInfo"))->trigger();
    EXPECT_EQ(openCount(), 2);
    // Comparing the widget itself, not its name, shows that the existing window was brought
    // forward and not replaced by a second one of the same kind.
    EXPECT_EQ(m_main->mdiArea()->activeSubWindow()->widget(), region);

    // Keys of no screen, of no item, or in another letter case do nothing.
    for (const char* key : {"mnuAreaInfo", "mnuregioninfo", "nothing", "mnu_General", "mnuGeneralline0"})
        m_main->runMenuCommand(QString::fromLatin1(key));
    m_main->runToolbarCommand(QStringLiteral("Unknown"));
    EXPECT_EQ(openCount(), 2);
    // An unknown key is passed over silently: no window and no message box.
    EXPECT_TRUE(m_messages.boxes().isEmpty());

    // Closed, it opens anew.
    m_main->mdiArea()->activeSubWindow()->close();
    // Closing a subwindow only queues its deletion. Delivering that event by hand makes the screen
    // really gone, so the next command has to make a new one; the count goes from 2 to 1 and back
    // to 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));
    EXPECT_EQ(openCount(), 2);
}

TEST_P(MainWindowTest, SettingsChooseTheVariantScreen)
{
    // The variants are registered up front, so in a case that expects no window the reason is the
    // setting and not one of these screens being absent.
    for (const char* key : {"frm_SalesInvoice", "frm_SalesInvoice2", "frm_SalesInvoice3", "frm_SalesInvoice4",
                            "frm_SalesReturn", "frm_SalesReturn2", "frm_SalesReturn3", "frm_SalesReturn4",
                            "frm_PurchaseInvoice", "frm_PurchaseInvoice2", "frm_PurchaseInvoice3",
                            "frm_PurchaseReturn", "frm_PurchaseReturn2", "frm_ItemsInfo", "frm_ItemsInfo2",
                            "frm_AccOpening", "frm_AccountsOpening"})
        registerFake(QString::fromLatin1(key));
    startAndLogIn();

    // One row of the table: run the command after changing the settings, then look for the screen.
    struct Case {
        const char* command;   // menu key, or toolbar key when it starts with '@'
        // Changes a copy of the current settings, which is then put in force for the command.
        std::function<void(S&)> set;
        const char* screen;    // nullptr: no screen opens
    };
    // Values out of range are not treated alike. Sale setting 4 or -1 opens no invoice, yet 9
    // still opens the plain sales return. Returns read the same setting as their invoices:
    // purchase setting 2 opens the third invoice screen but no return. The opening balance looks
    // for exactly "Style-2"; "style-2", "Style-1" and an empty text lead to frm_AccountsOpening.
    const Case cases[] = {
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 0; }, "frm_SalesInvoice"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 1; }, "frm_SalesInvoice2"},
        {"@Sale", [](S& s) { s.gDefaultSaleVoucher = 2; }, "frm_SalesInvoice3"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 3; }, "frm_SalesInvoice4"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 4; }, nullptr},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = -1; }, nullptr},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 0; }, "frm_SalesReturn"},
        {"@TestDetail", [](S& s) { s.gDefaultSaleVoucher = 1; }, "frm_SalesReturn2"},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 2; }, "frm_SalesReturn3"},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 3; }, "frm_SalesReturn4"},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 9; }, "frm_SalesReturn"},
        {"@Purchaseinvoice", [](S& s) { s.gDefaultPurchaseVoucher = 0; }, "frm_PurchaseInvoice"},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 1; }, "frm_PurchaseInvoice2"},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 2; }, "frm_PurchaseInvoice3"},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 3; }, nullptr},
        {"mnuPurchaseReturn", [](S& s) { s.gDefaultPurchaseVoucher = 0; }, "frm_PurchaseReturn"},
        {"mnuPurchaseReturn", [](S& s) { s.gDefaultPurchaseVoucher = 1; }, "frm_PurchaseReturn2"},
        {"mnuPurchaseReturn", [](S& s) { s.gDefaultPurchaseVoucher = 2; }, nullptr},
        {"mnuItemsInfo", [](S& s) { s.gDefaultItemForm = 0; }, "frm_ItemsInfo"},
        {"@ItemsInfo", [](S& s) { s.gDefaultItemForm = 1; }, "frm_ItemsInfo2"},
        {"mnuItemsInfo", [](S& s) { s.gDefaultItemForm = 2; }, nullptr},
        {"mnuAccOpeningBal", [](S& s) { s.gDefaultOpeiningPrintStyle = QStringLiteral("Style-2"); }, "frm_AccOpening"},
        {"mnuAccOpeningBal", [](S& s) { s.gDefaultOpeiningPrintStyle = QStringLiteral("Style-1"); },
         "frm_AccountsOpening"},
        {"mnuAccOpeningBal", [](S& s) { s.gDefaultOpeiningPrintStyle = QStringLiteral("style-2"); },
         "frm_AccountsOpening"},
        {"mnuAccOpeningBal", [](S& s) { s.gDefaultOpeiningPrintStyle.clear(); }, "frm_AccountsOpening"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Windows of the case before are closed and really deleted, so the count starts at 0 and
        // openedScreen cannot find an older screen.
        m_main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Starts from the settings left by the case before, so earlier changes stay in force. A
        // new case must therefore set the field its command depends on and not count on a default.
        S s = settings::appSettings();
        c.set(s);
        settings::setAppSettings(s);
        const QString command = QString::fromLatin1(c.command);
        // The marker is cut off before the call: "@Sale" runs the toolbar key "Sale", while
        // "mnuSaleInvoice" goes to the menu as it is.
        if (command.startsWith(u'@'))
            m_main->runToolbarCommand(command.mid(1));
        else
            m_main->runMenuCommand(command);
        if (c.screen) {
            EXPECT_EQ(openCount(), 1);
            EXPECT_NE(m_main->openedScreen(QString::fromLatin1(c.screen)), nullptr);
        } else {
            EXPECT_EQ(openCount(), 0);
        }
    }
    EXPECT_TRUE(m_messages.boxes().isEmpty());
}

TEST_P(MainWindowTest, ShortcutsRunTheirCommandsOnlyAfterTheLogin)
{
    registerFake(QStringLiteral("frm_SalesInvoice3"));
    registerFake(QStringLiteral("frm_rpt_CustomersList"));
    ASSERT_TRUE(start());
    QWidget* first = topDialog("frm_SetAdminPassword");
    // Qt matches a shortcut against the active window, so the password window is made active
    // before the keys are sent.
    QApplication::setActiveWindow(first);
    QTest::keyClick(first, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // Called directly the command does nothing either, so it is the command that waits for the
    // login and not just the hidden menu.
    m_main->runMenuCommand(QStringLiteral("mnuRptCustomerlist"));
    EXPECT_EQ(openCount(), 0);

    fillAndClick(first, {{"txtPassword", QStringLiteral("pw")}, {"txtConfirmPassword", QStringLiteral("pw")}});
    fillAndClick(topDialog("frm_Login"), {{"txtUserName", QStringLiteral("Admin")}, {"txtPassword", QStringLiteral("pw")}});
    ASSERT_TRUE(m_main->isVisible());
    QApplication::setActiveWindow(m_main.get());
    // The window's shortcuts respond only while it is active, and activation may take a moment
    // after the request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));

    // Set after the login, because logging in loads the settings from the database and would
    // overwrite an earlier change. With the value 2, F6 must open the third invoice screen.
    S s = settings::appSettings();
    s.gDefaultSaleVoucher = 2;
    settings::setAppSettings(s);
    QTest::keyClick(m_main.get(), Qt::Key_F6);
    EXPECT_NE(m_main->openedScreen(QStringLiteral("frm_SalesInvoice3")), nullptr);
    QTest::keyClick(m_main.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(m_main->openedScreen(QStringLiteral("frm_rpt_CustomersList")), nullptr);
    EXPECT_EQ(openCount(), 2);
}

TEST_P(MainWindowTest, FailingScreenIsReportedAndTheWindowGoesOn)
{
    // The screen's factory itself throws, as a screen does whose data cannot be read while it is
    // being made.
    ui::ScreenRegistry::instance().add(QStringLiteral("frm_AreaInfo"),
                                       []() -> QWidget* { throw db::DbError(QStringLiteral("no such table: Area")); });
    m_registered << QStringLiteral("frm_AreaInfo");
    registerFake(QStringLiteral("frm_RegionInfo"));
    startAndLogIn();

    m_main->runMenuCommand(QStringLiteral("mnuAreaInfo"));
    ASSERT_EQ(m_messages.boxes().size(), 1);
    // The error's own text reaches the user unchanged, and no empty subwindow stays behind. The
    // next command shows that the failure did not disable the window.
    EXPECT_EQ(m_messages.lastText(), "no such table: Area");
    EXPECT_EQ(openCount(), 0);
    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));
    EXPECT_EQ(openCount(), 1);
}

// The printer chosen in printer set-up is the one every print goes to:
// printing at once and Print in the report viewer. Cancelling keeps it.
TEST_P(MainWindowTest, PrinterSetupChoosesThePrinterOfEveryPrint)
{
    // Stands in for the printers: asked() lists the printer names requested and opened() the files
    // printed to, both in order, so entry 0 is the first print and entry 1 the second.
    test::PaperPrinters paper;
    startAndLogIn();
    // Installs the opener that showInViewer uses. It holds for the whole process and is taken back
    // at the end of this test, since TearDown does not do it.
    shell::installReportViewer();

    m_printerAnswer = QStringLiteral("Office Laser");
    m_main->runMenuCommand(QStringLiteral("mnuSysDefaultPrinter"));
    m_printerAnswer = std::nullopt;   // cancelled: the choice stays
    m_main->runToolbarCommand(QStringLiteral("DP"));
    // The first dialog opened with no printer chosen, the second on the one chosen in the first.
    // The menu entry and the toolbar button thus share one choice.
    EXPECT_EQ(m_dialogOpenedOn, (QStringList{QString(), QStringLiteral("Office Laser")}));
    EXPECT_TRUE(m_messages.boxes().isEmpty());

    // The immediate print shows no dialog: it has to ask for the chosen printer by itself, exactly
    // once so far.
    EXPECT_EQ(noticeReport(QStringLiteral("Printed at once"))->printOut(), QString());
    ASSERT_EQ(paper.asked(), QStringList{QStringLiteral("Office Laser")});
    EXPECT_TRUE(pdfText(paper.opened().at(0)).contains(QStringLiteral("Printed at once")));

    report::showInViewer(noticeReport(QStringLiteral("Printed from the viewer")));
    const QList<QMdiSubWindow*> windows = m_main->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    auto* viewer = qobject_cast<shell::frm_ReportViewer*>(windows.at(0)->widget());
    ASSERT_NE(viewer, nullptr);
    QString dialogPrinter;
    // Takes the place of the viewer's print dialog. It notes the file the printer is set to and
    // returns true to go on printing, which lets the test check that the dialog was handed the
    // chosen printer and not another.
    viewer->CRViewer()->setPrintDialog([&](QPrinter& printer, int, QWidget*) {
        dialogPrinter = printer.outputFileName();
        return true;
    });
    QTest::mouseClick(child<QAbstractButton>(viewer, "cmd_Print"), Qt::LeftButton);
    ASSERT_EQ(paper.asked().size(), 2);
    EXPECT_EQ(paper.asked().at(1), QStringLiteral("Office Laser"));
    EXPECT_EQ(dialogPrinter, paper.opened().at(1)) << "the dialog opens on the chosen printer";
    EXPECT_TRUE(pdfText(paper.opened().at(1)).contains(QStringLiteral("Printed from the viewer")));

    // Another choice holds for the prints after it.
    m_printerAnswer = QStringLiteral("Back Office");
    // The choice is read at the time of printing, so a report made after the change goes to the
    // new printer.
    m_main->runToolbarCommand(QStringLiteral("DP"));
    noticeReport(QStringLiteral("Third"))->printOut();
    EXPECT_EQ(paper.asked().last(), QStringLiteral("Back Office"));
    EXPECT_TRUE(m_messages.boxes().isEmpty()) << m_messages.lastText().toStdString();
    // Removes the process-wide viewer opener installed above, so that later tests start without
    // it.
    report::setReportViewerOpener({});
}

// Only a printer can be the default printer. The system's dialog, opened by
// the menu entry's key, offers no file; a choice that is still no printer
// (a file, or nothing where no printer is installed) is refused with a word
// and the printer chosen before stays.
TEST_P(MainWindowTest, PrinterSetupRefusesAFileAsTheDefaultPrinter)
{
    const QString refused = QStringLiteral("A file cannot be the default printer. Only an installed printer can.");
    test::PaperPrinters paper;
    startAndLogIn();
    m_printerAnswer = QStringLiteral("Office Laser");
    m_main->runMenuCommand(QStringLiteral("mnuSysDefaultPrinter"));
    // An answer that is present but names no printer is not the same as std::nullopt: the latter
    // means cancelled and is passed over in silence, this one is refused with a message.
    m_printerAnswer = QString();   // a file
    m_main->runToolbarCommand(QStringLiteral("DP"));
    ASSERT_EQ(m_messages.lastText(), refused);
    EXPECT_EQ(m_messages.boxes().last().title, QStringLiteral("Printer Setup"));
    EXPECT_EQ(report::chosenPrinterName(), QStringLiteral("Office Laser"));

    // The system's own dialog, on a print server with one printer installed,
    // confirmed by Enter: it offers that printer and no file.
    PrintServerStandIn server({QStringLiteral("ShopLaser")});
    ASSERT_TRUE(server.isListening());
    // An empty hook brings the system's print dialog back in place of the fixture's prepared
    // answers.
    shell::setPrinterSetupDialog({});
    m_messages.clear();
    QStringList offered;
    // The two flags tell failures apart: seen says that the dialog came up, listed that its
    // printer list was found, so an empty list is not mistaken for a missing one.
    bool seen = false;
    bool listed = false;
    QTimer poll;
    poll.setInterval(20);
    // The key that opens the dialog does not return until the dialog closes, so the timer does the
    // work from inside the dialog's own event loop. It may fire before the dialog is up or again
    // while it is closing; the check lets it act just once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
            listed = true;
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
        }
        // Enter confirms the dialog with the printer it offers, which closes it and lets the
        // waiting key click below return.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    });
    poll.start();
    // Ctrl+Alt+P is the shortcut of the printer set-up entry. When this returns, the dialog has
    // been answered and closed.
    QTest::keyClick(m_main->windowHandle(), Qt::Key_P, Qt::AltModifier | Qt::ControlModifier);
    poll.stop();
    ASSERT_TRUE(seen) << "the dialog opened";
    ASSERT_TRUE(listed) << "the dialog's printer list";
    ASSERT_FALSE(offered.isEmpty()) << "the installed printer is offered";
    for (const QString& printer : std::as_const(offered))
        EXPECT_FALSE(printer.contains(QStringLiteral("File"))) << printer.toStdString();
    EXPECT_EQ(offered, QStringList{QStringLiteral("ShopLaser")});
    // The server's printer replaces "Office Laser", which was still in force after the refusal.
    EXPECT_EQ(report::chosenPrinterName(), QStringLiteral("ShopLaser"));
    EXPECT_TRUE(m_messages.boxes().isEmpty()) << m_messages.lastText().toStdString();
}

// An answer is prepared before each question, because the question is put and answered within the
// call that follows. Closing the window and the menu's exit command are two ways out with slightly
// different wording.
TEST_P(MainWindowTest, ExitQuestionAnsweredBothWays)
{
    registerFake(QStringLiteral("frm_RegionInfo"));
    startAndLogIn();
    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));

    // Closing the main window: the screens close first, then the question.
    m_messages.answer(false);
    // close() returns false when the window refuses, which is what No leads to. The screens were
    // closed before the question came, so none is left open although the program goes on.
    EXPECT_FALSE(m_main->close());
    EXPECT_EQ(m_messages.lastText(), "Are You Sure You Want To Exit.....");
    EXPECT_EQ(m_messages.boxes().last().title, "Exit Confirmation");
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(openCount(), 0);
    EXPECT_EQ(m_endRuns, 0);

    m_messages.answer(false);
    m_main->runMenuCommand(QStringLiteral("mnu_General_ShutDown"));
    // This text has a small "to" where the one for closing the window has "To"; each is compared
    // as it stands.
    EXPECT_EQ(m_messages.lastText(), "Are You Sure You Want to Exit.....");
    EXPECT_EQ(m_endRuns, 0);

    m_messages.answer(true);
    m_main->runMenuCommand(QStringLiteral("mnu_General_ShutDown"));
    EXPECT_EQ(m_endRuns, 1);

    m_messages.answer(true);
    EXPECT_TRUE(m_main->close());
    // The callback merely counts, so after the first exit the window could still be closed, which
    // makes two.
    EXPECT_EQ(m_endRuns, 2);
}

TEST_P(MainWindowTest, LogOffAndLogInAgain)
{
    registerFake(QStringLiteral("frm_RegionInfo"));
    startAndLogIn();
    const int admin = m_shell->GetCurrentEmployeeCode();
    addLogin(50, QStringLiteral("Clerk"), QStringLiteral("clerk-pw"));
    // Changed in the database behind the program's back. Finding 2 in the loaded settings later
    // shows that the new login read them again.
    db().exec(QStringLiteral("UPDATE AppConfig SET DefaultSaleVoucher = 2"));
    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));
    const QString caption = m_main->windowTitle();

    // A wrong password first, then the clerk.
    whenModalShown([](QWidget* login) {
        EXPECT_EQ(login->objectName(), "frm_Login");
        fillAndClick(login, {{"txtUserName", QStringLiteral("Clerk")}, {"txtPassword", QStringLiteral("bad")}});
        // A refused login leaves the window open, with the user name still filled in, so the next
        // attempt gives only the password.
        EXPECT_TRUE(login->isVisible());
        fillAndClick(login, {{"txtPassword", QStringLiteral("clerk-pw")}});
    });
    // Does not return until the login window has closed; the steps queued above run within this
    // call.
    m_main->runMenuCommand(QStringLiteral("mnuGeneral_Logoff"));
    EXPECT_EQ(m_messages.lastText(), appshell::kLoginRefused);
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), 50);
    EXPECT_NE(m_shell->GetCurrentEmployeeCode(), admin);
    EXPECT_EQ(m_main->windowTitle(), caption);
    EXPECT_EQ(settings::appSettings().gDefaultSaleVoucher, 2);  // reloaded
    EXPECT_EQ(openCount(), 0);                                   // the previous login's screens are closed
    EXPECT_EQ(m_endRuns, 0);

    // Closing the login window without a login ends the run, with no question.
    whenModalShown([](QWidget* login) { child<QPushButton>(login, "cmdCancel")->click(); });
    m_main->runMenuCommand(QStringLiteral("mnuGeneral_Logoff"));
    // Giving up the login ends the run once. The employee code stays that of the clerk, since no
    // new login replaced it.
    EXPECT_EQ(m_endRuns, 1);
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), 50);
}

TEST_P(MainWindowTest, LogOffWithoutTheDatabaseKeepsTheUser)
{
    registerFake(QStringLiteral("frm_RegionInfo"));
    startAndLogIn();
    const int user = m_shell->GetCurrentEmployeeCode();
    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));
    // The open connection is dropped and the opener made to fail, so logging off cannot reach the
    // database by either way.
    m_shell->disconnect();
    m_shell->setOpener([]() -> std::unique_ptr<db::Connection> { throw db::DbError(QStringLiteral("gone")); });

    // No steps are queued for a login window because none may open. The user and the open screen
    // are still there afterwards, so the failed connection stops the log-off before it closes
    // anything.
    m_main->runMenuCommand(QStringLiteral("mnuGeneral_Logoff"));
    EXPECT_EQ(m_messages.lastText(), "Connection Cann't Established with the DB Server");
    EXPECT_EQ(m_shell->GetCurrentEmployeeCode(), user);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(m_endRuns, 0);
}

TEST_P(MainWindowTest, WindowCommandsArrangeTheScreens)
{
    for (const char* key : {"frm_RegionInfo", "frm_AreaInfo", "frm_RackInfo"})
        registerFake(QString::fromLatin1(key));
    startAndLogIn();
    // A fixed size gives the three windows enough room. The viewport is measured afterwards, since
    // the menu and frame take part of it.
    m_main->resize(900, 700);
    for (const char* key : {"mnuRegionInfo", "mnuAreaInfo", "mnuRacksInfo"})
        m_main->runMenuCommand(QString::fromLatin1(key));
    // The commands place the windows in the order they were created, so the list is asked for in
    // that order to match index and position.
    const QList<QMdiSubWindow*> subs = m_main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 3);
    const int width = m_main->mdiArea()->viewport()->width();
    const int height = m_main->mdiArea()->viewport()->height();

    m_main->runMenuCommand(QStringLiteral("mnuwinhorizontal"));
    // Whole-number division sets the height. With a viewport 650 high each window gets 216, at 0,
    // 216 and 432, and the last 2 pixels stay free.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(subs[i]->geometry(), QRect(0, i * (height / 3), width, height / 3));
    }
    m_main->runMenuCommand(QStringLiteral("mnuwinvertical"));
    // The same across the width: a viewport 898 wide gives 299 for each window, at 0, 299 and 598,
    // all of full height.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(subs[i]->geometry(), QRect(i * (width / 3), 0, width / 3, height));
    }
    m_main->runMenuCommand(QStringLiteral("mnwincascade"));
    // A cascade shifts each window right and down; one pair is compared across and the next pair
    // downwards.
    EXPECT_LT(subs[0]->pos().x(), subs[1]->pos().x());
    EXPECT_LT(subs[1]->pos().y(), subs[2]->pos().y());

    // Minimised windows line up from the left along the bottom edge, so the second begins where
    // the first ends. Qt's bottom() is the last row inside the rectangle, hence height - 1: a
    // viewport 650 high gives 649.
    subs[0]->showMinimized();
    subs[1]->showMinimized();
    m_main->runMenuCommand(QStringLiteral("mnuwinArrange"));
    EXPECT_EQ(subs[0]->pos().x(), 0);
    EXPECT_EQ(subs[1]->pos().x(), subs[0]->width());
    EXPECT_EQ(subs[0]->geometry().bottom(), height - 1);
    EXPECT_EQ(subs[1]->geometry().bottom(), height - 1);
}

// A keyboard clerk minimises a screen through its window menu, Alt+Minus,
// then arranges the icons from the Window menu, all by keys to the window.
TEST_P(MainWindowTest, AltMinusOpensTheActiveScreensWindowMenu)
{
    for (const char* key : {"frm_CustomerInfo", "frm_SupplierInfo"})
        registerFake(QString::fromLatin1(key));
    startAndLogIn();
    m_main->resize(900, 700);
    QApplication::setActiveWindow(m_main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    QWindow* window = m_main->windowHandle();
    // Ctrl+R opens the customer screen and Ctrl+P the supplier screen. The supplier comes last and
    // is therefore the active one, on which Alt+Minus must work.
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(openCount(), 2);
    QMdiSubWindow* supplier = m_main->mdiArea()->activeSubWindow();
    ASSERT_TRUE(supplier && supplier->widget());
    ASSERT_EQ(supplier->widget()->objectName(), QStringLiteral("frm_SupplierInfo"));

    QTest::keyClick(window, Qt::Key_Minus, Qt::AltModifier);
    auto* windowMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(windowMenu, nullptr) << "Alt+Minus opened no menu";
    // The menu must be the subwindow's own system menu, not another that happens to be open.
    EXPECT_EQ(windowMenu, supplier->systemMenu());
    // Moves down until Minimize is highlighted, so the test does not depend on how many entries
    // come before it. Ten steps are the limit, so a missing entry ends in a failed check and not
    // in an endless loop. The keys go to the main window, and Qt passes them on to the open menu.
    for (int i = 0; i < 10 && !(windowMenu->activeAction() && windowMenu->activeAction()->text() == u"Mi&nimize"); ++i)
        QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(supplier->isMinimized());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Window > Arrange Icons: Alt into the bar, Left round to Window, Down.
    QApplication::setActiveWindow(m_main.get());
    QTest::keyClick(window, Qt::Key_Alt);
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Makes sure the Left key really landed on the Window menu before its entries are searched.
    ASSERT_EQ(menu->title(), QStringLiteral("Window"));
    for (int i = 0; i < 10 && !(menu->activeAction() && menu->activeAction()->text() == u"Arrange Icons"); ++i)
        QTest::keyClick(window, Qt::Key_Down);
    // Without the move the icon might already lie in the right place, and the check would pass
    // even if the command did nothing.
    supplier->move(300, 40);   // away from its place in the row
    QTest::keyClick(window, Qt::Key_Return);
    const int height = m_main->mdiArea()->viewport()->height();
    EXPECT_EQ(supplier->pos().x(), 0);
    EXPECT_EQ(supplier->geometry().bottom(), height - 1);
}

TEST_P(MainWindowTest, LogOffStopsWhileAScreenHoldsAnEntry)
{
    // Registered by hand because this screen needs its own close behaviour, so its key has to be
    // noted for TearDown below.
    ui::ScreenRegistry::instance().add(QStringLiteral("frm_RegionInfo"), [] {
        // A screen that refuses to close, as one with an unsaved entry does.
        struct Busy : QWidget {
            // Ignoring the event makes close() fail and the window stay. Deleting the main window
            // in TearDown does not ask this handler, so the screen still goes with it.
            void closeEvent(QCloseEvent* e) override { e->ignore(); }
        };
        return new Busy;
    });
    m_registered << QStringLiteral("frm_RegionInfo");
    startAndLogIn();
    m_main->runMenuCommand(QStringLiteral("mnuRegionInfo"));
    m_main->runMenuCommand(QStringLiteral("mnuGeneral_Logoff"));   // no login window: nothing to script
    // The refusal stops the log-off before the login window: the screen is still there, the run
    // goes on and no modal window waits.
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(m_endRuns, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(MainWindowTest, ChangePasswordWindow)
{
    startAndLogIn();
    whenModalShown([](QWidget* form) {
        EXPECT_EQ(form->objectName(), "frm_ChangePassword");
        // The wrong old password leaves the form open with the new one still filled in, so the
        // second attempt corrects the old password alone.
        fillAndClick(form, {{"txtOldPassword", QStringLiteral("wrong")},
                            {"txtNewPassword", QStringLiteral("n3w")},
                            {"txtConfirmPassword", QStringLiteral("n3w")}});
        fillAndClick(form, {{"txtOldPassword", QStringLiteral("secret")}});
    });
    m_main->runMenuCommand(QStringLiteral("mnuSecurityChangePassword"));
    // Looks through the boxes shown so far, because the success message has come after this one
    // and lastText gives the latest.
    EXPECT_TRUE(m_messages.shown(QStringLiteral("The old password is not correct.")));
    EXPECT_EQ(m_messages.lastText(), "Password Changed Successfully");
    // Asks the database itself, so the new password has been stored and not just accepted by the
    // form.
    EXPECT_TRUE(appshell::authenticate(db(), QStringLiteral("Admin"), QStringLiteral("n3w")));
}

TEST_P(MainWindowTest, UsersAndGroupsWindowsListTheLogins)
{
    startAndLogIn();
    addLogin(50, QStringLiteral("Clerk"), QStringLiteral("pw"));
    whenModalShown([](QWidget* form) {
        EXPECT_EQ(form->objectName(), "frm_Users");
        auto* grid = child<QTableWidget>(form, "Grid");
        // Two rows: the administrator from the first start and the clerk added above. Columns 1
        // and 2 both read "Clerk" because addLogin gives the employee and the login the same name.
        // The login name appears in clear although it is stored scrambled.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 1)->text(), "Admin");
        EXPECT_EQ(grid->item(1, 1)->text(), "Clerk");
        EXPECT_EQ(grid->item(1, 2)->text(), "Clerk");
        // The stored password hash carries the name of its algorithm, so finding "argon" in a cell
        // would mean that the hash is on display.
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_FALSE(grid->item(1, c)->text().contains(QStringLiteral("argon")));
        // The menu command waits for the window, so the steps have to close it or the test would
        // hang.
        child<QPushButton>(form, "cmd_Close")->click();
    });
    m_main->runMenuCommand(QStringLiteral("mnuSecurityLoginInfo"));
    whenModalShown([](QWidget* form) {
        EXPECT_EQ(form->objectName(), "frm_Groups");
        auto* grid = child<QTableWidget>(form, "Grid");
        const auto& seeded = settings::seededLoginTypes();
        EXPECT_EQ(grid->rowCount(), seeded.size());
        // Bounded by both sizes, so a wrong number of rows is reported by the check above without
        // reading past the end of either list.
        for (int r = 0; r < grid->rowCount() && r < seeded.size(); ++r) {
            EXPECT_EQ(grid->item(r, 0)->text(), QString::number(seeded[r].id));
            EXPECT_EQ(grid->item(r, 1)->text(), seeded[r].name);
        }
        child<QPushButton>(form, "cmd_Close")->click();
    });
    m_main->runMenuCommand(QStringLiteral("mnuSecurityGroupsManagement"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The logins and their types are the administrator's: a login of a type
// without rights on them is refused, and no window opens.
TEST_P(MainWindowTest, UsersAndGroupsWindowsOpenOnlyWithTheirRights)
{
    startAndLogIn();
    addLogin(50, QStringLiteral("Clerk"), QStringLiteral("clerk-pw"));
    // Queued before the log-off command, which opens the login window modally. The clerk's login
    // type is "User", which has no rights on the two windows.
    whenModalShown([](QWidget* login) {
        fillAndClick(login, {{"txtUserName", QStringLiteral("Clerk")}, {"txtPassword", QStringLiteral("clerk-pw")}});
    });
    m_main->runMenuCommand(QStringLiteral("mnuGeneral_Logoff"));
    ASSERT_EQ(m_shell->GetCurrentEmployeeCode(), 50);
    for (const char* command : {"mnuSecurityLoginInfo", "mnuSecurityGroupsManagement"}) {
        SCOPED_TRACE(command);
        m_messages.clear();
        // The timer's function shares the flag, so the flag lives as long as either of them needs
        // it.
        auto opened = std::make_shared<bool>(false);
        // whenModalShown does not fit here, as it fails when no window opens. This one closes a
        // window that should not be there, since it would otherwise block the command, and records
        // that it came.
        QTimer::singleShot(0, [opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                *opened = true;
                modal->close();
            }
        });
        m_main->runMenuCommand(QString::fromLatin1(command));
        // With no modal window no event loop has run yet, so the timer is given its turn here,
        // before the flag is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_messages.lastText(), settings::administrationRefusalText());
        EXPECT_FALSE(*opened);
    }
}

// A database that cannot be read is reported in the error box; no window
// opens and the program goes on.
TEST_P(MainWindowTest, UsersAndGroupsWindowsReportADatabaseFailure)
{
    startAndLogIn();
    // Each command with the table it lists. Dropping the table makes the reading fail while the
    // connection itself stays good.
    const struct {
        const char* command;
        const char* table;
    } cases[] = {
        {"mnuSecurityLoginInfo", "LoginInfo"},
        {"mnuSecurityGroupsManagement", "LoginTypes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Dropped only after the login, which needs these tables. The second case runs with the
        // first table already gone.
        db().exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(c.table)));
        m_messages.clear();
        // Should a window open after all, it is closed and counted.
        auto opened = std::make_shared<bool>(false);
        QTimer::singleShot(0, [opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                *opened = true;
                modal->close();
            }
        });
        m_main->runMenuCommand(QString::fromLatin1(c.command));
        QCoreApplication::processEvents();
        EXPECT_FALSE(*opened);
        // Exactly one box: the failure is reported once, as an error and not as the refusal for
        // missing rights.
        ASSERT_EQ(m_messages.boxes().size(), 1);
        EXPECT_EQ(m_messages.boxes().first().kind, ScriptedMessages::Kind::Critical);
        EXPECT_EQ(m_messages.boxes().first().title, QStringLiteral("Error occured"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(m_endRuns, 0);
        EXPECT_TRUE(m_main->isVisible());
    }
}

TEST_P(MainWindowTest, BackgroundPictureOnlyWhenReadable)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("main.jpg"));
    // One state of the picture file and whether the main window should then show a picture.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool picture;
    };
    // The order matters, as the cases share one file: it is missing at first, then a real picture,
    // then overwritten with plain text. The last case also shows that a picture loaded earlier is
    // taken away again.
    const Case cases[] = {
        {"no file", [] {}, false},
        {"a picture",
         [file] {
             QImage image(64, 48, QImage::Format_RGB32);
             image.fill(Qt::darkCyan);
             ASSERT_TRUE(image.save(file, "JPG"));
         },
         true},
        {"not a picture",
         [file] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("this is not a JPEG file");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Calls the loading step directly with the folder, without a start or a login, and repeats
        // it on the same window.
        m_main->load(folder.path());
        EXPECT_EQ(m_main->mdiArea()->property("hasPicture").toBool(), c.picture);
    }
    // A missing or unreadable picture counts as no picture and is not reported to the user.
    EXPECT_TRUE(m_messages.boxes().isEmpty());
}

TEST_P(MainWindowTest, ToolbarOptionScreen)
{
    // Registers the shell's real screens in place of fakes, as this test works with their fields.
    // Their keys are listed by hand so that TearDown removes them.
    shell::registerShellScreens(ui::ScreenRegistry::instance());
    m_registered << QStringLiteral("frm_About") << QStringLiteral("frm_RegistryConfigration")
                 << QStringLiteral("frm_BackUpDB") << QStringLiteral("frm_RestoreDB");
    // Stored before the login, because the toolbar's state is taken from this option when the
    // window is first shown.
    QSettings().setValue(QStringLiteral("Options/ShowMyToolBar"), QStringLiteral("1"));
    startAndLogIn();
    EXPECT_TRUE(m_main->toolbar()->isVisible());

    m_main->runMenuCommand(QStringLiteral("mnuShowToolBar"));
    QWidget* option = m_main->openedScreen(QStringLiteral("frm_RegistryConfigration"));
    ASSERT_NE(option, nullptr);
    auto* box = child<QCheckBox>(option, "Chk_ShowMainToolBar");
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    // Saving takes effect in three places: the toolbar disappears at once, the stored option
    // becomes "0" and the loaded settings hold 0.
    child<QPushButton>(option, "cmd_Transfer")->click();
    EXPECT_EQ(m_messages.lastText(), "Registry Configurations Saved Successfully");
    EXPECT_FALSE(m_main->toolbar()->isVisible());
    EXPECT_EQ(QSettings().value(QStringLiteral("Options/ShowMyToolBar")).toString(), "0");
    EXPECT_EQ(settings::appSettings().gShowMyToolBar, 0);
    // The option screen closes itself after saving. Its queued deletion is delivered by hand, so
    // that looking it up afterwards finds nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_main->openedScreen(QStringLiteral("frm_RegistryConfigration")), nullptr);

    // The About box shows the company as loaded.
    db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'Corner Shop', LetterHeadFooter = 'Main Road'"));
    // The About box shows the loaded settings and not the database, so the change above is loaded
    // before the box is opened.
    settings::loadAppSettings(db());
    m_main->runMenuCommand(QStringLiteral("mnuUtil_frmAbout"));
    QWidget* about = m_main->openedScreen(QStringLiteral("frm_About"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Orvex");
    EXPECT_EQ(child<QLabel>(about, "lbl_COMPANY")->text(), "Corner Shop");
    EXPECT_EQ(child<QLabel>(about, "lbl_COMPANYFooter")->text(), "Main Road");
    EXPECT_EQ(child<QLabel>(about, "lblVersion")->text(), "Version " + shell::versionText());
}

// The caption is built again whenever the settings are loaded again (a save
// on the configuration or company screen, a restore), but not before the
// first login has shown the window.
TEST_P(MainWindowTest, CaptionRedrawnWhenTheSettingsReload)
{
    // Loading before the login must leave the title as the plain product name.
    settings::loadAppSettings(db());
    EXPECT_EQ(m_main->windowTitle(), shell::kProductName) << "no caption before the window is shown";

    startAndLogIn();
    const QString caption = m_main->captionText();
    ASSERT_EQ(m_main->windowTitle(), caption);
    EXPECT_TRUE(caption.startsWith(shell::kProductName + QStringLiteral(" < Version : ") + shell::versionText()));
    EXPECT_TRUE(caption.contains(QStringLiteral(" > - < Server :  ") + m_shell->GetServerText()));

    // The title is blanked so that the caption can only come back by being built again on the
    // reload; otherwise the old text would pass the check.
    m_main->setWindowTitle(QString());
    settings::loadAppSettings(db());
    EXPECT_EQ(m_main->windowTitle(), caption);
}

TEST_P(MainWindowTest, InformationBox)
{
    startAndLogIn();
    m_main->runMenuCommand(QStringLiteral("mnuWinNew"));
    ASSERT_EQ(m_messages.boxes().size(), 1);
    // The box's text is a single string with CR LF between its lines. Seven are expected, and the
    // blanks around them count: the second line is one blank, not empty.
    const QStringList lines = m_messages.lastText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.at(0), shell::kProductName);
    EXPECT_EQ(lines.at(1), " ");
    EXPECT_EQ(lines.at(2), " Product Version : " + shell::versionText() + " ");
    // Only the label is compared, so the check does not depend on how the date is written.
    EXPECT_TRUE(lines.at(4).startsWith(" Current Date : "));
    EXPECT_EQ(m_messages.boxes().last().title, "Orvex");
}

// TEST_P bodies are patterns that run once their suite has been instantiated, so the fixture is
// named here, after its last test.
ORVEX_DB_TEST(MainWindowTest);

} // namespace
} // namespace orvex::test
