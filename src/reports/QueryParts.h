#pragma once

#include <QString>
#include <QVariantList>

#include <optional>
#include <utility>

namespace orvex::reports {

// A statement being built: program text with `?` placeholders and the values
// bound to them, appended in the order the placeholders appear.
struct Statement {
    QString sql;
    QVariantList values;

    Statement& add(const QString& text) { sql += text; return *this; }
    Statement& add(const QString& text, const QVariant& value)
    {
        sql += text;
        values << value;
        return *this;
    }
    // " AND " + the condition, with its values.
    Statement& andWhere(const QString& condition, const QVariantList& bound = {})
    {
        sql += QStringLiteral(" AND ") + condition;
        values << bound;
        return *this;
    }
};

// The bound pattern of a "contains" filter compared by likeCondition: the
// typed text with a-z as A-Z (other letters as typed, as the column is
// folded), a typed backslash doubled, between two "%". A typed "%" or "_"
// keeps its pattern meaning. Both databases then match alike: the case of
// a-z aside, every other character as it is.
QString likePattern(const QString& typed);
// The condition that goes with it.
QString likeCondition(const QString& column);

// The whole document numbers an invoice-number range keeps: none when From's
// value is not above 0; else ceil(From) to floor(To), or to floor(From) when
// To's value is not above 0.
std::optional<std::pair<qint64, qint64>> wholeBounds(const QString& fromText, const QString& toText);

// The bound pattern of a "begins with" filter compared by likeCondition: the
// typed text folded as likePattern's with a backslash doubled, then the rest
// of the pattern (a voucher kind "cp" gives "CP-%" with "-%").
QString prefixPattern(const QString& typed, const QString& rest);

} // namespace orvex::reports
