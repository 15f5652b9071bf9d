#pragma once

#include "AtChannel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvex::modem {

// How a command ended.
struct CommandResult {
    enum Outcome { Ok, Error, CmsError, CmeError, Timeout, Cut };
    Outcome outcome = Timeout;
    int code = 0;               // the number of a +CMS/+CME ERROR
    QStringList information;    // the lines before the result ("+CSQ: 20,99")
};

// One command line and its final result: the set-up steps, ATH, AT+CMGD.
class CommandJob final : public AtJob {
public:
    using Done = std::function<void(const CommandResult&)>;
    // A negative wait is the timings' command wait.
    CommandJob(QString command, Done done, int waitMs = -1);

    // The delete command for a stored message; the index is a number, so
    // nothing else can be written with it.
    static QString deleteCommand(int index) { return QStringLiteral("AT+CMGD=") + QString::number(index); }
    // Asks for the SIM's own identity, its IMSI (3GPP TS 27.007 +CIMI).
    static QString imsiCommand() { return QStringLiteral("AT+CIMI"); }

protected:
    void start() override;
    void line(const AtLine& line) override;
    void timeout() override;
    void lost() override;
    void report() override;

private:
    QString m_command;
    Done m_done;
    int m_waitMs;
    CommandResult m_result;
};

// The IMSI in a reply to AT+CIMI: 6 to 15 digits on a line of their own (a
// few modems put "+CIMI: " before them), then OK. Empty when the modem gives
// none: an error, no such line, or no result at all.
QString imsiOf(const CommandResult& result);

// How a message send ended (one outcome for all its tries).
struct SendResult {
    enum Outcome {
        Sent,           // +CMGS and OK after the text
        Failed,         // ERROR / +CMS / +CME ERROR on every try
        Cancelled,      // OK without +CMGS after the text: the modem dropped it (not tried again)
        NotAnswering,   // no prompt within the wait: ESC written, the text never was
        Unknown,        // the text went out and no result came (or the link went)
        CutBeforeText,  // the link went before the text was written
        Refused,        // the number is no dial number: nothing was written
    };
    Outcome outcome = Refused;
    int messageReference = -1;   // the modem's <mr>, when it gave one
    int tries = 0;
    // The last failed try's result line kind and number.
    AtLine::Kind errorKind = AtLine::Error;
    int errorCode = 0;
};

// Sends one message: AT+CMGS with the cleaned number, the prompt, the text
// and Ctrl-Z, the result. Only a definite error is tried again (up to
// maxTries); silence before the prompt, a lost result and a lost link are
// not, so a message is never sent twice by a retry. A message is sent only
// when the modem answers the text with its reference (+CMGS) and OK; an OK
// alone ends a text the modem cancelled, which is not tried again either
// (the same text would be cancelled again).
class SendSmsJob final : public AtJob {
public:
    using Done = std::function<void(const SendResult&)>;
    // Called after a failed try that will be tried again (1 after the first).
    using TryFailed = std::function<void(int failedTry)>;
    SendSmsJob(const QString& number, const QString& text, Done done, TryFailed tryFailed = {}, int maxTries = 3);

protected:
    void start() override;
    void line(const AtLine& line) override;
    void prompt() override;
    void timeout() override;
    void lost() override;
    void report() override;
    bool awaitsPrompt() const override { return true; }

private:
    enum class Stage { Prompt, Result };
    void startTry();
    void tryFailed(const AtLine& line);
    void end(SendResult::Outcome outcome);

    QString m_number;
    QByteArray m_text;
    Done m_done;
    TryFailed m_tryFailed;
    int m_maxTries;
    Stage m_stage = Stage::Prompt;
    SendResult m_result;
};

// How a listing or a read ended, and its lines.
struct ListResult {
    CommandResult::Outcome outcome = CommandResult::Timeout;
    int code = 0;
    // Every line between the command and the final result, empty lines included.
    QStringList lines;
};

// A command whose reply holds message texts, which may hold any line, "OK"
// and "ERROR" among them: a result line ends the reply only when it is the
// last thing the modem says (nothing but empty lines and notices follows it
// for the timings' listing end), or at once when the job knows the lines
// before it are whole. A reply during which no byte came for the timings'
// listing wait has timed out.
class TextReplyJob : public AtJob {
public:
    using Done = std::function<void(const ListResult&)>;

protected:
    TextReplyJob(QString command, Done done);
    // True when the reply's lines so far, ended by a result line, are the
    // whole reply for certain.
    virtual bool wholeReply(const QStringList&) const { return false; }

    void start() override;
    void line(const AtLine& line) override;
    void received() override;
    void timeout() override;
    void lost() override;
    void report() override;
    bool takesEveryLine() const override { return true; }

private:
    void end(const AtLine& result);

    QString m_command;
    Done m_done;
    // The result line that may end the reply, and the lines after it that
    // say nothing yet (empty lines, notices).
    std::optional<AtLine> m_end;
    QStringList m_afterEnd;
    bool m_lineAwaited = false;
    ListResult m_result;
};

// AT+CMGL="<status>" (one of the five statuses; anything else lists
// "ALL"): the stored messages.
class ListJob final : public TextReplyJob {
public:
    explicit ListJob(Done done, const QString& status = QStringLiteral("ALL"));
};

// AT+CMGR=<index>: the one message at an index (a "+CMGR: " header and its
// text), or none (a result alone). A reply whose text the listing shows
// whole ends at its result, without the wait for what may follow it.
class ReadJob final : public TextReplyJob {
public:
    // Whether a text (lines as read off the line) is the message's whole text.
    using WholeText = std::function<bool(const QStringList& text)>;
    ReadJob(int index, WholeText wholeText, Done done);

protected:
    bool wholeReply(const QStringList& lines) const override;

private:
    WholeText m_wholeText;
};

} // namespace orvex::modem
