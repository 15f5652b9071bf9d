#include "GsmText.h"

#include <QRegularExpression>

namespace orvex::modem {

QString cleanDialNumber(const QString& number)
{
    QString cleaned = number.trimmed();
    cleaned.remove(QStringLiteral("\r\n"));
    cleaned.remove(QLatin1Char('-'));
    return cleaned;
}

bool isDialNumber(const QString& cleaned)
{
    static const QRegularExpression dial(QStringLiteral("^\\+?[0-9]{1,20}\\z"));
    return dial.match(cleaned).hasMatch();
}

QByteArray encodeText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\r' || c == U'\n')
            bytes += char(c);
        else if (c < 0x20 || c == 0x7F)
            continue;
        else if (c > 0x7E)
            bytes += '?';
        else
            bytes += char(c);
    }
    return bytes;
}

QString decodeText(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

} // namespace orvex::modem
