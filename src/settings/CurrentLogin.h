#pragma once

#include <QString>

#include <optional>

namespace orvex::settings {

// Who is signed in on this workstation. The shell sets it after a successful
// login (and again after log off and a new login) and clears it when the
// login window is cancelled; the rights checks read the employee code from it.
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
