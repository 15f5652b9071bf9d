#include "RightsObjects.h"

#include "platform/appshell/TextScrambler.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "common/MenuTable.h"

#include <optional>

namespace orvex::settings {

namespace {

constexpr int kNameLength = 40;
constexpr int kTypeLength = 15;
constexpr int kLettersLength = 20;

void writeObjects(db::Connection& connection)
{
    const QString objectType = QStringLiteral("Form");
    const QString letters = QStringLiteral("NA");
    connection.exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    connection.exec(QStringLiteral("DELETE FROM RightsObjects"));
    int position = 1;
    for (const common::MenuEntry& entry : common::menuTable()) {
        const QString caption = entry.captionText().left(kNameLength);
        const QString key = entry.keyText().left(kNameLength);
        connection.exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName,"
                                       " ObjectLetters) VALUES (?, ?, ?, ?, ?)"),
                        {position, appshell::scramblePad(caption, kNameLength),
                         appshell::scramblePad(objectType, kTypeLength), appshell::scramblePad(key, kNameLength),
                         appshell::scramblePad(letters, kLettersLength)});
        connection.exec(QStringLiteral("INSERT INTO RightsObjects (ObjectId, ObjectName, ObjectType, MenuName,"
                                       " ObjectLetters) VALUES (?, ?, ?, ?, ?)"),
                        {position, caption, objectType, key, letters});
        ++position;
    }
}

} // namespace

void rebuildRightsObjects(db::Connection& connection)
{
    if (connection.inTransaction()) {
        writeObjects(connection);
        return;
    }
    db::Transaction transaction(connection);
    writeObjects(connection);
    transaction.commit();
}

} // namespace orvex::settings
