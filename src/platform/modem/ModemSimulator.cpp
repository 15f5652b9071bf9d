/*
 * Plays the modem's side of an AT line: input() takes the bytes written to it, and answers leave
 * through the output signal. Bytes build a command line up to a CR or, after AT+CMGS, a message
 * text up to Ctrl-Z or ESC. runCommand() matches the line, changes settings or stored messages and
 * queues an answer. Faults set by failNext() wait for their stage and then replace or delay that
 * answer. Output passes through one queue, which pump() empties in order, with the delays and
 * chunk sizes asked for.
 */
#include "ModemSimulator.h"

#include "GsmText.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvex::modem {

namespace {

// The leading CR LF makes a reader see an empty line before the text.
QByteArray framed(const QString& line) { return "\r\n" + line.toLatin1() + "\r\n"; }

const QByteArray kOk = "\r\nOK\r\n";
const QByteArray kError = "\r\nERROR\r\n";

} // namespace

ModemSimulator::ModemSimulator(QObject* parent) : QObject(parent)
{
    // pump() starts it anew for each delay, and takes a running timer to mean that the queue is
    // waiting.
    m_pumpTimer.setSingleShot(true);
    connect(&m_pumpTimer, &QTimer::timeout, this, &ModemSimulator::pump);
    m_ringTimer.setInterval(3000);
    connect(&m_ringTimer, &QTimer::timeout, this, &ModemSimulator::ringOnce);
}

QByteArray ModemSimulator::toLine(const QString& text) const
{
    if (m_charset == QLatin1String("GSM")) {
        QByteArray bytes;
        for (const char32_t c : text.toUcs4())
            bytes += gsmBytes(c);
        return bytes;
    }
    // "é" goes as 0xE9 in 8859-1, and as "?" in IRA, which ends at 0x7F.
    const char32_t last = m_charset == QLatin1String("8859-1") ? 0xFF : 0x7F;
    QByteArray bytes;
    for (const char32_t c : text.toUcs4())
        bytes += c <= last ? char(c) : '?';
    return bytes;
}

QString ModemSimulator::fromLine(const QByteArray& bytes) const
{
    // Bytes are read by the character set in force at the time of the call, so a changed AT+CSCS
    // changes how the same bytes read.
    if (m_charset == QLatin1String("GSM"))
        return decodeGsm(bytes);
    if (m_charset == QLatin1String("8859-1"))
        return QString::fromLatin1(bytes);
    QString text;
    for (const char byte : bytes)
        text += static_cast<unsigned char>(byte) < 0x80 ? QChar::fromLatin1(byte) : QChar(u'?');
    return text;
}

ModemSimulator::~ModemSimulator() = default;

QString ModemSimulator::stampText(const QDateTime& time)
{
    // The offset is written in quarter hours: +02:00 is 7200 seconds and gives "+08", -05:00 gives
    // "-20". The sign is added apart, so that the number is padded to two digits by itself.
    const int quarters = time.offsetFromUtc() / 900;
    return time.toString(QStringLiteral("yy/MM/dd,HH:mm:ss")) + (quarters < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1").arg(qAbs(quarters), 2, 10, QLatin1Char('0'));
}

void ModemSimulator::setChunking(int bytes, int gapMs)
{
    // Zero turns chunking off, since pump() splits only for a positive size.
    m_chunkBytes = qMax(0, bytes);
    m_chunkGapMs = qMax(0, gapMs);
}

void ModemSimulator::failNext(Stage stage, const Fault& fault, int times)
{
    // Faults line up in the order they were added; a count of zero or less adds none.
    if (times > 0)
        m_faults.append({stage, fault, times});
}

bool ModemSimulator::takeFault(Stage stage, Fault& fault, bool orCommand)
{
    // The oldest fault that fits is taken: one for this stage or, with orCommand, one for any
    // command.
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        QueuedFault& queued = m_faults[i];
        if (queued.stage != stage && !(orCommand && queued.stage == Stage::Command))
            continue;
        // Copied out before the entry may be removed, because queued refers into the list.
        fault = queued.fault;
        if (--queued.times <= 0)
            m_faults.removeAt(i);
        return true;
    }
    return false;
}

void ModemSimulator::input(const QByteArray& bytes)
{
    QByteArray echoed;
    // Echo is gathered and flushed before a command or text is acted on, so it enters the queue
    // ahead of the answer. ATE0 is therefore still echoed itself.
    const auto flushEcho = [&] {
        if (m_echo && !echoed.isEmpty())
            send(echoed);
        echoed.clear();
    };
    for (const char byte : bytes) {
        if (m_inText) {
            if (byte == CtrlZ || byte == Escape) {
                flushEcho();
                m_inText = false;
                // After a cancel, what follows is the command line's.
                if (byte == CtrlZ)
                    textEnded();
                else
                    textCancelled();
            } else {
                textByte(byte, echoed);
            }
            continue;
        }
        echoed += byte;
        if (byte == '\r') {
            flushEcho();
            const QString line = QString::fromLatin1(m_line).trimmed();
            // Cleared before the command runs: an answer without delay is emitted from inside
            // commandLine(), and a receiver may write its next command right then.
            m_line.clear();
            if (!line.isEmpty())
                commandLine(line);
        } else if (byte == Escape) {
            // Outside a text ESC has nothing to cancel; it is counted and drops what was typed of
            // the line.
            ++m_escapes;
            m_line.clear();
        } else if (byte == Backspace) {
            // An LF is echoed but never joins the line, so commands may end in CR or CR LF.
            m_line.chop(1);
        } else if (byte != '\n') {
            m_line += byte;
        }
    }
    flushEcho();
}

void ModemSimulator::textByte(char byte, QByteArray& echoed)
{
    // Text entry as TS 27.005 has it: backspace deletes the character
    // before it, CR starts a new line of the text with a new prompt.
    if (byte == Backspace) {
        // The echo rubs the character out on a terminal; in an empty text there is nothing to rub
        // out.
        if (!m_text.isEmpty()) {
            m_text.chop(1);
            echoed += QByteArray("\b \b");
        }
        return;
    }
    m_text += byte;
    // With echo on, a CR brings a "> " although the text is already under way.
    // SendSmsJob::prompt() passes over it by its stage.
    echoed += byte == '\r' ? QByteArray("\r\n> ") : QByteArray(1, byte);
}

void ModemSimulator::textCancelled()
{
    ++m_cancelled;
    m_text.clear();
    // An OK without a reference is what SendSmsJob takes for a cancelled text.
    send(kOk, m_replyDelayMs);
}

void ModemSimulator::commandLine(const QString& line)
{
    // Logged and signalled before the check, so lines that are no command are recorded too.
    m_commandLog << line;
    emit commandReceived(line);
    const QString upper = line.toUpper();
    // A line that is no command is not answered, as a modem does.
    if (!upper.startsWith(QLatin1String("AT")))
        return;
    runCommand(line, upper);
}

void ModemSimulator::runCommand(const QString& line, const QString& upper)
{
    static const QRegularExpression ipr(QStringLiteral("^AT\\+IPR=([0-9]+)\\z"));
    static const QRegularExpression cscs(QStringLiteral("^AT\\+CSCS=\"([A-Z0-9-]+)\"\\z"));
    static const QRegularExpression cnmi(QStringLiteral("^AT\\+CNMI=([0-9]),([0-9])(,[0-9]){0,3}\\z"));
    static const QRegularExpression clip(QStringLiteral("^AT\\+CLIP=([01])\\z"));
    static const QRegularExpression cmgf(QStringLiteral("^AT\\+CMGF=([01])\\z"));
    static const QRegularExpression cmgs(QStringLiteral("^AT\\+CMGS=\"(.*)\"\\z"));
    static const QRegularExpression cmgl(QStringLiteral("^AT\\+CMGL(=\"([A-Z ]+)\")?\\z"));
    static const QRegularExpression cmgd(QStringLiteral("^AT\\+CMGD=([0-9]{1,5})\\z"));
    static const QRegularExpression cmgr(QStringLiteral("^AT\\+CMGR=([0-9]{1,5})\\z"));
    static const QRegularExpression dial(QStringLiteral("^\\+?[0-9]+\\z"));

    // Branches are tried in order, and the first that fits takes a fault for its stage, if one
    // waits, and answers. The fault is taken before the command is judged, so a refused one such
    // as AT+CSCS="UCS2" uses it up as well.
    const int delay = m_replyDelayMs;
    Fault fault;
    // A chain runs nothing: the program never writes one.
    if (upper.contains(QLatin1Char(';'))) {
        const bool faulty = takeFault(Stage::Command, fault);
        reply(kError, faulty ? &fault : nullptr);
        return;
    }
    QRegularExpressionMatch m;
    const bool setUp = upper == QLatin1String("AT") || upper == QLatin1String("AT&W") ||
                       upper.startsWith(QLatin1String("AT+IPR=")) || upper.startsWith(QLatin1String("AT+CNMI=")) ||
                       upper.startsWith(QLatin1String("AT+CLIP=")) || upper.startsWith(QLatin1String("AT+CMGF")) ||
                       upper.startsWith(QLatin1String("AT+CSCS"));
    if (setUp) {
        // Here a fault touches only the answer: AT+IPR=9600 under a Silent fault still sets the
        // rate.
        const bool faulty = takeFault(Stage::SetUp, fault);
        QByteArray answer = kOk;
        // These two succeed with nothing to change.
        if (upper == QLatin1String("AT") || upper == QLatin1String("AT&W")) {
        } else if ((m = ipr.match(upper)).hasMatch()) {
            m_rate = m.captured(1).toInt();
        } else if ((m = cscs.match(upper)).hasMatch()) {
            static const QStringList sets{QStringLiteral("GSM"), QStringLiteral("IRA"), QStringLiteral("8859-1")};
            if (sets.contains(m.captured(1)))
                m_charset = m.captured(1);
            else
                answer = kError;
        } else if (upper == QLatin1String("AT+CSCS?")) {
            answer = framed(QStringLiteral("+CSCS: \"%1\"").arg(m_charset)) + kOk;
        } else if ((m = cnmi.match(upper)).hasMatch()) {
            // Only the second number is kept: AT+CNMI=2,1,0,0,0 stores 1, which makes deliver()
            // announce new messages.
            m_cnmiMt = m.captured(2).toInt();
        } else if ((m = clip.match(upper)).hasMatch()) {
            m_clip = m.captured(1) == QLatin1String("1");
        } else if ((m = cmgf.match(upper)).hasMatch()) {
            m_textMode = m.captured(1) == QLatin1String("1");
        } else if (upper == QLatin1String("AT+CMGF?")) {
            answer = framed(QStringLiteral("+CMGF: %1").arg(m_textMode ? 1 : 0)) + kOk;
        } else {
            answer = kError;
        }
        reply(answer, faulty ? &fault : nullptr);
        return;
    }
    // The first nine characters are the command up to its opening quote; only they ignore case,
    // and the number is matched as written.
    if ((m = cmgs.match(line.mid(0, 9).toUpper() + line.mid(9))).hasMatch()) {
        const bool faulty = takeFault(Stage::Cmgs, fault);
        // Such a fault takes the prompt's place and text entry does not begin. A Slow one only
        // makes the prompt late.
        if (faulty && fault.kind != Fault::Slow) {
            reply({}, &fault);
            return;
        }
        if (!m_textMode) {
            reply(framed(QStringLiteral("+CMS ERROR: 304")), nullptr);
            return;
        }
        if (!dial.match(m.captured(1)).hasMatch()) {
            reply(framed(QStringLiteral("+CMS ERROR: 305")), nullptr);
            return;
        }
        // Set before the prompt goes out: without a delay it is emitted inside send(), and a text
        // written in answer must not be read as a command line.
        m_inText = true;
        m_textNumber = m.captured(1);
        m_text.clear();
        send("\r\n> ", faulty ? fault.ms : delay);
        return;
    }
    if ((m = cmgl.match(upper)).hasMatch()) {
        const bool faulty = takeFault(Stage::Cmgl, fault);
        if (!m_textMode) {
            // PDU mode lists by a number, never by a status text.
            reply(framed(QStringLiteral("+CMS ERROR: 304")), faulty && fault.kind != Fault::Slow ? &fault : nullptr);
            return;
        }
        // Without a status the command lists the unread messages, not the whole storage.
        listMessages(m.captured(2).isEmpty() ? QStringLiteral("REC UNREAD") : m.captured(2), faulty ? &fault : nullptr);
        return;
    }
    if ((m = cmgr.match(upper)).hasMatch()) {
        const bool faulty = takeFault(Stage::Cmgr, fault);
        if (!m_textMode) {
            // PDU mode reads a message as a PDU, which this modem does not write.
            reply(framed(QStringLiteral("+CMS ERROR: 304")), faulty && fault.kind != Fault::Slow ? &fault : nullptr);
            return;
        }
        readMessage(m.captured(1).toInt(), faulty ? &fault : nullptr);
        return;
    }
    if ((m = cmgd.match(upper)).hasMatch()) {
        const bool faulty = takeFault(Stage::Cmgd, fault);
        const int index = m.captured(1).toInt();
        const auto it = std::find_if(m_storage.begin(), m_storage.end(),
                                     [index](const Stored& s) { return s.index == index; });
        QByteArray answer = kOk;
        if (it == m_storage.end())
            answer = framed(QStringLiteral("+CMS ERROR: 321"));
        // A delete that fails on demand deletes nothing.
        if (it != m_storage.end() && (!faulty || fault.kind == Fault::Slow))
            m_storage.erase(it);
        reply(answer, faulty ? &fault : nullptr);
        return;
    }
    if (upper.startsWith(QLatin1String("AT+CIMI"))) {
        const bool faulty = takeFault(Stage::Cimi, fault);
        // Stays ERROR when no IMSI is set, which imsiOf() turns into an empty string.
        QByteArray answer = kError;
        if (upper == QLatin1String("AT+CIMI=?"))
            answer = kOk;
        else if (upper == QLatin1String("AT+CIMI") && !m_imsi.isEmpty())
            answer = framed(m_imsi) + kOk;
        reply(answer, faulty ? &fault : nullptr);
        return;
    }
    const bool faulty = takeFault(Stage::Command, fault);
    // What no branch has matched by now is answered with ERROR.
    QByteArray answer = kError;
    if (upper == QLatin1String("ATH")) {
        m_ringTimer.stop();
        answer = kOk;
    } else if (upper == QLatin1String("ATE0") || upper == QLatin1String("ATE1")) {
        m_echo = upper.endsWith(QLatin1Char('1'));
        answer = kOk;
    } else if (upper == QLatin1String("AT+CSQ")) {
        answer = framed(QStringLiteral("+CSQ: 20,99")) + kOk;
    }
    reply(answer, faulty ? &fault : nullptr);
}

void ModemSimulator::textEnded()
{
    Fault fault;
    // The text is no command, so a fault queued for any command is left for the next one.
    const bool faulty = takeFault(Stage::Text, fault, false);
    if (faulty && fault.kind != Fault::Slow) {
        // A text that meets a fault is not recorded as sent and uses up no reference.
        m_text.clear();
        reply({}, &fault);
        return;
    }
    m_sent.append({m_textNumber, m_text, fromLine(m_text)});
    emit messageSent(m_textNumber, m_text);
    m_text.clear();
    // The reference has to come before the OK, because SendSmsJob ends at the OK and calls the
    // message cancelled if it has none by then.
    const QByteArray answer = framed(QStringLiteral("+CMGS: %1").arg(m_nextReference++)) + kOk;
    reply(answer, faulty ? &fault : nullptr);
}

void ModemSimulator::listMessages(const QString& status, const Fault* fault)
{
    static const QStringList statuses{QStringLiteral("REC UNREAD"), QStringLiteral("REC READ"),
                                      QStringLiteral("STO UNSENT"), QStringLiteral("STO SENT")};
    if (status != QLatin1String("ALL") && !statuses.contains(status)) {
        reply(kError, fault);
        return;
    }
    // A sorted copy: nextIndex() fills gaps, so the storage's own order need not follow the index.
    QList<Stored> listed = m_storage;
    std::sort(listed.begin(), listed.end(), [](const Stored& a, const Stored& b) { return a.index < b.index; });
    QByteArray listing = "\r\n";
    for (const Stored& s : listed) {
        if (status != QLatin1String("ALL") && s.status != status)
            continue;
        listing += QStringLiteral("+CMGL: %1,").arg(s.index).toLatin1() + headerFields(s) + "\r\n";
        // The text goes out as it is, so one that holds a line "OK" puts that line into the
        // listing. TextReplyJob has to tell it from the real end.
        listing += toLine(s.text) + "\r\n";
    }
    listing += kOk;
    if (fault && fault->kind == Fault::DropLine) {
        // The line goes half-way through the listing.
        send(listing.left(listing.size() / 2), m_replyDelayMs);
        sendDrop();
        return;
    }
    // Only a listing that goes out whole marks messages as read. Its headers are already built, so
    // this listing still shows them as unread.
    if (!fault || fault->kind == Fault::Slow) {
        for (Stored& s : m_storage) {
            if (s.status == QLatin1String("REC UNREAD") && (status == QLatin1String("ALL") || status == s.status))
                s.status = QStringLiteral("REC READ");
        }
    }
    reply(listing, fault);
}

QByteArray ModemSimulator::headerFields(const Stored& s) const
{
    // An empty alpha leaves its field blank without quotes, and a stored outgoing message has no
    // stamp: "STO SENT","12345",, is a full set of fields.
    const QString alpha = s.alpha.isEmpty() ? QString() : QLatin1Char('"') + s.alpha + QLatin1Char('"');
    const QString stamp = s.status.startsWith(QLatin1String("STO")) ? QString() : QLatin1Char('"') + s.stamp + QLatin1Char('"');
    return QStringLiteral("\"%1\",\"").arg(s.status).toLatin1() + toLine(s.number) + "\"," + toLine(alpha) + ',' +
           stamp.toLatin1();
}

void ModemSimulator::readMessage(int index, const Fault* fault)
{
    // TS 27.005: a location that holds no message is an invalid memory
    // index. A received unread message is read from now on.
    const auto it = std::find_if(m_storage.begin(), m_storage.end(), [index](const Stored& s) { return s.index == index; });
    if (it == m_storage.end()) {
        reply(framed(QStringLiteral("+CMS ERROR: 321")), fault);
        return;
    }
    // Built before the status changes, so the first read of a message still says "REC UNREAD".
    const QByteArray answer = "\r\n+CMGR: " + headerFields(*it) + "\r\n" + toLine(it->text) + "\r\n" + kOk;
    // A fault that takes the reply's place leaves the message unread.
    if (it->status == QLatin1String("REC UNREAD") && (!fault || fault->kind == Fault::Slow))
        it->status = QStringLiteral("REC READ");
    reply(answer, fault);
}

void ModemSimulator::reply(const QByteArray& bytes, const Fault* fault)
{
    if (!fault) {
        send(bytes, m_replyDelayMs);
        return;
    }
    // What a fault puts in place of the reply comes when the reply would,
    // or as late as the fault says.
    const int delay = fault->ms > 0 ? fault->ms : m_replyDelayMs;
    // Only Slow lets the given bytes out; the other kinds drop them, so callers may pass an empty
    // reply along with such a fault.
    switch (fault->kind) {
    case Fault::Silent:
        break;
    case Fault::Error:
        send(kError, delay);
        break;
    case Fault::CmsError:
        send(framed(QStringLiteral("+CMS ERROR: %1").arg(fault->code)), delay);
        break;
    case Fault::Garbage:
        send(fault->bytes, delay);
        break;
    case Fault::DropLine:
        sendDrop(delay);
        break;
    case Fault::Slow:
        // Uses the fault's own time even when it is 0, so the reply then comes without the usual
        // delay.
        send(bytes, fault->ms);
        break;
    }
}

int ModemSimulator::nextIndex() const
{
    int index = 1;
    // Finds the lowest free index: with 1 and 3 taken it gives 2.
    while (std::any_of(m_storage.begin(), m_storage.end(), [index](const Stored& s) { return s.index == index; }))
        ++index;
    return index;
}

int ModemSimulator::deliver(const QString& sender, const QString& text, const QDateTime& stamp)
{
    Stored message;
    message.index = nextIndex();
    message.number = sender;
    message.stamp = stampText(stamp.isValid() ? stamp : QDateTime::currentDateTime());
    message.text = text;
    m_storage.append(message);
    // Announced after the message is stored, so that a read made in answer to the notice finds it.
    // With other settings it is stored without a notice.
    if (m_cnmiMt == 1)
        send(framed(QStringLiteral("+CMTI: \"SM\",%1").arg(message.index)));
    return message.index;
}

void ModemSimulator::store(const Stored& message)
{
    // Replacing the message at the same index keeps indexes unique, which the lookups for reading
    // and deleting rely on.
    for (Stored& s : m_storage) {
        if (s.index == message.index) {
            s = message;
            return;
        }
    }
    m_storage.append(message);
}

void ModemSimulator::ring(const QString& number)
{
    m_ringNumber = number;
    // The first RING goes at once; the timer repeats it until ATH stops it.
    ringOnce();
    m_ringTimer.start();
}

void ModemSimulator::ringOnce()
{
    send(framed(QStringLiteral("RING")));
    // The caller's number follows RING only after AT+CLIP=1.
    if (m_clip) {
        const int type = m_ringNumber.startsWith(QLatin1Char('+')) ? 145 : 129;
        send(framed(QStringLiteral("+CLIP: \"%1\",%2").arg(m_ringNumber).arg(type)));
    }
}

void ModemSimulator::inject(const QByteArray& bytes) { send(bytes); }

void ModemSimulator::send(const QByteArray& bytes, int delayMs)
{
    // An empty send with a delay is still queued, and holds up what comes after it.
    if (bytes.isEmpty() && delayMs == 0)
        return;
    m_pending.push_back({bytes, delayMs, false});
    pump();
}

void ModemSimulator::sendDrop(int delayMs)
{
    // Queued like any output, so bytes sent earlier go out before the line drops, such as the
    // first half of a listing.
    m_pending.push_back({{}, delayMs, true});
    pump();
}

void ModemSimulator::pump()
{
    // While the timer runs, the front item is waiting and new output only joins the queue, which
    // keeps the order.
    while (!m_pending.empty() && !m_pumpTimer.isActive()) {
        Pending& next = m_pending.front();
        if (next.delayMs > 0) {
            // Waits its time after what went before it.
            m_pumpTimer.start(next.delayMs);
            // Set to zero so that the timer's call sends this item instead of waiting again.
            next.delayMs = 0;
            return;
        }
        Pending item = std::move(next);
        // Taken off before anything is emitted: a receiver may call input() from the signal, which
        // can lead back into pump().
        m_pending.pop_front();
        if (item.drop) {
            // What was queued behind the drop never goes out, and a half-typed line or text entry
            // ends. Settings and stored messages stay.
            m_pending.clear();
            m_inText = false;
            m_line.clear();
            emit dropRequested();
            return;
        }
        if (m_chunkBytes > 0 && item.bytes.size() > m_chunkBytes) {
            // The rest goes back to the front, so nothing slips in between: with a chunk size of
            // 4, ten bytes go out as 4, 4 and 2, with the gap before the second and third.
            m_pending.push_front({item.bytes.mid(m_chunkBytes), m_chunkGapMs, false});
            item.bytes.truncate(m_chunkBytes);
        }
        if (!item.bytes.isEmpty())
            emit output(item.bytes);
    }
}

} // namespace orvex::modem
