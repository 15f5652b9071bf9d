#pragma once

#include <QByteArray>
#include <QString>

namespace orvex::modem {

// Bytes a modem acts on while it takes a message text: Ctrl-Z sends it,
// ESC cancels it, backspace deletes the character before it.
inline constexpr char Backspace = 0x08;
inline constexpr char CtrlZ = 0x1A;
inline constexpr char Escape = 0x1B;

// A recipient as the modem is given it: trimmed, every CR LF pair and then
// every hyphen removed.
QString cleanDialNumber(const QString& number);
// True for a cleaned number the modem may dial: an optional "+" and 1 to 20
// digits. Nothing else may go between the quotes of AT+CMGS.
bool isDialNumber(const QString& cleaned);

// A message text as the modem is sent it in text mode with the character
// set "GSM" (the GSM 7-bit default alphabet, one byte per character): CR and
// LF as they are; every other control character (Ctrl-Z and ESC among them)
// dropped; a character the alphabet lacks written "?". While it takes a
// text the modem acts on ESC, backspace and Ctrl-Z, so no character goes
// whose bytes would be one of them: the extension table's characters (ESC
// and a code) and "ò" (backspace) and "Ξ" (Ctrl-Z) go as a stand-in of the
// default alphabet, "(" for "[" and "{", ")" for "]" and "}", "/" for "\",
// "-" for "~", "E" for "€", "o" for "ò", "?" for "^", "|" and "Ξ".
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
