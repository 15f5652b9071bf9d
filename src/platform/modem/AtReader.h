#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace orvex::modem {

// What the modem's bytes are cut into: lines, and the text-input prompt.
struct AtEvent {
    enum Kind { Line, Prompt };
    Kind kind = Line;
    QString text;   // a line without its end; empty for a prompt
    bool operator==(const AtEvent&) const = default;
};

// Cuts the modem's bytes (Latin-1) into lines at CR, LF or CR LF, keeping a
// partial line across reads, so replies may arrive in any chunks. While a
// prompt is awaited, a "> " at the start of a line is the prompt at once,
// without a line end; otherwise it is text (a listed message may begin with
// it). Empty lines are reported too (a listed message may hold one).
class AtReader {
public:
    std::vector<AtEvent> feed(const QByteArray& bytes);
    void reset();
    // Forgets an unfinished line (what came before a command was written),
    // so that what the modem says next starts a line.
    void dropPartial() { m_partial.clear(); }
    void setPromptAwaited(bool awaited) { m_promptAwaited = awaited; }
    // The bytes of an unfinished line.
    const QString& partial() const { return m_partial; }

private:
    QString m_partial;
    bool m_afterCr = false;
    bool m_promptAwaited = true;
};

} // namespace orvex::modem
