/*
 * Reads, checks and writes the configuration row as a map from column name to stored value. The
 * field table decides which columns are read and supplies the column names put into the SQL text,
 * while the values to write travel as parameters. saveConfig does not run checkConfig itself, so a
 * caller must check the values first. The account lookup serves that check and tells a missing
 * account apart from one without a title.
 */
#include "ConfigRules.h"

#include "ConfigFields.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

#include <cmath>

namespace orvex::settings {

namespace {

QStringList shownColumns()
{
    QStringList columns;
    for (const ConfigField& field : configFields()) {
        if (field.shown())
            columns << QLatin1String(field.column);
    }
    return columns;
}

} // namespace

// One column list builds the SELECT and keys the result. Without a row, exists is false and values
// stays empty; defaults are not filled in here.
ConfigRow readConfigRow(db::Connection& connection)
{
    const QStringList columns = shownColumns();
    const db::RecordSet rs = connection.query(
        QStringLiteral("SELECT %1 FROM AppConfig ORDER BY AppConfigID LIMIT 1").arg(columns.join(QStringLiteral(", "))));
    ConfigRow row;
    row.exists = !rs.isEmpty();
    if (row.exists) {
        for (const QString& column : columns)
            row.values.insert(column, rs.field(column));
    }
    return row;
}

std::optional<ConfigProblem> checkConfig(db::Connection& connection, const ConfigValues& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const ConfigField* field = configField(it.key());
        // An unknown name is passed over here but makes saveConfig throw.
        if (!field)
            continue;
        const QVariant& value = it.value();
        if (QLatin1String(field->column) == QLatin1String("Decimal")) {
            const double places = value.toDouble();
            // 2 passes, 2.5 fails because its floor is 2, and 7 is over the maximum. A null
            // converts to 0 and passes.
            if (places < 0 || places > kMaxDecimalPlaces || places != std::floor(places)) {
                return ConfigProblem{it.key(), QStringLiteral("Decimal places must be a whole number from 0 to %1.")
                                                   .arg(kMaxDecimalPlaces)};
            }
        }
        if (field->kind == ConfigKind::Account && !value.isNull()) {
            const qint64 accountNo = value.toLongLong();
            if (!accountTitleOf(connection, accountNo)) {
                return ConfigProblem{it.key(), QStringLiteral("There is no account No. %1 for \"%2\".")
                                                   .arg(accountNo)
                                                   .arg(field->caption.trimmed())};
            }
        }
    }
    return std::nullopt;
}

void saveConfig(db::Connection& connection, const ConfigValues& values)
{
    if (values.isEmpty())
        return;
    QStringList columns;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const ConfigField* field = configField(it.key());
        if (!field)
            throw db::DbError(QStringLiteral("\"%1\" is no configuration setting.").arg(it.key()));
        // Columns and params grow in the same pass, so each ? meets its own value although the
        // hash has no fixed order.
        columns << QLatin1String(field->column);
        params << it.value();
    }
    const bool exists = !connection.query(QStringLiteral("SELECT AppConfigID FROM AppConfig LIMIT 1")).isEmpty();
    if (exists) {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = ?");
        connection.exec(QStringLiteral("UPDATE AppConfig SET %1").arg(sets.join(QStringLiteral(", "))), params);
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        connection.exec(QStringLiteral("INSERT INTO AppConfig (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                        params);
    }
}

std::optional<QString> accountTitleOf(db::Connection& connection, qint64 accountNo)
{
    const db::RecordSet rs =
        connection.query(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {accountNo});
    if (rs.isEmpty())
        return std::nullopt;
    const QVariant title = rs.field(0);
    // An account with a null title gives empty text, not nullopt, so checkConfig still accepts its
    // number.
    return title.isNull() ? QString() : title.toString();
}

double leadingNumber(const QString& text)
{
    // The match stops at the first character that does not fit: "-.5kg" gives -0.5 and "1,500"
    // gives 1.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace orvex::settings
