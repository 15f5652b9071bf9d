#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::appshell {

// The sign-in rules over the logins table: who may log in, the first
// administrator password of a new database, changes of password. No widgets.

struct LoginUser {
    int employeeCode = 0;
    QString loginName;
    QString loginType;
};

// How login names and types are read from their stored form: unscramble()
// unless another decoder is set (tests).
using StoredTextDecoder = std::function<QString(const QString&)>;
void setStoredTextDecoder(StoredTextDecoder decoder);
QString decodeStoredText(const QString& stored);

// True while no login has a password: the first start of a new database,
// which asks for the administrator's password before anyone can log in.
bool needsAdministratorPassword(db::Connection& connection);

// Gives the administrator login its first password (creating the employee
// and the login when the database has none). Refused (returns false) once any
// login has a password, so it cannot be used to take over an account.
bool setAdministratorPassword(db::Connection& connection, const QString& loginName, const QString& password);

// The login whose name (any letter case) and password match and which is not
// discontinued; nothing otherwise, without saying which part was wrong.
std::optional<LoginUser> authenticate(db::Connection& connection, const QString& loginName,
                                      const QString& password);

enum class PasswordChange { Changed, WrongPassword, Mismatch, Empty };

// Changes the password of the logged-in employee after checking the old one.
PasswordChange changePassword(db::Connection& connection, int employeeCode, const QString& oldPassword,
                              const QString& newPassword, const QString& confirmation);

} // namespace orvex::appshell
