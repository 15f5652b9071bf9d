#pragma once

#include <QString>

#include <optional>

namespace orvex::settings {

// Who is signed in on this workstation; the rights checks read the employee
// code from it. While the application shell has a signed-in user, that user
// counts (the shell may also set the details here after each login);
// otherwise what was set here (tests, scripted runs).
struct CurrentLogin {
    qint64 employeeCode = 0;
    qint64 loginTypeId = 0;
    QString loginName;
    // The login's rights string as stored (scrambled) when it signed in; the
    // checks read the rights from the database on every call instead, so a
    // change made by the administrator counts at once.
    QString rightsString;
};

void setCurrentLogin(const CurrentLogin& login);
void clearCurrentLogin();
// Nothing while no one is signed in: every rights check then answers "NOTHING".
std::optional<CurrentLogin> currentLogin();

} // namespace orvex::settings
