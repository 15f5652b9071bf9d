/*
 * Rewrites the rights object tables from the menu and moves the stored rights letters along with
 * it. OldPositions records where each key stood before the tables are emptied; carried then uses
 * that record to rearrange a string. Login types written by writeSeededLoginTypes take their new
 * strings from there, the other types have their letters carried, and logins follow either their
 * type or their own old letters. The steps share one transaction, because new positions with old
 * strings would grant the wrong commands.
 */
#include "RightsObjects.h"

#include "LoginTypeSeed.h"
#include "Rights.h"
#include "common/MenuTable.h"
#include "platform/appshell/TextScrambler.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QHash>

#include <functional>

namespace orvex::settings {

namespace {

// Texts are cut to these lengths before scrambling, and the scrambled form is padded to the same
// length.
constexpr int kNameLength = 40;
constexpr int kTypeLength = 15;
constexpr int kLettersLength = 20;

const QString kObjectType = QStringLiteral("Form");
const QString kObjectLetters = QStringLiteral("NA");

void inTransaction(db::Connection& connection, const std::function<void()>& work)
{
    // With a transaction already open the work joins it, and the commit is left to the caller.
    // Otherwise an exception from the work skips the commit below.
    if (connection.inTransaction()) {
        work();
        return;
    }
    db::Transaction transaction(connection);
    work();
    transaction.commit();
}

void writeSecuredObjects(db::Connection& connection)
{
    // The old rows go first, because the new ones use the ObjectIds from 1 again.
    connection.exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    int position = 1;
    for (const common::MenuEntry& entry : common::menuTable()) {
        connection.exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName,"
                                       " ObjectLetters) VALUES (?, ?, ?, ?, ?)"),
                        {position, appshell::scramblePad(entry.captionText().left(kNameLength), kNameLength),
                         appshell::scramblePad(kObjectType, kTypeLength),
                         appshell::scramblePad(entry.keyText().left(kNameLength), kNameLength),
                         appshell::scramblePad(kObjectLetters, kLettersLength)});
        ++position;
    }
}

void writePlainObjects(db::Connection& connection)
{
    connection.exec(QStringLiteral("DELETE FROM RightsObjects"));
    int position = 1;
    // Walks the same table in the same order as writeSecuredObjects, so an ObjectId means the same
    // menu row in both tables.
    for (const common::MenuEntry& entry : common::menuTable()) {
        connection.exec(QStringLiteral("INSERT INTO RightsObjects (ObjectId, ObjectName, ObjectType, MenuName,"
                                       " ObjectLetters) VALUES (?, ?, ?, ?, ?)"),
                        {position, entry.captionText().left(kNameLength), kObjectType,
                         entry.keyText().left(kNameLength), kObjectLetters});
        ++position;
    }
}

// Where each menu key's letter stood before the rebuild: the first object of
// a key (letter case ignored) decides, as in the rights lookup.
class OldPositions {
public:
    explicit OldPositions(db::Connection& connection)
    {
        // Has to run before sec_RightsObjects is rewritten, as the old positions exist nowhere
        // else. The ordering by ObjectId makes the lowest id of a repeated key come first, and the
        // check below keeps it.
        const db::RecordSet objects =
            connection.query(QStringLiteral("SELECT ObjectId, MenuName FROM sec_RightsObjects ORDER BY ObjectId"));
        for (int r = 0; r < objects.recordCount(); ++r) {
            const QVariant name = objects.value(r, QStringLiteral("MenuName"));
            if (name.isNull())
                continue;
            const QString key = appshell::unscramble(name.toString()).toUpper();
            const int position = objects.value(r, QStringLiteral("ObjectId")).toInt();
            if (!m_positions.contains(key))
                m_positions.insert(key, position);
        }
        const auto menu = common::menuTable();
        // The map holds distinct keys, so its size differs from the menu's when keys were added,
        // removed or repeated. The loop then finds keys that merely changed places; a key absent
        // from the map gives 0, which no row number equals.
        m_unchanged = m_positions.size() == qsizetype(menu.size());
        for (size_t i = 0; i < menu.size() && m_unchanged; ++i)
            m_unchanged = m_positions.value(menu[i].keyText().toUpper()) == int(i) + 1;
    }

    // Nothing to carry over: the objects were already the menu's, or there
    // were none to tell the old positions.
    bool nothingToCarry() const { return m_unchanged || m_positions.isEmpty(); }

    // The stored rights string with each menu key's letter moved to the key's
    // new position.
    QString carried(const QString& stored) const
    {
        // Takes the string in stored form and returns it in stored form; only the letters in
        // between are plain.
        const QString old = appshell::unscramble(stored.left(RightsStringLength));
        const auto menu = common::menuTable();
        QString letters(qsizetype(menu.size()), QLatin1Char('N'));
        for (size_t i = 0; i < menu.size(); ++i) {
            // A key that stood at 7 and is now in row 9 has its letter read from index 6 and
            // written to index 8. A key unknown before gives 0, fails the range test and keeps its
            // "N".
            const int from = m_positions.value(menu[i].keyText().toUpper());
            // The upper bound covers stored strings shorter than the old object list; their
            // missing letters count as "N".
            if (from >= 1 && from <= old.size())
                letters[qsizetype(i)] = old.at(from - 1);
        }
        return appshell::scramblePad(letters, RightsStringLength);
    }

private:
    QHash<QString, int> m_positions;
    bool m_unchanged = false;
};

// The rights strings of the types rewritten from their composition, by
// unscrambled name in capitals.
QHash<QString, QString> seededTypeRights(db::Connection& connection, const QList<qint64>& ids)
{
    // Keyed by name and not by id, because LoginInfo refers to its type by a scrambled name. The
    // values remain in stored form, ready to be written to a login.
    QHash<QString, QString> rights;
    const db::RecordSet types =
        connection.query(QStringLiteral("SELECT LoginTypeID, TypeName, RightsString FROM LoginTypes"));
    for (int r = 0; r < types.recordCount(); ++r) {
        // Types outside the seeded list are left out, so their logins fall through to carrying
        // their own letters.
        if (!ids.contains(types.value(r, QStringLiteral("LoginTypeID")).toLongLong()))
            continue;
        const QString name = appshell::unscramble(types.value(r, QStringLiteral("TypeName")).toString()).trimmed();
        rights.insert(name.toUpper(), types.value(r, QStringLiteral("RightsString")).toString());
    }
    return rights;
}

void carryOtherTypes(db::Connection& connection, const OldPositions& old, const QList<qint64>& seeded)
{
    const db::RecordSet types = connection.query(
        QStringLiteral("SELECT LoginTypeID, RightsString FROM LoginTypes WHERE RightsString IS NOT NULL"));
    for (int r = 0; r < types.recordCount(); ++r) {
        const qint64 id = types.value(r, QStringLiteral("LoginTypeID")).toLongLong();
        const QString stored = types.value(r, QStringLiteral("RightsString")).toString();
        // A seeded type already has its letters at the new positions; carrying it would read them
        // by the old positions and mix them up.
        if (seeded.contains(id) || stored.isEmpty())
            continue;
        connection.exec(QStringLiteral("UPDATE LoginTypes SET RightsString = ? WHERE LoginTypeID = ?"),
                        {old.carried(stored), id});
    }
}

void refreshLogins(db::Connection& connection, const OldPositions& old, const QHash<QString, QString>& typeRights)
{
    const db::RecordSet logins = connection.query(QStringLiteral(
        "SELECT EmployeeCode, LoginType, RightsString FROM LoginInfo WHERE RightsString IS NOT NULL"));
    for (int r = 0; r < logins.recordCount(); ++r) {
        const QString stored = logins.value(r, QStringLiteral("RightsString")).toString();
        if (stored.isEmpty())
            continue;
        const QVariant type = logins.value(r, QStringLiteral("LoginType"));
        // Trimmed and in capitals to match the keys made by seededTypeRights. A missing type gives
        // an empty name, which is never looked up.
        const QString typeName =
            type.isNull() ? QString() : appshell::unscramble(type.toString()).trimmed().toUpper();
        QString rights;
        // The type's string wins over the login's own letters, even when the menu has not moved.
        // Other logins keep their letters, moved if there is anything to move, and are otherwise
        // left untouched.
        if (!typeName.isEmpty() && typeRights.contains(typeName))
            rights = typeRights.value(typeName).trimmed();
        else if (!old.nothingToCarry())
            rights = old.carried(stored);
        else
            continue;
        connection.exec(QStringLiteral("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                        {rights, logins.value(r, QStringLiteral("EmployeeCode"))});
    }
}

} // namespace

void rebuildRightsObjects(db::Connection& connection)
{
    // The order matters: old positions are read before the tables are emptied, the seeded types
    // are written before seededTypeRights reads their strings back, and the logins come last
    // because they copy those strings.
    inTransaction(connection, [&connection] {
        const OldPositions old(connection);
        writeSecuredObjects(connection);
        writePlainObjects(connection);
        const QList<qint64> seeded = writeSeededLoginTypes(connection);
        // Only the carrying depends on a changed menu. refreshLogins runs regardless, since a
        // seeded type's string may differ from what its logins hold.
        if (!old.nothingToCarry())
            carryOtherTypes(connection, old, seeded);
        refreshLogins(connection, old, seededTypeRights(connection, seeded));
    });
}

void rebuildPlainRightsObjects(db::Connection& connection)
{
    // Leaves sec_RightsObjects and the rights strings alone, so no letters need to move.
    inTransaction(connection, [&connection] { writePlainObjects(connection); });
}

} // namespace orvex::settings
