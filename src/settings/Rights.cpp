/*
 * Reads and translates rights strings. getRights takes two lookups to reach an answer: the login's
 * scrambled string from LoginInfo, then the position of the menu key in sec_RightsObjects; the
 * letter at that position goes through rightsText. A lookup that finds nothing ends in "NOTHING",
 * so access needs a positive match. loginTypeRights and defaultRightsString stay on the stored
 * side: their results are still scrambled and must not be passed to rightsText.
 */
#include "Rights.h"

#include "platform/appshell/TextScrambler.h"
#include "platform/db/Connection.h"

namespace orvex::settings {

namespace {

// Letters A..Q; N is "NOTHING" like any letter outside the table.
constexpr const char* kRightsTexts[] = {
    "ALLOWED",                                  // A
    "ALLOWED, ADD NEW",                         // B
    "ALLOWED, EDIT",                            // C
    "ALLOWED, DELETE",                          // D
    "ALLOWED, PRINT",                           // E
    "ALLOWED, ADD NEW, EDIT",                   // F
    "ALLOWED, ADD NEW, DELETE",                 // G
    "ALLOWED, ADD NEW, PRINT",                  // H
    "ALLOWED, EDIT, DELETE",                    // I
    "ALLOWED, EDIT, PRINT",                     // J
    "ALLOWED, DELETE, PRINT",                   // K
    "ALLOWED, ADD NEW, EDIT, DELETE",           // L
    "ALLOWED, ADD NEW, EDIT, PRINT",            // M
    "NOTHING",                                  // N
    "ALLOWED, ADD NEW, DELETE, PRINT",          // O
    "ALLOWED, EDIT, DELETE, PRINT",             // P
    "ALLOWED, ADD NEW, EDIT, DELETE, PRINT",    // Q
};

} // namespace

QString rightsText(const QString& letter)
{
    if (letter.size() != 1)
        return QString::fromLatin1(RightsNothing);
    // The table is indexed by distance from 'A', so its rows must stay in letter order: "f"
    // becomes 'F', index 5, "ALLOWED, ADD NEW, EDIT".
    const char16_t c = letter.at(0).toUpper().unicode();
    if (c < u'A' || c > u'Q')
        return QString::fromLatin1(RightsNothing);
    return QString::fromLatin1(kRightsTexts[c - u'A']);
}

QString getRights(db::Connection& connection, const QString& menuKey, qint64 employeeCode)
{
    const QVariant stored =
        connection.scalar(QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
    // The cut to 500 comes before unscrambling, so characters beyond the fixed length never turn
    // into letters.
    const QString letters =
        stored.isNull() ? QString() : appshell::unscramble(stored.toString().left(RightsStringLength));
    if (letters.isEmpty())
        return QString::fromLatin1(RightsNothing);

    // Positions are few (one per menu item); the first object of the key decides.
    const db::RecordSet objects =
        connection.query(QStringLiteral("SELECT ObjectId, MenuName FROM sec_RightsObjects ORDER BY ObjectId"));
    const QString wanted = menuKey.toUpper();
    for (int r = 0; r < objects.recordCount(); ++r) {
        const QVariant name = objects.value(r, QStringLiteral("MenuName"));
        // Menu names are stored scrambled, so the match is made here row by row and not in the
        // SQL.
        if (name.isNull() || appshell::unscramble(name.toString()).toUpper() != wanted)
            continue;
        const qint64 position = objects.value(r, QStringLiteral("ObjectId")).toLongLong();
        // ObjectId counts from 1 and the letters from 0, so position 3 reads index 2. A position
        // outside the string ends the search; later objects with the same key are not tried.
        if (position < 1 || position > letters.size())
            return QString::fromLatin1(RightsNothing);
        return rightsText(letters.mid(position - 1, 1));
    }
    return QString::fromLatin1(RightsNothing);
}

QString loginTypeRights(db::Connection& connection, qint64 loginTypeId)
{
    const QVariant stored = connection.scalar(
        QStringLiteral("SELECT RightsString FROM LoginTypes WHERE LoginTypeID = ?"), {loginTypeId});
    // A null value alone leads to the default; an empty stored string is returned as it is.
    if (stored.isNull())
        return defaultRightsString();
    return stored.toString();
}

QString defaultRightsString()
{
    return appshell::scramblePad(QString(RightsStringLength, QLatin1Char('N')), RightsStringLength);
}

} // namespace orvex::settings
