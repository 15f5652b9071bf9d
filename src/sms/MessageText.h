#pragma once

#include <QString>

#include <optional>

namespace orvex::sms {

// A message text as the modem will send it: the GSM alphabet, with CR and
// LF as typed, other control characters dropped, a character the alphabet
// lacks (Urdu included) as "?", and a stand-in for each character the modem
// would act on inside a text ("(" for "[", ...; modem::encodeText).
QString textAsSent(const QString& text);
// A message text as the queue and the modem keep it: as it will be sent,
// line breaks as CR LF.
QString messageText(const QString& boxText);
// Its length as sent and stored: a stand-in counts one, a line break two.
qsizetype sentLength(const QString& boxText);

// The one rule of every route that sends or queues a message: the text that
// goes to the modem and into the row, exactly (messageText(), trimmed at both
// ends when asked); none when it is longer than the queue holds, and then
// nothing may be sent or stored (settings::messageTooLongText() says why).
std::optional<QString> outgoingMessage(const QString& boxText, bool trimmed = false);
// True when a text, as it is sent, fits in a row.
bool fitsMessage(const QString& text);

} // namespace orvex::sms
