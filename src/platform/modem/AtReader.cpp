/*
 * Cuts the modem's byte stream into line and prompt events, carrying an unfinished line from one
 * feed() to the next.
 */
#include "AtReader.h"

namespace orvex::modem {

std::vector<AtEvent> AtReader::feed(const QByteArray& bytes)
{
    std::vector<AtEvent> events;
    for (const char byte : bytes) {
        if (byte == '\n' && m_afterCr) {
            // The LF of a CR LF pair: the line ended at the CR.
            m_afterCr = false;
            continue;
        }
        // Kept across calls, so a CR that ends one chunk and an LF that opens the next make one
        // line end, not two.
        m_afterCr = byte == '\r';
        if (byte == '\r' || byte == '\n') {
            events.push_back({AtEvent::Line, m_partial});
            m_partial.clear();
            continue;
        }
        m_partial += QChar::fromLatin1(byte);
        if (m_promptAwaited && m_partial == QLatin1String("> ")) {
            events.push_back({AtEvent::Prompt, {}});
            m_partial.clear();
        }
    }
    return events;
}

void AtReader::reset()
{
    m_partial.clear();
    m_afterCr = false;
}

} // namespace orvex::modem
