#pragma once

#include "common/TextRules.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// A login type as the employees screen lists it.
struct LoginTypeChoice {
    qint64 id = 0;
    QString name;
};

// Every login type, names unscrambled, in LoginTypeID order.
QList<LoginTypeChoice> loginTypeChoices(db::Connection& connection);

// One employee with the login by which it signs in, as the employees screen
// writes it. Texts are taken as typed; the writes clean them.
struct EmployeeLogin {
    qint64 employeeId = 0;          // 0 for a new employee
    QString code;                   // the code box; a new employee's code is taken at save
    QString name;
    qint64 loginTypeId = 0;         // 0: none chosen
    QString loginTypeName;
    QString loginName;
    // The password typed. On an edit an empty box leaves the stored password
    // as it is (the password is never shown, so the box starts empty).
    QString password;
};

enum class LoginProblem {
    None,
    CodeMissing,        // " Please Enter The Ref. No "
    TypeMissing,        // " Please Enter The Department "
    LoginNameMissing,   // " Please Enter The Login Name"
    LoginNameTaken,     // "Login Name Already Exists"
};

QString loginProblemText(LoginProblem problem);
QString loginProblemTitle();   // "Save Validation"

// The login as the screen shows it: names unscrambled, never the password.
struct ShownLogin {
    QString loginName;
    QString loginTypeName;          // "Administrator" when none is stored
};
std::optional<ShownLogin> loginOfEmployee(db::Connection& connection, qint64 employeeCode);

// The record query of the employees navigator (table Employees, key EmployeeID).
QString employeeRecordQuery();
// The highest employee code plus one; 1 when there is none. It may be one
// the column cannot hold: the writes refuse it (common::codeRefusal).
qint64 nextEmployeeCode(db::Connection& connection);
// "Emp. Code", as the screen and the refusals name the code.
QString employeeCodeCaption();

// The administrator employee (by name, any letter case) can be neither edited
// nor deleted.
bool isAdministratorName(const QString& employeeName);

// The checks that need no database, in the screen's order.
LoginProblem checkEmployeeLogin(const EmployeeLogin& record);

// Saves a new employee with its login in one transaction: the code is taken
// there (highest plus one), the login name checked against every other login
// (any letter case), the password hashed, the rights copied from the login
// type. Returns the problem (nothing written) or None with the new code in
// `code`. Database failures throw DbError and write nothing.
// The first text of the record, as stored, that its column cannot hold
// (common/TextRules); none when all can. The writes below throw
// common::TextRefusedError for it.
std::optional<common::TextRefusal> employeeTextRefusal(const EmployeeLogin& record);

LoginProblem insertEmployeeLogin(db::Connection& connection, const EmployeeLogin& record, qint64* code = nullptr);

// Saves an edited employee and its login in one transaction; the code is
// never changed. The rights are reset to the login type's; the password
// changes only when one was typed. An employee without a login row gets one.
LoginProblem updateEmployeeLogin(db::Connection& connection, const EmployeeLogin& record);

// Deletes the employee and its login in one transaction.
void deleteEmployeeLogin(db::Connection& connection, qint64 employeeId);

// The text as stored: carriage-return/line-feed pairs removed, then blanks at both ends.
QString cleanEmployeeText(const QString& text);

} // namespace orvex::settings
