/*
 * Checks and sets the passwords kept in LoginInfo and finds out whether a new database still needs
 * its first one. Login names are scrambled in a way that differs from one write to the next, so
 * SQL cannot search for them: authenticate() and setAdministratorPassword() read the rows and
 * compare decoded names. Passwords go through hashPassword() and verifyPassword() and are never
 * decoded. Functions that write do the hashing first and then open a short transaction, which
 * takes effect only at commit().
 */
#include "Logins.h"

#include "PasswordHash.h"
#include "TextScrambler.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

namespace orvex::appshell {

namespace {

// A static inside a function is created on first use, so a decoder can be set even while other
// static objects are still being initialised.
StoredTextDecoder& decoder()
{
    static StoredTextDecoder instance;
    return instance;
}

const QString kAdministrator = QStringLiteral("Administrator");
// Login names and types are stored scrambled at this length.
constexpr int kLoginTextLength = 50;

} // namespace

void setStoredTextDecoder(StoredTextDecoder d) { decoder() = std::move(d); }

// Without a decoder of its own the program uses unscramble(), the counterpart of the scramblePad()
// used for writing. A decoder set here must be able to read what scramblePad() stores.
QString decodeStoredText(const QString& stored) { return decoder() ? decoder()(stored) : unscramble(stored); }

// NULL and an empty text both count as no password. One login with a password, whichever it is,
// makes the answer false: with three logins of which one has a hash, the count is 1.
bool needsAdministratorPassword(db::Connection& connection)
{
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo WHERE Password IS NOT NULL AND Password <> ''"))
               .toLongLong()
        == 0;
}

// The name is trimmed but the password is taken exactly as typed, blanks included.
bool setAdministratorPassword(db::Connection& connection, const QString& loginName, const QString& password)
{
    const QString name = loginName.trimmed();
    if (name.isEmpty() || password.isEmpty())
        return false;
    // Hashing is slow: done before the transaction opens.
    const QString hash = hashPassword(password);

    db::Transaction transaction(connection);
    // Asked again inside the transaction, because someone else may have set the first password
    // since the window was opened. In that case the function leaves without a commit and changes
    // nothing.
    if (!needsAdministratorPassword(connection))
        return false;
    const QVariant rights =
        connection.scalar(QStringLiteral("SELECT RightsString FROM LoginTypes WHERE LoginTypeID = 1"));
    // Stored names differ from call to call: compared after decoding.
    QVariant existing;
    const db::RecordSet logins = connection.query(QStringLiteral("SELECT EmployeeCode, LoginName FROM LoginInfo"));
    // The loop stops at the first login whose name matches regardless of case, as in
    // authenticate(), so both pick by the same rule.
    for (int r = 0; r < logins.recordCount() && existing.isNull(); ++r) {
        if (decodeStoredText(logins.value(r, QStringLiteral("LoginName")).toString()).trimmed().compare(
                name, Qt::CaseInsensitive) == 0)
            existing = logins.value(r, QStringLiteral("EmployeeCode"));
    }
    // An existing login keeps its employee, type and rights and gets only the password.
    // Discontinue is reset too, because authenticate() refuses a discontinued login even with the
    // right password.
    if (!existing.isNull()) {
        connection.exec(QStringLiteral("UPDATE LoginInfo SET Password = ?, Discontinue = 0 WHERE EmployeeCode = ?"),
                        {hash, existing});
    } else {
        // With a highest code of 41 the new one is 42, and an empty Employees table gives 1. The
        // sum is held in 64 bits so that a value past the integer limit can be recognised and
        // refused before it is stored.
        const qint64 code =
            connection.scalar(QStringLiteral("SELECT COALESCE(MAX(EmployeeCode), 0) + 1 FROM Employees")).toLongLong();
        if (code > db::kIntegerMax)
            throw db::DbError(QStringLiteral("No employee code is left for the administrator: the highest code is"
                                             " already %1.")
                                  .arg(db::kIntegerMax));
        // The employee row is written first and the login refers to it. The code serves as LoginId
        // too, and the rights are those of login type 1, read above.
        connection.exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                        {code, kAdministrator});
        connection.exec(QStringLiteral("INSERT INTO LoginInfo (LoginId, LoginName, EmployeeCode, Password, LoginType,"
                                       " RightsString, Discontinue, BackDateWorkingAllowed)"
                                       " VALUES (?, ?, ?, ?, ?, ?, 0, 1)"),
                        {code, scramblePad(name, kLoginTextLength), code, hash,
                         scramblePad(kAdministrator, kLoginTextLength), rights});
    }
    transaction.commit();
    return true;
}

// The first row with a matching name decides the result: a discontinued login or a wrong password
// ends the search, and later rows with the same name are not tried. The caller gets the same empty
// result in each case and cannot tell the reasons apart.
std::optional<LoginUser> authenticate(db::Connection& connection, const QString& loginName, const QString& password)
{
    const QString wanted = loginName.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Login names may be kept in a form the database cannot compare, so every
    // row is read and compared here; there are only a handful.
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT EmployeeCode, LoginName, Password, LoginType, Discontinue FROM LoginInfo"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString name = decodeStoredText(rs.value(r, QStringLiteral("LoginName")).toString()).trimmed();
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (rs.value(r, QStringLiteral("Discontinue")).toInt() != 0)
            return std::nullopt;
        if (!verifyPassword(password, rs.value(r, QStringLiteral("Password")).toString()))
            return std::nullopt;
        const QVariant type = rs.value(r, QStringLiteral("LoginType"));
        // The name returned is the stored one, so a login typed as "ADMIN" comes back in the
        // spelling of the database. A login without a type counts as an administrator.
        return LoginUser{rs.value(r, QStringLiteral("EmployeeCode")).toInt(), name,
                         type.isNull() ? kAdministrator : decodeStoredText(type.toString()).trimmed()};
    }
    // An unknown name costs the same time as a wrong password.
    static const QString unknownUserHash = hashPassword(QStringLiteral("no such login"));
    // The result is ignored, since only the time spent matters. The hash compared against is made
    // once and kept for the life of the process.
    verifyPassword(password, unknownUserHash);
    return std::nullopt;
}

// The checks that need no database come first, so an empty or mistyped new password is reported
// before the old one is looked at. The confirmation must match exactly, including case and blanks.
PasswordChange changePassword(db::Connection& connection, int employeeCode, const QString& oldPassword,
                              const QString& newPassword, const QString& confirmation)
{
    if (newPassword.isEmpty())
        return PasswordChange::Empty;
    if (newPassword != confirmation)
        return PasswordChange::Mismatch;
    const QVariant stored =
        connection.scalar(QStringLiteral("SELECT Password FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
    if (!verifyPassword(oldPassword, stored.toString()))
        return PasswordChange::WrongPassword;
    // Hashed before the transaction opens, for the same reason as in setAdministratorPassword().
    const QString hash = hashPassword(newPassword);
    db::Transaction transaction(connection);
    connection.exec(QStringLiteral("UPDATE LoginInfo SET Password = ? WHERE EmployeeCode = ?"), {hash, employeeCode});
    transaction.commit();
    return PasswordChange::Changed;
}

} // namespace orvex::appshell
