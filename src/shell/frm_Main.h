#pragma once

#include "platform/ui/DesktopPictures.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QToolBar;

namespace orvex::shell {

class LockKeyPanels;

// The main window: the MDI frame in which every screen opens as a sub-window
// (one instance per screen), with the menu SmartMenu, the toolbar Toolbar1,
// the status bar sbStatusBar and the background picture main.jpg.
class frm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_Main(QWidget* parent = nullptr);
    ~frm_Main() override;

    // The main window of the process, nullptr when none exists.
    static frm_Main* instance();

    QMdiArea* mdiArea() const { return m_mdi; }
    QMenuBar* smartMenu() const { return m_menu; }
    QToolBar* toolbar() const { return m_toolbar; }
    QAction* menuAction(const QString& key) const { return m_menuActions.value(key); }
    QAction* toolbarAction(const QString& key) const { return m_toolbarActions.value(key); }
    QLabel* statusPanel(int number) const;   // 1 to 7
    // The picture list img_Desktop from which screens take their backgrounds.
    static const ui::PictureList& imgDesktop() { return ui::desktopPictures(); }
    // Panels 4 to 7, the lock keys.
    LockKeyPanels* lockKeyPanels() const { return m_lockKeys; }

    // The load step: takes the shell's connection, fills the status bar and
    // shows main.jpg from `appFolder` when it is a readable picture.
    void load(const QString& appFolder);

    // The menu's item-clicked event: runs the command of the key (exact
    // match); a key no item has does nothing.
    void runMenuCommand(const QString& key);
    // The toolbar's button-clicked event; failures are reported in a box.
    void runToolbarCommand(const QString& key);

    // Opens the screen registered under the key, or brings it to the front
    // when it is open. nullptr when none is registered or it failed.
    QWidget* openScreen(const QString& screenKey);
    // The open screen of the key, or nullptr.
    QWidget* openedScreen(const QString& screenKey) const;
    // Closes every open screen but `keep`; false when one refused to close
    // (an entry in progress).
    bool closeOtherScreens(QWidget* keep);

    // Enables the commands that can run now: shell commands, and screen
    // commands whose screen is registered (by the current settings).
    void updateCommandStates();

    // The caption: product, version, server and the maker's contact.
    QString captionText() const;

    // How the run ends (log off without a new login, Shut Down). Quits the
    // application unless replaced (tests).
    void setEndRun(std::function<void()> endRun) { m_endRun = std::move(endRun); }

    // Shows or hides Toolbar1 by the toolbar option (1 shows it).
    void applyToolbarOption();

    // Shows the shell's login window modal; closing it without a login ends
    // the run. Then the settings are loaded again. Log off and a restore end
    // with it.
    void logInAgain();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void firstActivation();
    void logOff();
    void shutDown();
    void showInformation();
    void showShellForm(QDialog* form, bool cascadeAfter);
    void endRun();
    void refreshClock();
    bool closeAllScreens();

    QMdiArea* m_mdi;
    QMenuBar* m_menu;
    QToolBar* m_toolbar;
    QList<QLabel*> m_panels;
    LockKeyPanels* m_lockKeys = nullptr;
    QHash<QString, QAction*> m_menuActions;
    QHash<QString, QAction*> m_toolbarActions;
    QHash<QString, QPointer<QMdiSubWindow>> m_screens;
    QPixmap m_background;
    bool m_activated = false;
    std::function<void()> m_endRun;
};

} // namespace orvex::shell
