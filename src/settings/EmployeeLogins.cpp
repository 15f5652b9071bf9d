/*
 * Keeps employees and their logins together: an employee row and its LoginInfo row share one
 * employee code and are written or deleted in one transaction. Login and type names are stored
 * scrambled, so they are scrambled on the way in and unscrambled for lists, display and
 * comparison, while passwords are stored as hashes. Insert and update first refuse bad texts by
 * throwing, then report missing entries as a LoginProblem, and only then take the lock, check the
 * login name and write. The rights string is copied from the login type at each save.
 */
#include "EmployeeLogins.h"

#include "NewDatabaseSeed.h"
#include "Rights.h"
#include "common/FigureRules.h"
#include "platform/appshell/PasswordHash.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace orvex::settings {

namespace {

// Two workstations saving employees take codes and check login names one
// after the other.
const QString kLock = QStringLiteral("EmployeeLogins");

// The one form in which login names and type names are written: scrambled with padding to
// LoginTextLength, then stripped of outer blanks.
QString stored(const QString& text) { return appshell::scramblePad(text, LoginTextLength).trimmed(); }

// Stored names are scrambled, so each one is unscrambled and compared here, ignoring letter case,
// instead of in the SQL. The row of ownCode is left out so that an employee can keep the present
// name; an insert passes 0 because the new employee has no code yet.
bool loginNameTaken(db::Connection& connection, const QString& loginName, qint64 ownCode)
{
    const db::RecordSet logins = connection.query(QStringLiteral("SELECT EmployeeCode, LoginName FROM LoginInfo"));
    const QString wanted = loginName.toUpper();
    for (int r = 0; r < logins.recordCount(); ++r) {
        if (logins.value(r, QStringLiteral("EmployeeCode")).toLongLong() == ownCode)
            continue;
        const QString name = appshell::unscramble(logins.value(r, QStringLiteral("LoginName")).toString());
        if (name.trimmed().toUpper() == wanted)
            return true;
    }
    return false;
}

// The duplicate check and both writes take the name from here, so they work on the same cut text.
QString loginNameOf(const EmployeeLogin& record) { return record.loginName.trimmed().left(LoginTextLength); }

// The employee code also serves as LoginId. Runs inside the caller's transaction, after the name
// check.
void insertLogin(db::Connection& connection, qint64 code, const EmployeeLogin& record, const QString& passwordHash)
{
    connection.exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, Password, LoginType,"
                                   " RightsString, Discontinue, BackDateWorkingAllowed) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                    {code, stored(loginNameOf(record)), code, passwordHash, stored(record.loginTypeName),
                     loginTypeRights(connection, record.loginTypeId).trimmed()});
}

} // namespace

QList<LoginTypeChoice> loginTypeChoices(db::Connection& connection)
{
    QList<LoginTypeChoice> choices;
    const db::RecordSet rows =
        connection.query(QStringLiteral("SELECT LoginTypeID, TypeName FROM LoginTypes ORDER BY LoginTypeID"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        choices.append({rows.value(r, QStringLiteral("LoginTypeID")).toLongLong(),
                        appshell::unscramble(rows.value(r, QStringLiteral("TypeName")).toString())});
    }
    return choices;
}

QString loginProblemText(LoginProblem problem)
{
    switch (problem) {
    case LoginProblem::None:
        return {};
    case LoginProblem::CodeMissing:
        return QStringLiteral(" Please Enter The Ref. No ");
    case LoginProblem::TypeMissing:
        return QStringLiteral(" Please Enter The Department ");
    case LoginProblem::LoginNameMissing:
        return QStringLiteral(" Please Enter The Login Name");
    case LoginProblem::LoginNameTaken:
        return QStringLiteral("Login Name Already Exists");
    }
    return {};
}

QString loginProblemTitle() { return QStringLiteral("Save Validation"); }

// No login row gives nullopt, which differs from a login with a null name, shown as empty text. A
// login with a null type is shown as Administrator.
std::optional<ShownLogin> loginOfEmployee(db::Connection& connection, qint64 employeeCode)
{
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT LoginName, LoginType FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
    if (rows.recordCount() == 0)
        return std::nullopt;
    const QVariant name = rows.value(0, QStringLiteral("LoginName"));
    const QVariant type = rows.value(0, QStringLiteral("LoginType"));
    ShownLogin login;
    login.loginName = name.isNull() ? QString() : appshell::unscramble(name.toString());
    login.loginTypeName = type.isNull() ? QStringLiteral("Administrator") : appshell::unscramble(type.toString());
    return login;
}

QString employeeRecordQuery()
{
    return QStringLiteral("SELECT EmployeeID, EmployeeCode, EmployeeName FROM Employees");
}

// One above the highest code, or 1 for an empty table: 41 gives 42. Call it under the lock that
// also covers the insert, or two workstations could get the same code. Deleting the employee with
// the highest code makes that code available again.
qint64 nextEmployeeCode(db::Connection& connection)
{
    const QVariant highest = connection.scalar(QStringLiteral("SELECT MAX(EmployeeCode) FROM Employees"));
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

QString employeeCodeCaption() { return QStringLiteral("Emp. Code"); }

bool isAdministratorName(const QString& employeeName)
{
    return employeeName.toUpper() == QLatin1String("ADMINISTRATOR");
}

// Line breaks go without a blank in their place, so "Ann\r\nLee" becomes "AnnLee".
QString cleanEmployeeText(const QString& text)
{
    QString out = text;
    out.remove(QStringLiteral("\r\n"));
    return out.trimmed();
}

// Reports the first gap only, in the order code, type, login name. A type name without a positive
// loginTypeId counts as missing.
LoginProblem checkEmployeeLogin(const EmployeeLogin& record)
{
    if (record.code.trimmed().isEmpty())
        return LoginProblem::CodeMissing;
    if (record.loginTypeName.trimmed().isEmpty() || record.loginTypeId <= 0)
        return LoginProblem::TypeMissing;
    if (record.loginName.trimmed().isEmpty())
        return LoginProblem::LoginNameMissing;
    return LoginProblem::None;
}

std::optional<common::TextRefusal> employeeTextRefusal(const EmployeeLogin& record)
{
    // The name is checked as cleaned, before the writes cut it to 50 characters.
    return common::checkTexts({{QStringLiteral("Employees"), QStringLiteral("EmployeeName"), QStringLiteral("Emp. Name"),
                                cleanEmployeeText(record.name)},
                               {QStringLiteral("LoginInfo"), QStringLiteral("LoginName"), QStringLiteral("Login Name"),
                                record.loginName.trimmed()},
                               {QString(), QStringLiteral("Password"), QStringLiteral("Password"), record.password}});
}

// record.code only has to be filled in; the number stored comes from nextEmployeeCode.
LoginProblem insertEmployeeLogin(db::Connection& connection, const EmployeeLogin& record, qint64* code)
{
    if (auto refusal = employeeTextRefusal(record))
        throw common::TextRefusedError(*refusal);
    if (const LoginProblem problem = checkEmployeeLogin(record); problem != LoginProblem::None)
        return problem;
    // The slow hash is made before the transaction, so no lock waits on it.
    const QString passwordHash = appshell::hashPassword(record.password);

    db::Transaction transaction(connection);
    transaction.lock(kLock);
    // Both the name check and the new code come after the lock, so they see what another
    // workstation has just saved. A taken name returns before anything is written.
    if (loginNameTaken(connection, loginNameOf(record), 0))
        return LoginProblem::LoginNameTaken;
    const qint64 newCode = nextEmployeeCode(connection);
    if (auto refusal = common::codeRefusal(newCode, employeeCodeCaption()))
        throw common::TextRefusedError({QStringLiteral("EmployeeCode"), *refusal});
    connection.exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                    {newCode, cleanEmployeeText(record.name).left(50)});
    insertLogin(connection, newCode, record, passwordHash);
    transaction.commit();
    // Set only after the commit, so a refused or failed insert leaves the caller's variable as it
    // was. The pointer may be null.
    if (code)
        *code = newCode;
    return LoginProblem::None;
}

LoginProblem updateEmployeeLogin(db::Connection& connection, const EmployeeLogin& record)
{
    if (auto refusal = employeeTextRefusal(record))
        throw common::TextRefusedError(*refusal);
    if (const LoginProblem problem = checkEmployeeLogin(record); problem != LoginProblem::None)
        return problem;
    // An empty password means keep the stored one. The text is not trimmed, so blanks alone count
    // as a new password.
    const bool newPassword = !record.password.isEmpty();
    // Also needed when the employee has no login yet, whatever was typed.
    const QString passwordHash = appshell::hashPassword(record.password);

    db::Transaction transaction(connection);
    transaction.lock(kLock);
    // The employee is found by EmployeeID and the code read from the table, not from record.code.
    // A null here means the row has gone since the screen loaded it.
    const QVariant codeValue = connection.scalar(
        QStringLiteral("SELECT EmployeeCode FROM Employees WHERE EmployeeID = ?"), {record.employeeId});
    if (codeValue.isNull())
        throw db::DbError(QStringLiteral("The employee was deleted on another workstation."));
    const qint64 code = codeValue.toLongLong();
    if (loginNameTaken(connection, loginNameOf(record), code))
        return LoginProblem::LoginNameTaken;

    connection.exec(QStringLiteral("UPDATE Employees SET EmployeeName = ? WHERE EmployeeID = ?"),
                    {cleanEmployeeText(record.name).left(50), record.employeeId});
    const bool hasLogin =
        connection.scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ?"), {code}).toLongLong() > 0;
    if (!hasLogin) {
        // An employee kept without a login gets one now, with the password typed.
        insertLogin(connection, code, record, passwordHash);
    } else {
        // Saving copies the type's present rights again, even when the type was not changed. The
        // password is left to its own statement below.
        connection.exec(QStringLiteral("UPDATE LoginInfo SET LoginName = ?, LoginType = ?, RightsString = ?"
                                       " WHERE EmployeeCode = ?"),
                        {stored(loginNameOf(record)), stored(record.loginTypeName),
                         loginTypeRights(connection, record.loginTypeId).trimmed(), code});
        if (newPassword)
            connection.exec(QStringLiteral("UPDATE LoginInfo SET Password = ? WHERE EmployeeCode = ?"),
                            {passwordHash, code});
    }
    transaction.commit();
    return LoginProblem::None;
}

void deleteEmployeeLogin(db::Connection& connection, qint64 employeeId)
{
    db::Transaction transaction(connection);
    transaction.lock(kLock);
    // The login goes first because its code is looked up through the employee row; in the other
    // order the subquery would find nothing and the login would stay behind. An unknown employeeId
    // matches no row in either statement.
    connection.exec(QStringLiteral("DELETE FROM LoginInfo WHERE EmployeeCode IN"
                                   " (SELECT EmployeeCode FROM Employees WHERE EmployeeID = ?)"),
                    {employeeId});
    connection.exec(QStringLiteral("DELETE FROM Employees WHERE EmployeeID = ?"), {employeeId});
    transaction.commit();
}

} // namespace orvex::settings
