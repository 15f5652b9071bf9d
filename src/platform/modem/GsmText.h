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

// A message text as the modem is sent it (text mode, character set "GSM"):
// printable ASCII, CR and LF as they are; every other control character
// (Ctrl-Z and ESC among them) dropped; every other character written "?".
QByteArray encodeText(const QString& text);
// What the modem's bytes read as (Latin-1).
QString decodeText(const QByteArray& bytes);

} // namespace orvex::modem
