/*
 * Sorts one modem line into a kind by its exact text or its prefix, so that jobs can tell a
 * command's end from a notice or plain information.
 */
#include "AtResult.h"

#include <QRegularExpression>

namespace orvex::modem {

AtLine classify(const QString& line)
{
    AtLine result;
    result.text = line;
    if (line == QLatin1String("OK")) {
        result.kind = AtLine::Ok;
    } else if (line == QLatin1String("ERROR")) {
        result.kind = AtLine::Error;
    } else if (line == QLatin1String("RING")) {
        result.kind = AtLine::Ring;
    } else if (line.startsWith(QLatin1String("+CLIP: "))) {
        result.kind = AtLine::Clip;
    } else if (line.startsWith(QLatin1String("+CMTI: "))) {
        result.kind = AtLine::Cmti;
    } else if (line.startsWith(QLatin1String("+CMT: ")) || line.startsWith(QLatin1String("+CDS: "))) {
        result.kind = AtLine::Unsolicited;
    } else {
        // "+CMS ERROR: 304" gives CmsError with code 304. An error in words, or with more than
        // five digits, does not match and stays Information, the kind a new AtLine has.
        static const QRegularExpression error(QStringLiteral("^\\+(CMS|CME) ERROR: ([0-9]{1,5})\\z"));
        if (const QRegularExpressionMatch m = error.match(line); m.hasMatch()) {
            result.kind = m.captured(1) == QLatin1String("CMS") ? AtLine::CmsError : AtLine::CmeError;
            result.code = m.captured(2).toInt();
        }
    }
    return result;
}

} // namespace orvex::modem
