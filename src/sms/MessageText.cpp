/*
 * Converts typed text to the form that is sent and stored. Lengths are taken after that
 * conversion, so a text that fits as typed may still be refused.
 */
#include "MessageText.h"

#include "platform/modem/GsmText.h"
#include "settings/MessageQueue.h"

namespace orvex::sms {

QString textAsSent(const QString& text) { return modem::decodeGsm(modem::encodeText(text)); }

QString messageText(const QString& boxText)
{
    QString text = textAsSent(boxText);
    // Existing pairs become LF first; otherwise the next step would turn CR LF into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

qsizetype sentLength(const QString& boxText) { return messageText(boxText).size(); }

std::optional<QString> outgoingMessage(const QString& boxText, bool trimmed)
{
    QString text = messageText(boxText);
    if (trimmed)
        text = text.trimmed();
    if (text.size() > settings::MessageBodyLength)
        return std::nullopt;
    return text;
}

bool fitsMessage(const QString& text) { return outgoingMessage(text).has_value(); }

} // namespace orvex::sms
