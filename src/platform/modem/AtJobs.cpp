/*
 * Runs modem commands as jobs: each writes its command in start(), arms a wait, and is then driven
 * by lines, a prompt, a timeout or a lost link until it finishes. A plain command ends at its
 * first final line. A message send goes from prompt to text to result and may start over after an
 * error. A reply that holds message texts must first decide whether a result line is really its
 * end. Results gather in a member and reach the callback in report().
 */
#include "AtJobs.h"

#include "GsmText.h"
#include "SmsListing.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvex::modem {

namespace {

// Called with final kinds only, so the default case stands for a plain ERROR.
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
    // Zero counts as a wait of its own; only a negative value falls back on the timings.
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
    unanswered();
    // Lines that came before the silence stay in the result's information.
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

QString imsiOf(const CommandResult& result)
{
    static const QRegularExpression imsi(QStringLiteral("^(?:\\+CIMI: ?)?([0-9]{6,15})\\z"));
    if (result.outcome != CommandResult::Ok)
        return {};
    // The first matching line wins: "+CIMI: 001010123456789" and the bare digits both give
    // "001010123456789".
    for (const QString& line : result.information) {
        if (const QRegularExpressionMatch m = imsi.match(line.trimmed()); m.hasMatch())
            return m.captured(1);
    }
    return {};
}

// --- SendSmsJob ---

SendSmsJob::SendSmsJob(const QString& number, const QString& text, Done done, TryFailed tryFailed, int maxTries)
    : m_number(cleanDialNumber(number)), m_text(encodeText(text)), m_done(std::move(done)),
      m_tryFailed(std::move(tryFailed)), m_maxTries(qMax(1, maxTries))
{
}

void SendSmsJob::start()
{
    // The number goes between quotes in the command, so a bad one ends the job before anything is
    // written, with tries still 0.
    if (!isDialNumber(m_number)) {
        end(SendResult::Refused);
        return;
    }
    startTry();
}

void SendSmsJob::startTry()
{
    // Counted before the command goes out, so with maxTries 3 it is the third error that ends the
    // job in tryFailed().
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
    // A try may have given a reference and then an error; that reference must not make a later OK
    // count as Sent.
    m_result.messageReference = -1;
    writeText(m_text);
    arm(timings().resultMs);
}

void SendSmsJob::line(const AtLine& line)
{
    if (line.isFinal()) {
        if (m_stage == Stage::Result && line.kind == AtLine::Ok)
            // The modem took the text only when it gave the message its
            // reference; an OK alone closes a text it cancelled.
            end(m_result.messageReference >= 0 ? SendResult::Sent : SendResult::Cancelled);
        else
            tryFailed(line);   // an error, or any result instead of the prompt
        return;
    }
    static const QRegularExpression reference(QStringLiteral("^\\+CMGS: ([0-9]{1,5})\\z"));
    // A reference counts only once the text has been written.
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
    // Called before startTry() counts up, so the callback gets the number of the try that just
    // failed.
    if (m_tryFailed)
        m_tryFailed(m_result.tries);
    startTry();
}

void SendSmsJob::timeout()
{
    unanswered();
    // Before the prompt no text has gone out in this try. After the text the modem may have sent
    // the message, so silence then means Unknown and is not tried again.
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
    // startTry() sets the stage back, so a link lost while a second prompt is awaited gives
    // CutBeforeText, although an earlier try wrote the text and got an error.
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

// --- TextReplyJob ---

TextReplyJob::TextReplyJob(QString command, Done done) : m_command(std::move(command)), m_done(std::move(done)) {}

void TextReplyJob::start()
{
    writeCommand(m_command);
    arm(timings().listingSilenceMs);
}

void TextReplyJob::received()
{
    // Bytes renew the silence wait, so a long listing may take its time. While a possible end is
    // held they must not, or the listing end wait would be pushed back.
    if (!m_end)
        arm(timings().listingSilenceMs);
}

void TextReplyJob::line(const AtLine& line)
{
    // The result line is not yet among the lines handed to wholeReply(). Unless the job is
    // certain, the line is only held as a possible end.
    if (line.isFinal() && !m_end) {
        if (wholeReply(m_result.lines)) {
            end(line);
            return;
        }
        m_end = line;
        m_afterEnd.clear();
        m_lineAwaited = false;
        arm(timings().listingEndMs);
        return;
    }
    // These decide nothing, but are kept in order in case the held result turns out to be part of
    // a text.
    if (m_end && (line.text.isEmpty() || line.isUnsolicited())) {
        m_afterEnd << line.text;
        return;
    }
    // With a text of "OK" and "see you", the OK is held until "see you" comes; then both become
    // lines, and the next OK is held as the new possible end.
    if (m_end) {
        // More came: the result line was a line of a text.
        m_result.lines << m_end->text << m_afterEnd;
        m_end.reset();
        m_afterEnd.clear();
        if (line.isFinal()) {
            // No end is held now, so this call takes the first branch and goes no deeper.
            this->line(line);
            return;
        }
        arm(timings().listingSilenceMs);
    }
    m_result.lines << line.text;
}

void TextReplyJob::timeout()
{
    // A partial line after the held result gets one more wait. If it is still unfinished when that
    // runs out, the reply ends as Timeout below, since the held result can no longer be trusted as
    // the end.
    if (m_end && lineUnderWay() && !m_lineAwaited) {
        // A line after the result is on its way: it decides.
        m_lineAwaited = true;
        arm(timings().listingSilenceMs);
        return;
    }
    if (m_end && !lineUnderWay()) {
        end(*m_end);
        return;
    }
    unanswered();
    m_result.outcome = CommandResult::Timeout;
    finish();
}

void TextReplyJob::end(const AtLine& result)
{
    m_result.outcome = outcomeOf(result.kind);
    m_result.code = result.code;
    finish();
}

void TextReplyJob::lost()
{
    m_result.outcome = CommandResult::Cut;
    finish();
}

void TextReplyJob::report()
{
    if (m_done)
        m_done(m_result);
}

// --- ListJob ---

namespace {

QString listCommand(const QString& status)
{
    // Only one of these goes between the quotes. The match is exact, so "rec read" lists "ALL".
    static const QStringList known{QStringLiteral("ALL"), QStringLiteral("REC UNREAD"), QStringLiteral("REC READ"),
                                   QStringLiteral("STO UNSENT"), QStringLiteral("STO SENT")};
    return QStringLiteral("AT+CMGL=\"%1\"").arg(known.contains(status) ? status : known.first());
}

} // namespace

ListJob::ListJob(Done done, const QString& status) : TextReplyJob(listCommand(status), std::move(done)) {}

// --- ReadJob ---

ReadJob::ReadJob(int index, WholeText wholeText, Done done)
    : TextReplyJob(QStringLiteral("AT+CMGR=") + QString::number(qMax(0, index)), std::move(done)),
      m_wholeText(std::move(wholeText))
{
}

bool ReadJob::wholeReply(const QStringList& lines) const
{
    // Before a header a result is the whole answer: an empty index, an error.
    if (std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.isEmpty(); }))
        return true;
    const std::optional<QStringList> text = readMessageLines(lines);
    // With no header, no callback or a text the callback does not accept, the job falls back on
    // the listing end wait.
    return text && m_wholeText && m_wholeText(*text);
}

} // namespace orvex::modem
