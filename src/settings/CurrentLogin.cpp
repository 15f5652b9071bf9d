#include "CurrentLogin.h"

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

std::optional<CurrentLogin> currentLogin() { return holder(); }

} // namespace orvex::settings
