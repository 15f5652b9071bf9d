#include "CurrentLogin.h"

#include "platform/appshell/AppShell.h"

namespace orvex::settings {

namespace {

// Touched on the user-interface thread only.
std::optional<CurrentLogin>& holder()
{
    static std::optional<CurrentLogin> login;
    return login;
}

} // namespace

void setCurrentLogin(const CurrentLogin& login) { holder() = login; }

void clearCurrentLogin() { holder().reset(); }

std::optional<CurrentLogin> currentLogin()
{
    // The shell's signed-in user is the authority while the program runs.
    if (const appshell::AppShell* shell = appshell::gShell(); shell && shell->currentUser()) {
        const appshell::LoginUser& user = *shell->currentUser();
        if (!holder() || holder()->employeeCode != user.employeeCode) {
            CurrentLogin login;
            login.employeeCode = user.employeeCode;
            login.loginName = user.loginName;
            return login;
        }
    }
    return holder();
}

} // namespace orvex::settings
