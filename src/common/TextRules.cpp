#include "common/TextRules.h"

#include "common/ColumnLengths.h"

namespace orvex::common {

namespace {

// True when the text holds a NUL or a surrogate that is not half of a pair.
bool holdsUnstorableCharacter(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0)
            return true;
        if (c.isHighSurrogate()) {
            if (i + 1 >= size || !text.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

// Characters as the database counts them: a pair of surrogates is one.
qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

} // namespace

QString textRefusalTitle() { return QStringLiteral("Save Validation"); }

std::optional<TextRefusal> checkText(const TextField& field)
{
    const QString caption = field.caption.isEmpty() ? field.column : field.caption;
    if (holdsUnstorableCharacter(field.value))
        return TextRefusal{field.column,
                           QStringLiteral("%1 holds a character that cannot be stored (a NUL or a broken Unicode "
                                          "character). Please type it again.")
                               .arg(caption)};
    const int length = columnLength(field.table, field.column);
    const qsizetype count = characterCount(field.value);
    if (length > 0 && count > length)
        return TextRefusal{field.column, QStringLiteral("%1 can hold at most %2 characters; %3 were typed.")
                                             .arg(caption)
                                             .arg(length)
                                             .arg(count)};
    return std::nullopt;
}

std::optional<TextRefusal> checkTexts(const std::vector<TextField>& fields)
{
    for (const TextField& field : fields) {
        if (auto refusal = checkText(field))
            return refusal;
    }
    return std::nullopt;
}

void requireStorableTexts(const std::vector<TextField>& fields)
{
    if (auto refusal = checkTexts(fields))
        throw TextRefusedError(*refusal);
}

QString captionOf(const QString& label)
{
    QString caption = label;
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption = caption.chopped(1).trimmed();
    return caption;
}

} // namespace orvex::common
