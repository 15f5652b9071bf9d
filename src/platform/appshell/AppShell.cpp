/*
 * Keeps the one database connection and the logged-in user, and builds the windows that work on
 * them. IsConnected() opens the connection on first use and publishes it as the process
 * connection; it has to succeed before a login or password change can. The windows get callbacks
 * into the shell, which test the connection again when the user submits, and pass the work to the
 * functions in Logins. Each window deletes itself on closing, while its callback refers to the
 * shell, so the shell must outlive the windows.
 */
#include "AppShell.h"

#include "PasswordForms.h"
#include "StoredConnection.h"
#include "frm_Login.h"
#include "frm_ShellList.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/FormHelpers.h"

#include <QDialog>
#include <QWidget>

namespace orvex::appshell {

namespace {

AppShell* g_instance = nullptr;

} // namespace

// Loads the stored settings but opens nothing; the first IsConnected() does that. The newest shell
// becomes the instance.
AppShell::AppShell(QObject* parent) : QObject(parent), m_settings(loadConnectionSettings())
{
    g_instance = this;
}

// The instance is cleared only if it is still this shell, so destroying an older one does not hide
// a newer one.
AppShell::~AppShell()
{
    disconnect();
    if (g_instance == this)
        g_instance = nullptr;
}

AppShell* AppShell::instance() { return g_instance; }

// The process connection is only a borrowed pointer, so it is cleared before the object behind it
// is destroyed. The address test leaves a process connection set by someone else alone. Calling
// this twice does no harm.
void AppShell::disconnect()
{
    if (m_connection && db::hasProcessConnection() && &db::processConnection() == m_connection.get())
        db::setProcessConnection(nullptr);
    m_connection.reset();
}

// A custom opener takes over completely: neither the password prompt nor the preparer runs after
// it. Otherwise the connection is prepared before it is returned, and if preparing throws it is
// destroyed here and never reaches the screens.
std::unique_ptr<db::Connection> AppShell::openConnection()
{
    if (m_opener)
        return m_opener();
    std::unique_ptr<db::Connection> connection;
    try {
        connection = db::Connection::open(m_settings);
    } catch (const db::DbError&) {
        // The prompt is tried only for PostgreSQL, with no password in the settings and a prompt
        // installed. In other cases, and when the user cancels, the bare throw passes on the
        // original error with its reason.
        if (m_settings.backend != db::Backend::Postgres || !m_settings.password.isEmpty() || !m_passwordPrompt)
            throw;
        const std::optional<QString> password = m_passwordPrompt(m_settings.serverText());
        if (!password)
            throw;
        // The password goes into a copy, so m_settings stays without it and a later reopening can
        // ask again. A wrong password throws from the second open() and is not asked for a second
        // time.
        db::ConnectionSettings withPassword = m_settings;
        withPassword.password = *password;
        connection = db::Connection::open(withPassword);
    }
    if (m_prepare)
        m_prepare(*connection);
    return connection;
}

// The first successful call opens and publishes the connection; later calls only probe it with a
// small query. If opening fails, m_connection stays empty and the next call tries again. If a
// probe fails, the object is kept, and disconnect() is what lets a new one be opened.
bool AppShell::IsConnected()
{
    try {
        if (!m_connection) {
            m_connection = openConnection();
            db::setProcessConnection(m_connection.get());
        } else {
            m_connection->scalar(QStringLiteral("SELECT 1"));
        }
        m_lastError.clear();
        return true;
    } catch (const std::exception& error) {
        m_lastError = QString::fromUtf8(error.what());
        return false;
    }
}

QString AppShell::GetServerText() const
{
    return m_connection ? m_connection->settings().serverText() : m_settings.serverText();
}

// The namespace is spelled out because this member hides the free function of the same name.
bool AppShell::needsAdministratorPassword()
{
    return m_connection && appshell::needsAdministratorPassword(*m_connection);
}

QDialog* AppShell::GetAdministratorPasswordForm(QWidget* parent)
{
    auto* form = new frm_SetAdminPassword(
        [this](const QString& name, const QString& password) {
            return m_connection && setAdministratorPassword(*m_connection, name, password);
        },
        parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

// m_user is replaced only after a successful check, so a refused attempt leaves the current user
// as it was.
bool AppShell::logIn(const QString& loginName, const QString& password)
{
    if (!m_connection)
        return false;
    std::optional<LoginUser> user = authenticate(*m_connection, loginName, password);
    if (!user)
        return false;
    m_user = std::move(user);
    return true;
}

// The re-login flag is copied when the window is made, so a later SetReLogin() does not change how
// this window ends. A re-login has the main window as parent; at start there is none.
QDialog* AppShell::GetLoginForm()
{
    m_loginCancelled = false;
    const bool relogin = m_relogin;
    auto* form = new frm_Login(
        m_appTitle, GetServerText(),
        [this](const QString& name, const QString& password) { return logIn(name, password); },
        relogin ? m_mainForm.data() : nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The flags are reset and the main window is shown before loggedIn() is emitted, so its
    // receivers find both settled. Clearing m_relogin makes the next login window an ordinary one
    // unless SetReLogin() is called again.
    connect(form, &QDialog::accepted, this, [this, relogin] {
        m_loginCancelled = false;
        m_relogin = false;
        if (!relogin && m_mainForm)
            m_mainForm->showMaximized();
        emit loggedIn();
    });
    connect(form, &QDialog::rejected, this, [this] { m_loginCancelled = true; });
    return form;
}

QDialog* AppShell::GetChangePasswordForm()
{
    auto* form = new frm_ChangePassword(
        [this](const QString& oldPassword, const QString& newPassword, const QString& confirmation) {
            // The employee is taken from m_user on submitting, not on opening the window. With no
            // connection or no user the answer is WrongPassword.
            if (!m_connection || !m_user)
                return PasswordChange::WrongPassword;
            return changePassword(*m_connection, m_user->employeeCode, oldPassword, newPassword, confirmation);
        },
        m_mainForm);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

QDialog* AppShell::GetUsersForm()
{
    std::vector<QStringList> rows;
    // The left join keeps a login whose employee row is missing; its name column is then empty.
    // LoginName and LoginType are stored scrambled and must be decoded and trimmed, while the
    // other columns are shown as they are.
    const bool read = ui::guarded([this, &rows] {
        if (!m_connection)
            return;
        const db::RecordSet rs = m_connection->query(QStringLiteral(
            "SELECT l.EmployeeCode, l.LoginName, e.EmployeeName, l.LoginType, l.Discontinue"
            " FROM LoginInfo l LEFT JOIN Employees e ON e.EmployeeCode = l.EmployeeCode ORDER BY l.EmployeeCode"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows.push_back({rs.value(r, 0).toString(), decodeStoredText(rs.value(r, 1).toString()).trimmed(),
                            rs.value(r, 2).toString(), decodeStoredText(rs.value(r, 3).toString()).trimmed(),
                            rs.value(r, 4).toInt() != 0 ? QStringLiteral("Discontinued") : QStringLiteral("Active")});
        }
    });
    if (!read)
        return nullptr;
    auto* form = new frm_ShellList(QStringLiteral("frm_Users"), QStringLiteral("Users Management"),
                                   {QStringLiteral("Emp. Code"), QStringLiteral("Login Name"),
                                    QStringLiteral("Emp. Name"), QStringLiteral("Login Type"),
                                    QStringLiteral("Status")},
                                   rows, m_mainForm);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

QDialog* AppShell::GetGroupsForm()
{
    std::vector<QStringList> rows;
    // As in the users list, the rows are read before the window is made, so a failed read leaves
    // no half-built window behind.
    const bool read = ui::guarded([this, &rows] {
        if (!m_connection)
            return;
        const db::RecordSet rs =
            m_connection->query(QStringLiteral("SELECT LoginTypeID, TypeName FROM LoginTypes ORDER BY LoginTypeID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            rows.push_back({rs.value(r, 0).toString(), decodeStoredText(rs.value(r, 1).toString()).trimmed()});
    });
    if (!read)
        return nullptr;
    auto* form = new frm_ShellList(QStringLiteral("frm_Groups"), QStringLiteral("Group Management"),
                                   {QStringLiteral("Group No."), QStringLiteral("Group Name")}, rows, m_mainForm);
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

} // namespace orvex::appshell
