/*
 * Converts message text between Unicode and the GSM 7-bit alphabet, and cleans and checks dial
 * numbers. gsmCode() looks a character up in the two tables, and both encoders build on it:
 * encodeText() replaces whatever a modem would act on during text entry, while gsmBytes() gives
 * the character's true bytes. decodeGsm() reads the same tables the other way, by code.
 */
#include "GsmText.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace orvex::modem {

namespace {

// The GSM 7-bit default alphabet (3GPP TS 23.038), by code; 0x1B is the
// escape to the extension table.
constexpr char16_t kDefault[128] = {
    u'@',    u'\u00A3', u'$',      u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',
    u'\u00F2', u'\u00C7', u'\n',   u'\u00D8', u'\u00F8', u'\r',     u'\u00C5', u'\u00E5',
    u'\u0394', u'_',    u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',
    u'\u03A3', u'\u0398', u'\u039E', u'\x1B',  u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',
    u' ',    u'!',      u'"',      u'#',      u'\u00A4', u'%',      u'&',      u'\'',
    u'(',    u')',      u'*',      u'+',      u',',      u'-',      u'.',      u'/',
    u'0',    u'1',      u'2',      u'3',      u'4',      u'5',      u'6',      u'7',
    u'8',    u'9',      u':',      u';',      u'<',      u'=',      u'>',      u'?',
    u'\u00A1', u'A',    u'B',      u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',    u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',
    u'P',    u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',
    u'X',    u'Y',      u'Z',      u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',
    u'\u00BF', u'a',    u'b',      u'c',      u'd',      u'e',      u'f',      u'g',
    u'h',    u'i',      u'j',      u'k',      u'l',      u'm',      u'n',      u'o',
    u'p',    u'q',      u'r',      u's',      u't',      u'u',      u'v',      u'w',
    u'x',    u'y',      u'z',      u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',
};

// The extension table: the code after ESC and its character.
struct Extension {
    char code;
    char16_t character;
};
constexpr Extension kExtension[] = {
    {0x0A, u'\f'}, {0x14, u'^'}, {0x28, u'{'}, {0x29, u'}'}, {0x2F, u'\\'},
    {0x3C, u'['},  {0x3D, u'~'}, {0x3E, u']'}, {0x40, u'|'}, {0x65, u'\u20AC'},
};

// What goes in place of a character whose GSM bytes a modem would act on
// inside a text; "?" for any other such character.
struct StandIn {
    char16_t character;
    char replacement;
};
// An extension character that is not listed here, such as "^" or "|", becomes "?" in standIn().
constexpr StandIn kStandIns[] = {
    {u'[', '('}, {u'{', '('}, {u']', ')'}, {u'}', ')'}, {u'\\', '/'}, {u'~', '-'}, {u'\u20AC', 'E'}, {u'\u00F2', 'o'},
};

char standIn(char32_t c)
{
    const auto* s = std::find_if(std::begin(kStandIns), std::end(kStandIns),
                                 [c](const StandIn& x) { return char32_t(x.character) == c; });
    return s != std::end(kStandIns) ? s->replacement : '?';
}

} // namespace

QString cleanDialNumber(const QString& number)
{
    // Blanks and lone line breaks inside the number stay, so "123 456" is refused by
    // isDialNumber() rather than joined up.
    QString cleaned = number.trimmed();
    cleaned.remove(QStringLiteral("\r\n"));
    cleaned.remove(QLatin1Char('-'));
    return cleaned;
}

bool isDialNumber(const QString& cleaned)
{
    // The \z matters: a $ would also match before a trailing line feed and let it into the
    // command.
    static const QRegularExpression dial(QStringLiteral("^\\+?[0-9]{1,20}\\z"));
    return dial.match(cleaned).hasMatch();
}

int gsmCode(char32_t c)
{
    // The tables hold 16-bit characters, so nothing above that range can be in them.
    if (c > 0xFFFF)
        return -1;
    for (int code = 0; code < 128; ++code) {
        // The entry at 0x1B is the escape, not a character to be sent.
        if (code != Escape && kDefault[code] == c)
            return code;
    }
    for (const Extension& e : kExtension) {
        // "€" has code 0x65 and gives 0x1B65. Callers tell an extension character by a value above
        // 0xFF.
        if (e.character == c)
            return 0x1B00 | e.code;
    }
    return -1;
}

QByteArray encodeText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // UCS-4 makes a surrogate pair one character, so an emoji becomes one "?" and not two.
    for (const char32_t c : text.toUcs4()) {
        // Must come before the control check below, which would drop both.
        if (c == U'\r' || c == U'\n') {
            bytes += char(c);
            continue;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        // "é" goes as its code 0x05, "ò" has the backspace code 0x08 and goes as "o", and "["
        // gives 0x1B3C and goes as "(".
        const int code = gsmCode(c);
        if (code < 0)
            bytes += '?';
        else if (code > 0xFF || code == Backspace || code == CtrlZ)
            bytes += standIn(c);
        else
            bytes += char(code);
    }
    return bytes;
}

QByteArray gsmBytes(char32_t c)
{
    const int code = gsmCode(c);
    if (code < 0)
        return QByteArray(1, '?');
    // The low seven bits are the table's code, so 0x1B3C becomes ESC and 0x3C.
    if (code > 0xFF)
        return extensionBytes(char(code & 0x7F));
    return QByteArray(1, char(code));
}

QString decodeText(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

QString decodeGsm(const QString& lineText)
{
    QString text;
    text.reserve(lineText.size());
    for (qsizetype i = 0; i < lineText.size(); ++i) {
        // Each character of the line stands for one byte, so its value is the GSM code itself.
        const char16_t code = lineText.at(i).unicode();
        if (code >= 0x80) {
            text += QLatin1Char('?');   // no GSM 7-bit code
            continue;
        }
        if (code != char16_t(Escape)) {
            text += QChar(kDefault[code]);
            continue;
        }
        // ESC and a code of the extension table; an ESC before any other
        // code reads as that code's own character, a lone ESC as a blank.
        if (i + 1 >= lineText.size()) {
            text += QLatin1Char(' ');
            continue;
        }
        // Stepping on here keeps the loop from reading the second code again. ESC and 0x65 give
        // "€"; two ESCs give one "?".
        const char16_t next = lineText.at(++i).unicode();
        const auto* e = std::find_if(std::begin(kExtension), std::end(kExtension),
                                     [next](const Extension& x) { return char16_t(x.code) == next; });
        if (e != std::end(kExtension))
            text += QChar(e->character);
        else
            text += next < 0x80 && next != char16_t(Escape) ? QChar(kDefault[next]) : QChar(u'?');
    }
    return text;
}

QString decodeGsm(const QByteArray& bytes) { return decodeGsm(decodeText(bytes)); }

} // namespace orvex::modem
