/*
 * Sets up the MDI frame and routes the commands of the program through it. Menu items call
 * runMenuCommand directly, and toolbar buttons reach it through runToolbarCommand; a command is
 * then either handled here or turned into a screen key for openScreen. Sub-windows are remembered
 * by screen key in m_screens, which lets a second request reuse an open one. The constructor
 * builds the widgets, load fills the status bar and background, and the first show after that
 * reads the settings the caption and toolbar depend on. Logging off and closing the window both
 * require the open screens to close first.
 */
#include "frm_Main.h"

#include "platform/ui/ScreenOpener.h"

#include "AppInfo.h"
#include "LockKeyPanels.h"
#include "MainMenu.h"
#include "common/MenuTable.h"
#include "PrinterSetup.h"
#include "ScreenVariants.h"
#include "TempFiles.h"
#include "ToolbarTable.h"
#include "WindowArrangement.h"

#include "platform/appshell/AppShell.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/MainStatus.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFont.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "settings/AppSettingsSignals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace orvex::shell {

namespace {

// Set by the constructor and cleared by the destructor of the same window, so instance() can
// return nullptr before, between and after main windows.
frm_Main* g_mainWindow = nullptr;

constexpr int kCommandTimeoutSeconds = 500;

const QString kNoConnection = QStringLiteral("Connection Cann't Established with the DB Server");

// The commands the main window runs itself.
bool isShellCommand(const QString& key)
{
    // These keys need no registered screen, so updateCommandStates keeps them enabled. Each one
    // has its own branch in runMenuCommand; a key added here without such a branch would be
    // enabled but fall through to screenKeyFor.
    static const QStringList keys{
        QStringLiteral("mnuGeneral_Logoff"),         QStringLiteral("mnu_General_ShutDown"),
        QStringLiteral("mnwincascade"),              QStringLiteral("mnuwinhorizontal"),
        QStringLiteral("mnuwinvertical"),            QStringLiteral("mnuwinArrange"),
        QStringLiteral("mnuWinNew"),                 QStringLiteral("mnuSecurityChangePassword"),
        QStringLiteral("mnuSecurityGroupsManagement"), QStringLiteral("mnuSecurityLoginInfo"),
        QStringLiteral("mnuSysDefaultPrinter"),
    };
    return keys.contains(key);
}

// The work area; its background picture is scaled to fill it.
class DesktopArea : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

    // A null picture is allowed and selects the plain shaded background.
    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        refresh();
    }

protected:
    // The background is made for one viewport size, so each resize builds it again from m_picture.
    void resizeEvent(QResizeEvent* event) override
    {
        QMdiArea::resizeEvent(event);
        refresh();
    }

private:
    void refresh()
    {
        if (m_picture.isNull()) {
            // The gradient runs from y = 0 to the viewport height, lighter at the top and darker
            // at the bottom.
            QLinearGradient shade(0, 0, 0, viewport()->height());
            shade.setColorAt(0, QColor(0x3b, 0x5f, 0x8a));
            shade.setColorAt(1, QColor(0x16, 0x2b, 0x45));
            setBackground(shade);
            return;
        }
        // Scaling starts from the untouched m_picture, not from the last scaled copy, so repeated
        // resizing loses no quality. The proportions are not kept: a 1600 by 900 picture in an 800
        // by 800 area becomes 800 by 800.
        setBackground(m_picture.scaled(viewport()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    QPixmap m_picture;
};

// The fixed English locale keeps day and month names in English whatever the language of the
// system.
QString englishDate(const QDate& date, const QString& format) { return QLocale(QLocale::English).toString(date, format); }

void setTimeout(appshell::AppShell* shell)
{
    // Does nothing without a shell or while the shell has no connection, so callers need not test
    // for either.
    if (shell && shell->GetConnection())
        shell->GetConnection()->setCommandTimeout(kCommandTimeoutSeconds);
}

} // namespace

frm_Main::frm_Main(QWidget* parent)
    : QMainWindow(parent), m_mdi(new DesktopArea(this)), m_menu(new ui::MenuBar(this)),
      m_toolbar(new QToolBar(QStringLiteral("Main Tool Bar"), this))
{
    // Registered first, so that code called during the rest of the construction can already find
    // the window through instance().
    g_mainWindow = this;
    ui::installKeyFilters();
    // The screens are measured in the program's own font, not the desktop's.
    ui::useScreenFont();
    // Both callbacks capture this window and are held outside it, which is why the destructor has
    // to replace them.
    ui::setScreenOpener({[this](const QString& key) { return openScreen(key); },
                         [this](const QString& key) { runMenuCommand(key); }});
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(kProductName);
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DesktopIcon));
    // The default way to end the run; setEndRun can put another function in its place.
    m_endRun = [] { QCoreApplication::exit(0); };

    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    // Whatever closes gives the keyboard back to the screen that was active
    // before it, never to the next one in the order the screens opened.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // However a screen became active, once it has settled the keyboard is in
    // one of its controls, never on its frame or nowhere.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* activated) {
        // Qt also sends this signal with a null pointer, when no sub-window is active any more.
        if (!activated)
            return;
        // The zero delay lets the activation finish first. The sub-window is the timer's context,
        // so the call is dropped if it is destroyed meanwhile, and the test inside skips a screen
        // that has already lost its place to another.
        QTimer::singleShot(0, activated, [sub = QPointer<QMdiSubWindow>(activated)] {
            if (ui::isCurrentSubWindow(sub) && sub->window()->isActiveWindow())
                ui::focusFirstControl(ui::screenOf(sub));
        });
    });
    ui::setChildWindowArea(m_mdi);
    // Screen messages go to panel 2, the one load fills with the date, so a message replaces the
    // date. The panels are created further down; until then statusPanel returns nullptr and the
    // text is dropped.
    ui::setMainStatusWriter([this](const QString& text) {
        if (QLabel* panel = statusPanel(2))
            panel->setText(text);
    });
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    m_menu->setObjectName(QStringLiteral("SmartMenu"));
    setMenuBar(m_menu);
    // Every Item entry of the menu table must get an action here, because updateCommandStates uses
    // the looked-up pointer directly.
    m_menuActions = buildSmartMenu(m_menu);
    for (const common::MenuEntry& entry : common::menuTable()) {
        if (entry.kind != common::MenuKind::Item)
            continue;
        // The key is copied into the lambda, so each action keeps its own after the loop has moved
        // on.
        const QString key = entry.keyText();
        connect(m_menuActions.value(key), &QAction::triggered, this, [this, key] { runMenuCommand(key); });
    }
    // Refreshing just before a menu opens shows the state of the screen registry and settings at
    // that moment.
    for (QMenu* menu : m_menu->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &frm_Main::updateCommandStates);
    connect(&settings::appSettingsSignals(), &settings::AppSettingsSignals::loaded, this,
            &frm_Main::updateCommandStates);
    // Settings loaded again (after a save, a restore or a new login) redraw
    // the caption once the window has been shown.
    connect(&settings::appSettingsSignals(), &settings::AppSettingsSignals::loaded, this, [this] {
        if (m_activated)
            setWindowTitle(captionText());
    });

    // The active screen's close box by keys, on every screen.
    auto* closeScreen = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeScreen->setObjectName(QStringLiteral("CloseActiveScreen"));
    connect(closeScreen, &QShortcut::activated, this, [this] { ui::closeActiveScreen(m_mdi); });
    // The active screen's window menu (restore, move, size, minimise,
    // maximise, close) by keys, as multi-window programs open it.
    auto* windowMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus), this);
    windowMenu->setObjectName(QStringLiteral("ActiveScreenWindowMenu"));
    connect(windowMenu, &QShortcut::activated, this, [this] { ui::showWindowMenu(m_mdi->activeSubWindow()); });

    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_toolbarActions = buildToolbar(m_toolbar);
    for (auto it = m_toolbarActions.cbegin(); it != m_toolbarActions.cend(); ++it) {
        const QString key = it.key();
        connect(it.value(), &QAction::triggered, this, [this, key] { runToolbarCommand(key); });
    }
    // Stays hidden until firstActivation has loaded the settings and applyToolbarOption decides.
    m_toolbar->hide();

    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("sbStatusBar"));
    status->setSizeGripEnabled(false);
    // Panel names count from 1 and list positions from 0, so Panel1 is m_panels.at(0). The first
    // panel takes the spare width; the other six are permanent widgets at the right, which
    // temporary status messages do not cover.
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMargin(2);
        if (i == 0)
            status->addWidget(panel, 1);
        else
            status->addPermanentWidget(panel);
        m_panels << panel;
    }
    // Takes Panel4 to Panel7, so it can only be created after the loop has made all seven.
    m_lockKeys = new LockKeyPanels(m_panels.at(3), m_panels.at(4), m_panels.at(5), m_panels.at(6), this);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &frm_Main::refreshClock);
    // A lock key changed while another program had the keyboard shows
    // within a second.
    connect(clock, &QTimer::timeout, m_lockKeys, &LockKeyPanels::refresh);
    clock->start(1000);
    // Fills the time at once; the timer's first tick comes a second later.
    refreshClock();
    updateCommandStates();
}

frm_Main::~frm_Main()
{
    // If a newer main window has registered itself, it also owns the callbacks, and destroying
    // this older one must leave them alone.
    if (g_mainWindow == this) {
        g_mainWindow = nullptr;
        ui::setMainStatusWriter({});
        ui::setScreenOpener({});
    }
}

frm_Main* frm_Main::instance() { return g_mainWindow; }

QLabel* frm_Main::statusPanel(int number) const
{
    // Numbers 1 to 7 map to positions 0 to 6; 0 or 8 gives nullptr.
    return number >= 1 && number <= m_panels.size() ? m_panels.at(number - 1) : nullptr;
}

void frm_Main::refreshClock()
{
    // Twelve-hour time: 15:05 shows as 3:05 PM.
    m_panels.at(2)->setText(QLocale(QLocale::English).toString(QTime::currentTime(), QStringLiteral("h:mm AP")));
}

void frm_Main::load(const QString& appFolder)
{
    setTimeout(appshell::gShell());
    m_panels.at(0)->setText(kMakerCredit);
    m_panels.at(1)->setText(englishDate(QDate::currentDate(), QStringLiteral("dddd, dd MMMM, yyyy")));
    // Makes the next show event run firstActivation, even if the window has been shown before.
    m_activated = false;
    QCoreApplication::processEvents();

    // A missing or unreadable picture leaves the plain background.
    QImageReader reader(QDir(appFolder).filePath(QStringLiteral("main.jpg")));
    const QImage picture = reader.canRead() ? reader.read() : QImage();
    m_background = picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
    // The cast is valid because the constructor always creates m_mdi as a DesktopArea.
    static_cast<DesktopArea*>(m_mdi)->setPicture(m_background);
    m_mdi->setProperty("hasPicture", !m_background.isNull());
}

void frm_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can be shown many times; only the first show after load does the start-up work.
    if (!m_activated)
        firstActivation();
}

void frm_Main::firstActivation()
{
    // The settings come first because the toolbar option and the command states below read them.
    // Without a process connection the settings stay as they are.
    if (db::hasProcessConnection())
        ui::guarded([] { settings::loadAppSettings(db::processConnection()); });
    setWindowTitle(captionText());
    applyToolbarOption();
    updateCommandStates();
    QCoreApplication::processEvents();
    // Set last, so a loaded signal arriving during the steps above does not write the caption;
    // that is done here explicitly.
    m_activated = true;
}

void frm_Main::applyToolbarOption() { m_toolbar->setVisible(settings::appSettings().gShowMyToolBar == 1); }

QString frm_Main::captionText() const
{
    const appshell::AppShell* shell = appshell::gShell();
    // Without a shell the server part is simply empty.
    return kProductName + QStringLiteral(" < Version : ") + versionText() + QStringLiteral(" > - < Server :  ")
        + (shell ? shell->GetServerText() : QString()) + QStringLiteral(" > - < ") + kMakerContact
        + QStringLiteral(" >");
}

void frm_Main::updateCommandStates()
{
    const ui::ScreenRegistry& registry = ui::ScreenRegistry::instance();
    // A command that chooses its screen by a setting stays enabled while any
    // of its screens exists: the setting may be reloaded at any time, and its
    // shortcut must work at once. It opens nothing for a screen not built.
    const auto runnable = [&](const QString& key) {
        // A command with an empty list of screens is disabled, since any_of over nothing is false.
        return isShellCommand(key)
            || std::ranges::any_of(common::commandScreens(key), [&](const QString& s) { return registry.has(s); });
    };
    for (const common::MenuEntry& entry : common::menuTable()) {
        if (entry.kind == common::MenuKind::Item)
            m_menuActions.value(entry.keyText())->setEnabled(runnable(entry.keyText()));
    }
    // A button has a key of its own, but its state follows the menu command named by menuKey, so
    // button and menu item agree.
    for (const ToolbarButton& button : toolbarButtons())
        m_toolbarActions.value(QString::fromLatin1(button.key))->setEnabled(runnable(QString::fromLatin1(button.menuKey)));
}

void frm_Main::runMenuCommand(const QString& key)
{
    const common::MenuEntry* entry = common::findMenuEntry(key);
    // Before the first login the window is hidden and runs nothing.
    if (!entry || entry->kind != common::MenuKind::Item || !isVisible())
        return;
    if (key == u"mnuGeneral_Logoff")
        logOff();
    else if (key == u"mnu_General_ShutDown")
        shutDown();
    else if (key == u"mnwincascade")
        m_mdi->cascadeSubWindows();
    else if (key == u"mnuwinhorizontal")
        tileHorizontally(m_mdi);
    else if (key == u"mnuwinvertical")
        tileVertically(m_mdi);
    else if (key == u"mnuwinArrange")
        arrangeIcons(m_mdi);
    else if (key == u"mnuWinNew")
        showInformation();
    else if (key == u"mnuSysDefaultPrinter")
        ShowPrinterSetup(this);
    else if (key == u"mnuSecurityChangePassword" || key == u"mnuSecurityGroupsManagement"
             || key == u"mnuSecurityLoginInfo") {
        appshell::AppShell* shell = appshell::gShell();
        // The three security windows come from the shell, so without one there is nothing to open.
        if (!shell)
            return;
        // Logins and login types are administration: only a login with rights on the key sees them.
        if (key != u"mnuSecurityChangePassword" && !settings::recheckAdministration(db::processConnection(), key))
            return;
        if (key == u"mnuSecurityChangePassword")
            showShellForm(shell->GetChangePasswordForm(), false);
        else if (key == u"mnuSecurityGroupsManagement")
            showShellForm(shell->GetGroupsForm(), true);
        else
            showShellForm(shell->GetUsersForm(), true);
    } else {
        // The same command can lead to different screens depending on the current settings; an
        // empty result means there is none to open.
        const QString screen = screenKeyFor(key, settings::appSettings());
        if (!screen.isEmpty())
            openScreen(screen);
    }
}

void frm_Main::runToolbarCommand(const QString& key)
{
    const char* command = toolbarCommand(key);
    if (!command)
        return;
    // The toolbar slot is called from Qt's event loop, which exceptions must not pass through, so
    // whatever the command throws ends in a message box.
    try {
        runMenuCommand(QString::fromLatin1(command));
    } catch (...) {
        ui::messages().info(QStringLiteral(" Error Found in Main Form Tool Bar Buttons...."),
                            QStringLiteral("Main Tool Bar Error"));
    }
}

QWidget* frm_Main::openedScreen(const QString& screenKey) const
{
    // An entry may outlive its screen: the pointer turns null when the sub-window is deleted, and
    // a hidden sub-window counts as closed.
    const QPointer<QMdiSubWindow> sub = m_screens.value(screenKey);
    return sub && !sub->isHidden() ? ui::screenOf(sub) : nullptr;
}

QWidget* frm_Main::openScreen(const QString& screenKey)
{
    if (const QPointer<QMdiSubWindow> sub = m_screens.value(screenKey); sub && !sub->isHidden() && ui::screenOf(sub)) {
        // A minimised sub-window is restored first, so that its controls are visible when the
        // focus is set.
        if (sub->isMinimized())
            sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        QWidget* screen = ui::screenOf(sub);
        ui::focusFirstControl(screen);
        return screen;
    }
    const ui::ScreenRegistry& registry = ui::ScreenRegistry::instance();
    if (!registry.has(screenKey))
        return nullptr;
    QWidget* screen = nullptr;
    // If creation fails or yields nothing, no sub-window is added and m_screens stays unchanged.
    if (!ui::guarded([&] { screen = registry.create(screenKey); }) || !screen)
        return nullptr;
    QMdiSubWindow* sub = ui::addScreenWindow(m_mdi, screen);
    sub->setObjectName(QStringLiteral("sub_") + screenKey);
    // Replaces any leftover entry of a screen closed earlier under this key.
    m_screens.insert(screenKey, sub);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // A screen whose own first focus went nowhere (or to a control its first
    // activation hides) starts on its first control.
    ui::focusFirstControl(screen);
    // Focus is set a second time once pending events have run; the call is dropped if the screen
    // is destroyed before that.
    QTimer::singleShot(0, screen, [screen] { ui::focusFirstControl(screen); });
    return screen;
}

bool frm_Main::closeOtherScreens(QWidget* keep)
{
    // The list is a copy, so closing windows does not disturb the loop. It stops at the first
    // refusal, and screens closed by then stay closed.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (ui::screenOf(sub) == keep || sub->isHidden())
            continue;
        if (!sub->close())
            return false;
    }
    return true;
}

bool frm_Main::closeAllScreens()
{
    // This call returns no result, so refusal is detected afterwards: a closed window may still be
    // in the list but is hidden, while one that is still showing refused.
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (!sub->isHidden())
            return false;
    }
    return true;
}

void frm_Main::logOff()
{
    appshell::AppShell* shell = appshell::gShell();
    // Tested before anything closes, so a lost connection leaves the open screens untouched.
    if (!shell || !shell->IsConnected()) {
        ui::messages().warning(kNoConnection);
        return;
    }
    // The open screens were opened with the previous login's rights: they
    // close first, and a screen holding an unsaved entry keeps the log off
    // from going on.
    if (!closeAllScreens())
        return;
    logInAgain();
}

void frm_Main::logInAgain()
{
    appshell::AppShell* shell = appshell::gShell();
    if (!shell)
        return;
    // Set before the login form is requested, so the shell already knows that this is a repeated
    // login.
    shell->SetReLogin(true);
    shell->GetLoginForm()->exec();

    setWindowTitle(QString());
    QCoreApplication::processEvents();
    // Built after the login window has closed, so it shows the server the shell names now.
    setWindowTitle(captionText());

    // QCoreApplication::exit only asks the event loop to stop and then returns, so the explicit
    // return is needed to skip the timeout and the settings.
    if (shell->IsLoginCancelled()) {
        endRun();
        return;
    }
    // Applied again because the shell may hold a different connection after the login.
    setTimeout(shell);
    if (db::hasProcessConnection())
        ui::guarded([] { settings::loadAppSettings(db::processConnection()); });
    updateCommandStates();
}

void frm_Main::shutDown()
{
    // No is the default button, so a stray Enter keeps the program running.
    if (!ui::messages().question(QStringLiteral("Are You Sure You Want to Exit....."),
                                 QStringLiteral("Exit Confirmation"), ui::DefaultButton::No))
        return;
    ExitCleanup();
    endRun();
}

void frm_Main::endRun()
{
    // An empty function passed to setEndRun makes ending the run do nothing.
    if (m_endRun)
        m_endRun();
}

void frm_Main::closeEvent(QCloseEvent* event)
{
    // Screens are closed before the question is asked, so an unsaved entry can stop the exit
    // first. Answering No afterwards keeps the main window, but the screens already closed stay
    // closed.
    if (!closeAllScreens()) {
        event->ignore();
        return;
    }
    if (!ui::messages().question(QStringLiteral("Are You Sure You Want To Exit....."),
                                 QStringLiteral("Exit Confirmation"), ui::DefaultButton::No)) {
        event->ignore();
        return;
    }
    ExitCleanup();
    event->accept();
    endRun();
}

void frm_Main::showInformation()
{
    const QString text = QStringList{
        kProductName,
        QStringLiteral(" "),
        QStringLiteral(" Product Version : ") + versionText() + QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" Current Date : ") + englishDate(QDate::currentDate(), QStringLiteral("dddd dd-MMMM-yyyy"))
            + QStringLiteral(" "),
        QStringLiteral(" "),
        kMakerCredit,
    }.join(QStringLiteral("\r\n"));
    ui::messages().info(text, kAppTitle);
}

void frm_Main::showShellForm(QDialog* form, bool cascadeAfter)
{
    // No window: the shell has shown why.
    if (!form)
        return;
    // Runs modal and returns once the form is closed. The form is not deleted here, and the
    // cascade below follows whatever the result was.
    form->exec();
    if (cascadeAfter)
        m_mdi->cascadeSubWindows();
}

} // namespace orvex::shell
