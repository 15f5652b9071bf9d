#pragma once

#include "Logins.h"

#include "platform/db/ConnectionSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
#include <QMenuBar>
class QWidget;

namespace orvex::db {
class Connection;
}

namespace orvex::appshell {

// The application shell: owns the database connection, runs the sign-in
// (login window, first administrator password, log off and new login),
// changes passwords, shows the users and groups, and knows who is logged in.
// One per process (gShell); the connection it opens is also the process
// connection that the screens use.
class AppShell : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<std::unique_ptr<db::Connection>()>;

    explicit AppShell(QObject* parent = nullptr);
    ~AppShell() override;

    // The shell of the process, nullptr when none exists.
    static AppShell* instance();

    void SetAppTitle(const QString& title) { m_appTitle = title; }
    QString appTitle() const { return m_appTitle; }
    void SetAppPath(const QString& path) { m_appPath = path; }
    QString appPath() const { return m_appPath; }
    void SetMainForm(QWidget* mainForm) { m_mainForm = mainForm; }
    void SetSplashForm(QWidget* splash) { m_splash = splash; }
    void SetStartFlag(bool start) { m_start = start; }
    void SetMenuControl(QMenuBar* menu) { m_menu = menu; }
    QMenuBar* menuControl() const { return m_menu; }

    // How the connection is opened: by default from the stored connection
    // settings, the database then prepared (migrated, seeded) by `prepare`.
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void setDatabasePreparer(std::function<void(db::Connection&)> prepare) { m_prepare = std::move(prepare); }
    void setConnectionSettings(const db::ConnectionSettings& settings) { m_settings = settings; }
    // Asked for the PostgreSQL password when the server refuses the
    // connection without one (no ~/.pgpass entry); nothing = cancelled. The
    // password is used for the connection only and never kept.
    using PasswordPrompt = std::function<std::optional<QString>(const QString& serverText)>;
    void setPasswordPrompt(PasswordPrompt prompt) { m_passwordPrompt = std::move(prompt); }

    // Opens the connection when it is not open yet; true when the database
    // answers. The reason of a failure is in lastError().
    bool IsConnected();
    QString lastError() const { return m_lastError; }
    // The open connection, or nullptr before one could be opened.
    db::Connection* GetConnection() const { return m_connection.get(); }
    QString GetServerText() const;

    // True until the first login of a new database has a password.
    bool needsAdministratorPassword();
    // The first-start window that sets the administrator's password.
    QDialog* GetAdministratorPasswordForm(QWidget* parent = nullptr);

    // A new login window. Accepting it logs the user in; at start (no new
    // login asked) the shell then shows the main window maximized.
    QDialog* GetLoginForm();
    void SetReLogin(bool relogin) { m_relogin = relogin; }
    // True when the last login window closed without a login.
    bool IsLoginCancelled() const { return m_loginCancelled; }

    QDialog* GetChangePasswordForm();
    // The users and groups lists. When the database cannot be read the error
    // is shown in the generic error box and there is no window (nullptr).
    QDialog* GetUsersForm();
    QDialog* GetGroupsForm();

    // The logged-in employee's code, 0 when nobody is logged in.
    int GetCurrentEmployeeCode() const { return m_user ? m_user->employeeCode : 0; }
    const std::optional<LoginUser>& currentUser() const { return m_user; }
    // Logs in without a window (tests, scripted starts). False when refused.
    bool logIn(const QString& loginName, const QString& password);
    // Forgets who is logged in: after a restore the employee code may belong
    // to someone else, or to no one.
    void logOut() { m_user.reset(); }

    // Closes the connection (the process connection is cleared first).
    void disconnect();

signals:
    void loggedIn();

private:
    std::unique_ptr<db::Connection> openConnection();

    QString m_appTitle;
    QString m_appPath;
    QPointer<QWidget> m_mainForm;
    QPointer<QWidget> m_splash;
    QPointer<QMenuBar> m_menu;
    bool m_start = false;
    bool m_relogin = false;
    bool m_loginCancelled = false;
    db::ConnectionSettings m_settings;
    Opener m_opener;
    std::function<void(db::Connection&)> m_prepare;
    PasswordPrompt m_passwordPrompt;
    std::unique_ptr<db::Connection> m_connection;
    QString m_lastError;
    std::optional<LoginUser> m_user;
};

// The shell of the process.
inline AppShell* gShell() { return AppShell::instance(); }

} // namespace orvex::appshell
