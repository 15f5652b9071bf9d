#pragma once

#include <QByteArray>
#include <QString>

namespace orvex::modem {

// Characters that end or escape an AT command line or the text input.
inline constexpr char CtrlZ = 0x1A;
inline constexpr char Escape = 0x1B;

// A recipient as the modem is given it: trimmed, every CR LF pair and then
// every hyphen removed.
QString cleanDialNumber(const QString& number);
// True for a cleaned number the modem may dial: an optional "+" and 1 to 20
// digits. Nothing else may go between the quotes of AT+CMGS.
bool isDialNumber(const QString& cleaned);

// A message text as the modem is sent it in text mode with the character
// set "GSM" (the GSM 7-bit default alphabet, one byte per character, the
// characters of its extension table as ESC and their code): CR and LF as
// they are; every other control character (Ctrl-Z and ESC among them)
// dropped; a character the alphabet lacks written "?". "Ξ", whose code is
// Ctrl-Z, cannot be written in text mode and is a "?" too.
QByteArray encodeText(const QString& text);
// What the modem's bytes read as on the line (Latin-1): AT commands, result
// lines and echoes, byte for byte.
QString decodeText(const QByteArray& bytes);
// A text the modem gave in the character set "GSM", as read off the line by
// decodeText(): each character's code is a GSM 7-bit code, ESC and a code
// are a character of the extension table.
QString decodeGsm(const QString& lineText);
QString decodeGsm(const QByteArray& bytes);
// One character in the GSM set as it is: its code, ESC and its code, or
// "?" when the set lacks it.
QByteArray gsmBytes(char32_t c);
// A character of the extension table on the line: ESC and its code.
inline QByteArray extensionBytes(char code) { return QByteArray(1, Escape) + code; }
// Where `c` stands in the GSM 7-bit default alphabet (0x00-0x7F) or, with
// ESC before it, in the extension table (0x1B00 | code); -1 when neither.
int gsmCode(char32_t c);

} // namespace orvex::modem
