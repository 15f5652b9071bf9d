#include "AtJobs.h"

#include "GsmText.h"

#include <QRegularExpression>

namespace orvex::modem {

namespace {

CommandResult::Outcome outcomeOf(AtLine::Kind kind)
{
    switch (kind) {
    case AtLine::Ok:
        return CommandResult::Ok;
    case AtLine::CmsError:
        return CommandResult::CmsError;
    case AtLine::CmeError:
        return CommandResult::CmeError;
    default:
        return CommandResult::Error;
    }
}

} // namespace

// --- CommandJob ---

CommandJob::CommandJob(QString command, Done done, int waitMs)
    : m_command(std::move(command)), m_done(std::move(done)), m_waitMs(waitMs)
{
}

void CommandJob::start()
{
    writeCommand(m_command);
    arm(m_waitMs < 0 ? timings().commandMs : m_waitMs);
}

void CommandJob::line(const AtLine& line)
{
    if (!line.isFinal()) {
        m_result.information << line.text;
        return;
    }
    m_result.outcome = outcomeOf(line.kind);
    m_result.code = line.code;
    finish();
}

void CommandJob::timeout()
{
    m_result.outcome = CommandResult::Timeout;
    finish();
}

void CommandJob::lost()
{
    m_result.outcome = CommandResult::Cut;
    finish();
}

void CommandJob::report()
{
    if (m_done)
        m_done(m_result);
}

// --- SendSmsJob ---

SendSmsJob::SendSmsJob(const QString& number, const QString& text, Done done, TryFailed tryFailed, int maxTries)
    : m_number(cleanDialNumber(number)), m_text(encodeText(text)), m_done(std::move(done)),
      m_tryFailed(std::move(tryFailed)), m_maxTries(qMax(1, maxTries))
{
}

void SendSmsJob::start()
{
    if (!isDialNumber(m_number)) {
        end(SendResult::Refused);
        return;
    }
    startTry();
}

void SendSmsJob::startTry()
{
    ++m_result.tries;
    m_stage = Stage::Prompt;
    writeCommand(QStringLiteral("AT+CMGS=\"%1\"").arg(m_number));
    arm(timings().promptMs);
}

void SendSmsJob::prompt()
{
    if (m_stage != Stage::Prompt)
        return;   // a line break inside the text is prompted again
    m_stage = Stage::Result;
    m_result.messageReference = -1;
    writeText(m_text);
    arm(timings().resultMs);
}

void SendSmsJob::line(const AtLine& line)
{
    if (line.isFinal()) {
        if (m_stage == Stage::Result && line.kind == AtLine::Ok)
            end(SendResult::Sent);
        else
            tryFailed(line);   // an error, or any result instead of the prompt
        return;
    }
    static const QRegularExpression reference(QStringLiteral("^\\+CMGS: ([0-9]{1,5})\\z"));
    if (m_stage == Stage::Result) {
        if (const QRegularExpressionMatch m = reference.match(line.text); m.hasMatch())
            m_result.messageReference = m.captured(1).toInt();
    }
}

void SendSmsJob::tryFailed(const AtLine& line)
{
    m_result.errorKind = line.kind;
    m_result.errorCode = line.code;
    if (m_result.tries >= m_maxTries) {
        end(SendResult::Failed);
        return;
    }
    if (m_tryFailed)
        m_tryFailed(m_result.tries);
    startTry();
}

void SendSmsJob::timeout()
{
    if (m_stage == Stage::Prompt) {
        // The modem may be waiting for a text after all: ESC leaves it.
        writeRaw(QByteArray(1, Escape));
        end(SendResult::NotAnswering);
    } else {
        end(SendResult::Unknown);
    }
}

void SendSmsJob::lost()
{
    end(m_result.tries > 0 && m_stage == Stage::Result ? SendResult::Unknown : SendResult::CutBeforeText);
}

void SendSmsJob::end(SendResult::Outcome outcome)
{
    m_result.outcome = outcome;
    finish();
}

void SendSmsJob::report()
{
    if (m_done)
        m_done(m_result);
}

// --- ListJob ---

ListJob::ListJob(Done done, const QString& status) : m_done(std::move(done))
{
    static const QStringList known{QStringLiteral("ALL"), QStringLiteral("REC UNREAD"), QStringLiteral("REC READ"),
                                   QStringLiteral("STO UNSENT"), QStringLiteral("STO SENT")};
    m_status = known.contains(status) ? status : known.first();
}

void ListJob::start()
{
    writeCommand(QStringLiteral("AT+CMGL=\"%1\"").arg(m_status));
    arm(timings().listingSilenceMs);
}

void ListJob::received()
{
    if (!m_end)
        arm(timings().listingSilenceMs);
}

void ListJob::line(const AtLine& line)
{
    if (line.isFinal() && !m_end) {
        m_end = line;
        m_afterEnd.clear();
        m_lineAwaited = false;
        arm(timings().listingEndMs);
        return;
    }
    if (m_end && (line.text.isEmpty() || line.isUnsolicited())) {
        m_afterEnd << line.text;
        return;
    }
    if (m_end) {
        // More came: the result line was a line of a text.
        m_result.lines << m_end->text << m_afterEnd;
        m_end.reset();
        m_afterEnd.clear();
        if (line.isFinal()) {
            this->line(line);
            return;
        }
        arm(timings().listingSilenceMs);
    }
    m_result.lines << line.text;
}

void ListJob::timeout()
{
    if (m_end && lineUnderWay() && !m_lineAwaited) {
        // A line after the result is on its way: it decides.
        m_lineAwaited = true;
        arm(timings().listingSilenceMs);
        return;
    }
    if (m_end && !lineUnderWay()) {
        m_result.outcome = outcomeOf(m_end->kind);
        m_result.code = m_end->code;
    } else {
        m_result.outcome = CommandResult::Timeout;
    }
    finish();
}

void ListJob::lost()
{
    m_result.outcome = CommandResult::Cut;
    finish();
}

void ListJob::report()
{
    if (m_done)
        m_done(m_result);
}

} // namespace orvex::modem
