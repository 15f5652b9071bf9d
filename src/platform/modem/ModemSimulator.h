#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>

namespace orvex::modem {

// A GSM modem, without any I/O: bytes from the line go into input(), bytes
// to the line come out of output(), replies on timers. Echo is on as a
// modem's E1; result codes are verbose, each framed CR LF ... CR LF. As a
// modem after power-on it is in PDU mode (+CMGF=0), where the text-mode
// AT+CMGS, AT+CMGL and AT+CMGR are refused with +CMS ERROR: 304, and its
// character set is "IRA"; texts go over the line in the set AT+CSCS chose
// ("GSM": the GSM 7-bit default alphabet, one byte a character, ESC and a
// code for the extension table in what it lists; "IRA": ASCII; "8859-1":
// Latin-1), a character the set lacks as "?". While it takes a text it acts
// as TS 27.005 says, whatever the set: Ctrl-Z sends, ESC cancels (no
// +CMGS, OK, and what follows is the command line's), backspace deletes the
// character before it.
class ModemSimulator final : public QObject {
    Q_OBJECT
public:
    // Where a failure on demand strikes.
    enum class Stage {
        Command,   // any command line
        Cmgs,      // the reply to AT+CMGS (instead of the prompt)
        Text,      // the reply after the text's Ctrl-Z
        Cmgl,      // the listing
        Cmgr,      // the reply to AT+CMGR
        Cmgd,      // the reply to AT+CMGD
        Cimi,      // the reply to AT+CIMI
        SetUp,     // AT, AT+IPR, AT+CNMI, AT+CLIP, AT+CMGF, AT+CSCS, AT&W
    };
    struct Fault {
        enum Kind { Silent, Error, CmsError, Garbage, DropLine, Slow };
        Kind kind = Silent;
        int code = 0;       // CmsError's number
        QByteArray bytes;   // Garbage's bytes
        int ms = 0;         // Slow's delay; for an error, garbage or a drop, how late it comes

        // The same fault, coming `ms` after the command instead of at once:
        // an error after the program stopped waiting.
        Fault after(int delayMs) const
        {
            Fault f = *this;
            f.ms = qMax(0, delayMs);
            return f;
        }

        static Fault silent() { return make(Silent); }
        static Fault error() { return make(Error); }
        static Fault cmsError(int n)
        {
            Fault f = make(CmsError);
            f.code = n;
            return f;
        }
        // The default: binary noise and a "+CMGS" line without a number.
        static Fault garbage(QByteArray bytes = QByteArray("\xFF\x00#@!\r\n+CMGS\r\n", 14))
        {
            Fault f = make(Garbage);
            f.bytes = std::move(bytes);
            return f;
        }
        static Fault dropLine() { return make(DropLine); }
        static Fault slow(int ms)
        {
            Fault f = make(Slow);
            f.ms = ms;
            return f;
        }
        static Fault make(Kind kind)
        {
            Fault f;
            f.kind = kind;
            return f;
        }
    };

    // A message on the SIM.
    struct Stored {
        int index = 0;
        QString status = QStringLiteral("REC UNREAD");   // REC UNREAD, REC READ, STO UNSENT, STO SENT
        QString number;      // the sender (or the recipient of a stored outgoing one)
        QString alpha;       // written between quotes when not empty
        QString stamp;       // "yy/MM/dd,hh:mm:ss+zz"; empty for a stored outgoing one
        QString text;        // as listed; line breaks as CR LF
    };
    // A message the modem accepted for sending.
    struct Sent {
        QString number;
        QByteArray bytes;    // the text exactly as received, without the Ctrl-Z
        QString text;        // what the bytes read as in the character set
    };

    explicit ModemSimulator(QObject* parent = nullptr);
    ~ModemSimulator() override;

    void input(const QByteArray& bytes);

    // --- the SIM and what was done ---
    const QStringList& commandLog() const { return m_commandLog; }
    const QList<Sent>& sent() const { return m_sent; }
    const QList<Stored>& storage() const { return m_storage; }
    // ESC bytes received outside a text (a sender giving up on a prompt).
    int escapesReceived() const { return m_escapes; }
    // Texts cancelled by an ESC inside them.
    int textsCancelled() const { return m_cancelled; }
    // A message arrives: stored unread and, when AT+CNMI asked for it,
    // announced as +CMTI. An invalid stamp is now. Returns its index.
    int deliver(const QString& sender, const QString& text, const QDateTime& stamp = {});
    // Puts a message on the SIM silently, as it is (any index, status, alpha,
    // stamp or text). A message at the same index is replaced.
    void store(const Stored& message);
    // Calls: RING (and +CLIP when asked for) now and every ring interval
    // until ATH.
    void ring(const QString& number);
    void setRingIntervalMs(int ms) { m_ringTimer.setInterval(ms); }
    // Writes bytes to the line now (after what is already on its way).
    void inject(const QByteArray& bytes);

    // --- failures on demand ---
    void failNext(Stage stage, const Fault& fault, int times = 1);
    void clearFaults() { m_faults.clear(); }

    // --- knobs ---
    void setEcho(bool on) { m_echo = on; }
    bool echo() const { return m_echo; }
    void setReplyDelay(int ms) { m_replyDelayMs = qMax(0, ms); }
    // Cuts every reply into chunks of `bytes` with `gapMs` between them; 0 bytes: whole.
    void setChunking(int bytes, int gapMs);
    bool textMode() const { return m_textMode; }
    // As a modem whose stored profile holds text mode and a character set:
    // for tests of an exchange without the set-up.
    void setTextMode(bool on) { m_textMode = on; }
    void setCharset(const QString& set) { m_charset = set; }
    const QString& charset() const { return m_charset; }
    // The SIM's identity (IMSI) that AT+CIMI gives, as 3GPP TS 27.007 has
    // it: the digits on a line of their own, then OK. Empty: a SIM that gives
    // none (not ready, or no SIM), answered ERROR.
    void setImsi(const QString& imsi) { m_imsi = imsi; }
    const QString& imsi() const { return m_imsi; }
    // A text as the line carries it in the current character set, and back.
    QByteArray toLine(const QString& text) const;
    QString fromLine(const QByteArray& bytes) const;

    static QString stampText(const QDateTime& time);

signals:
    void output(const QByteArray& bytes);
    // A whole command line arrived (as commandLog() records it).
    void commandReceived(const QString& line);
    // A DropLine fault: the line must go now (the pty closes its master).
    void dropRequested();
    // A message was accepted for sending.
    void messageSent(const QString& number, const QByteArray& bytes);

private:
    struct Pending {
        QByteArray bytes;
        int delayMs = 0;
        bool drop = false;
    };
    struct QueuedFault {
        Stage stage;
        Fault fault;
        int times;
    };

    void commandLine(const QString& line);
    void textEnded();
    void textCancelled();
    // One byte of a text being entered.
    void textByte(char byte, QByteArray& echoed);
    void runCommand(const QString& line, const QString& upper);
    void listMessages(const QString& status, const Fault* fault);
    void readMessage(int index, const Fault* fault);
    // A message's header fields after "+CMGL: <index>," or "+CMGR: ".
    QByteArray headerFields(const Stored& message) const;
    // The fault for a stage, taken from the queue; nullptr when none.
    bool takeFault(Stage stage, Fault& fault, bool orCommand = true);
    // Sends a normal reply, or what the fault puts in its place.
    void reply(const QByteArray& bytes, const Fault* fault);
    void send(const QByteArray& bytes, int delayMs = 0);
    void sendDrop(int delayMs = 0);
    void pump();
    int nextIndex() const;
    void ringOnce();

    QByteArray m_line;
    bool m_inText = false;
    QString m_textNumber;
    QByteArray m_text;
    bool m_echo = true;
    bool m_textMode = false;
    bool m_clip = false;
    int m_cnmiMt = 0;
    int m_rate = 9600;
    QString m_charset = QStringLiteral("IRA");
    QString m_imsi = QStringLiteral("410011234567890");
    int m_nextReference = 1;
    int m_escapes = 0;
    int m_cancelled = 0;
    int m_replyDelayMs = 0;
    int m_chunkBytes = 0;
    int m_chunkGapMs = 0;
    QString m_ringNumber;

    QStringList m_commandLog;
    QList<Sent> m_sent;
    QList<Stored> m_storage;
    QList<QueuedFault> m_faults;
    std::deque<Pending> m_pending;
    QTimer m_pumpTimer;
    QTimer m_ringTimer;
};

} // namespace orvex::modem
