/*
 * Registers a C callback on the sqlite3 handle beneath Qt's driver, so that statements on that
 * connection can call TRANSLATE with three arguments. The callback works on bytes when both
 * character lists are ASCII and on decoded text otherwise; both branches end in the same result
 * call. The registration belongs to one connection, so each newly opened one needs
 * addSqliteFunctions again.
 */
#include "SqliteFunctions.h"

#include "DbError.h"

#include <QByteArray>
#include <QSqlDriver>
#include <QString>

#include <sqlite3.h>

#include <array>

namespace orvex::db {

namespace {

QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

void translate(sqlite3_context* context, int, sqlite3_value** args)
{
    // Checked before any text is read, because SQLite gives a null pointer as the text of a NULL.
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_value_type(args[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    const QByteArray from(reinterpret_cast<const char*>(sqlite3_value_text(args[1])), sqlite3_value_bytes(args[1]));
    const QByteArray to(reinterpret_cast<const char*>(sqlite3_value_text(args[2])), sqlite3_value_bytes(args[2]));
    QByteArray out;
    if (isAscii(from) && isAscii(to)) {
        // The usual case (a-z to A-Z): byte by byte, leaving every byte of a
        // longer UTF-8 character as it is.
        std::array<int, 128> map;
        // Characters that are not listed map to themselves.
        for (int c = 0; c < 128; ++c)
            map[std::size_t(c)] = c;
        // Going backwards lets the lowest place write last: from "aba" to "xyz", a first gets z
        // and then x. A place past the end of the second list stores -1, which drops the
        // character. Both lists must be ASCII: the first indexes 128 entries, and a negative char
        // from the second would read as a drop.
        for (qsizetype i = from.size() - 1; i >= 0; --i)   // the first place of a repeated character wins
            map[std::size_t(from[i])] = i < to.size() ? to[i] : -1;
        const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(args[0]));
        const int size = sqlite3_value_bytes(args[0]);
        out.reserve(size);
        for (int i = 0; i < size; ++i) {
            if (text[i] >= 0x80)
                out += char(text[i]);
            else if (map[text[i]] >= 0)
                out += char(map[text[i]]);
        }
    } else {
        // A character outside ASCII spans several bytes, so places in the lists are counted on
        // decoded text. indexOf finds the first place, the same rule as in the map.
        const QString text = textOf(args[0]);
        const QString fromText = QString::fromUtf8(from);
        const QString toText = QString::fromUtf8(to);
        QString result;
        result.reserve(text.size());
        for (const QChar c : text) {
            const qsizetype at = fromText.indexOf(c);
            if (at < 0)
                result += c;
            else if (at < toText.size())
                result += toText[at];
        }
        out = result.toUtf8();
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as the buffer dies on return.
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

void addSqliteFunctions(QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    sqlite3* connection = nullptr;
    // The type name is checked before the cast; the variant holds the pointer itself, hence the
    // extra dereference.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        throw DbError(QStringLiteral("The SQLite driver gives no connection handle."));
    // The deterministic flag holds only while the result depends on nothing but the arguments.
    const int rc = sqlite3_create_function_v2(connection, "TRANSLATE", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              &translate, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("The text functions cannot be added to the database: %1")
                          .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace orvex::db
