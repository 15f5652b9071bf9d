// orvex-modem-sim: a GSM modem on a pseudo-terminal, worked from a console.
// The program (or anything else) opens the printed path as a serial port.

#include "platform/modem/PtyModem.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

using orvex::modem::ModemSimulator;
using orvex::modem::PtyModem;

namespace {

QTextStream& out()
{
    // Built on the first call and shared after that, so command replies and signal reports come
    // out in the order they were written.
    static QTextStream stream(stdout);
    return stream;
}

void say(const QString& text)
{
    // Qt::endl flushes as well as ending the line, so a program reading this output through a pipe
    // gets each line at once.
    out() << text << Qt::endl;
}

// Makes bytes printable on one console line. CR and LF become \r and \n; other bytes outside 0x20
// to 0x7E become \x and two hex digits, so Ctrl-Z shows as \x1a. A backslash is copied as it is,
// so the result cannot always be turned back into the bytes.
QString visible(const QByteArray& bytes)
{
    QString text;
    for (const char c : bytes) {
        // Where char is signed, a byte of 0x80 or more is negative and would print as a long hex
        // number without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            text += QStringLiteral("\\r");
        else if (c == '\n')
            text += QStringLiteral("\\n");
        else if (u < 0x20 || u > 0x7E)
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

// Kept by hand apart from the parsing: a verb, stage or fault added to runLine, stageNamed or
// failCommand shows up here only when its line is added too.
const char* kHelp =
    "deliver <number> <text>   a message arrives (\\n in the text: a line break)\n"
    "ring <number>             a call (RING every 3 s until ATH)\n"
    "echo on|off               command echo\n"
    "delay <ms>                every reply after ms\n"
    "chunk <bytes> <ms>        replies cut into chunks (0 0: whole)\n"
    "fail <stage> <fault> [times] [after MS]\n"
    "    stage: command cmgs text cmgl cmgr cmgd cimi setup\n"
    "    fault: silent | error | cms N | garbage TEXT | drop | slow MS\n"
    "    after MS: the error, garbage or drop comes MS after the command\n"
    "imsi <digits>|none        the SIM's identity AT+CIMI gives (none: ERROR)\n"
    "garbage <text>            writes the text to the line now\n"
    "drop                      closes the line (a pulled modem)\n"
    "list                      the messages on the SIM\n"
    "sent                      the messages sent\n"
    "log                       the command lines received\n"
    "help, quit";

std::optional<ModemSimulator::Stage> stageNamed(const QString& name)
{
    // The keys must stay lower case, because the lookup lowers the name first.
    static const QHash<QString, ModemSimulator::Stage> stages{
        {QStringLiteral("command"), ModemSimulator::Stage::Command}, {QStringLiteral("cmgs"), ModemSimulator::Stage::Cmgs},
        {QStringLiteral("text"), ModemSimulator::Stage::Text},       {QStringLiteral("cmgl"), ModemSimulator::Stage::Cmgl},
        {QStringLiteral("cmgd"), ModemSimulator::Stage::Cmgd},       {QStringLiteral("setup"), ModemSimulator::Stage::SetUp},
        {QStringLiteral("cmgr"), ModemSimulator::Stage::Cmgr},       {QStringLiteral("cimi"), ModemSimulator::Stage::Cimi},
    };
    const auto it = stages.find(name.toLower());
    if (it == stages.end())
        return std::nullopt;
    // A QHash iterator dereferences to the value, not to a pair of key and value.
    return *it;
}

// "fail <stage> <fault> [args] [times] [after MS]"
bool failCommand(ModemSimulator& sim, QStringList words)
{
    // The list starts at the stage, as runLine has cut off the verb, and is eaten from the front.
    // "cmgs cms 500 3 after 2000" gives stage Cmgs, cmsError(500), 3 times, 2000 ms after the
    // command. Stage and fault are both required, which also covers the two takeFirst() calls that
    // need a list with something in it.
    if (words.size() < 2)
        return false;
    const auto stage = stageNamed(words.takeFirst());
    if (!stage)
        return false;
    const QString kind = words.takeFirst().toLower();
    ModemSimulator::Fault fault;
    bool ok = true;
    if (kind == QLatin1String("silent")) {
        fault = ModemSimulator::Fault::silent();
    } else if (kind == QLatin1String("error")) {
        fault = ModemSimulator::Fault::error();
    } else if (kind == QLatin1String("drop")) {
        // A fault that takes an argument matches only when a word is left for it; without one it
        // falls through to the last branch and is refused.
        fault = ModemSimulator::Fault::dropLine();
    } else if (kind == QLatin1String("cms") && !words.isEmpty()) {
        fault = ModemSimulator::Fault::cmsError(words.takeFirst().toInt(&ok));
    } else if (kind == QLatin1String("slow") && !words.isEmpty()) {
        fault = ModemSimulator::Fault::slow(words.takeFirst().toInt(&ok));
    } else if (kind == QLatin1String("garbage") && !words.isEmpty()) {
        // The garbage is a single word, since the line was split at blanks; CR LF makes it a line
        // of its own.
        fault = ModemSimulator::Fault::garbage(words.takeFirst().toLatin1() + "\r\n");
    } else {
        return false;
    }
    int times = 1;
    // The count may be left out, so "after" must not be read as a number: "error after 500" means
    // once, 500 ms after the command.
    if (!words.isEmpty() && words.first().toLower() != QLatin1String("after"))
        times = words.takeFirst().toInt(&ok);
    if (!ok || times < 1)
        return false;
    // Takes exactly two remaining words, "after" and its number. A wait of 0 is accepted; a
    // negative one refuses the command before failNext is reached.
    if (words.size() == 2 && words.first().toLower() == QLatin1String("after") && kind != QLatin1String("slow")) {
        const int ms = words.last().toInt(&ok);
        if (!ok || ms < 0)
            return false;
        fault = fault.after(ms);
    }
    sim.failNext(*stage, fault, times);
    return true;
}

// Runs one console line; false at "quit".
bool runLine(PtyModem& modem, const QString& input)
{
    ModemSimulator& sim = modem.simulator();
    const QString line = input.trimmed();
    if (line.isEmpty())
        return true;
    // The verb ignores letter case. The arguments are kept twice: words for counting and single
    // values, rest for texts whose inner blanks matter.
    const QString verb = line.section(QLatin1Char(' '), 0, 0).toLower();
    const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
    QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Turns false when an argument is refused or no branch takes the line. Conditions such as
    // those of ring and chunk include the word count, so a known verb with the wrong number of
    // words ends in the last else, like an unknown one.
    bool ok = true;
    if (verb == QLatin1String("quit") || verb == QLatin1String("exit")) {
        return false;
    } else if (verb == QLatin1String("help")) {
        say(QString::fromLatin1(kHelp));
    } else if (verb == QLatin1String("deliver") && words.size() >= 2) {
        const QString number = words.first();
        // Cut from rest instead of joined from words, so a run of blanks inside the message stays
        // as typed.
        QString text = rest.section(QLatin1Char(' '), 1).trimmed();
        // A console line cannot hold a real line break, so a typed backslash and n stand for one
        // and are stored as CR LF.
        text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
        const int index = sim.deliver(number, text);
        say(QStringLiteral("stored at %1").arg(index));
    } else if (verb == QLatin1String("ring") && words.size() == 1) {
        sim.ring(words.first());
    } else if (verb == QLatin1String("echo") && words.size() == 1) {
        sim.setEcho(words.first().toLower() == QLatin1String("on"));
    } else if (verb == QLatin1String("delay") && words.size() == 1) {
        sim.setReplyDelay(words.first().toInt(&ok));
    } else if (verb == QLatin1String("chunk") && words.size() == 2) {
        // Each conversion needs its own flag: with a shared one, a good second number would hide a
        // bad first one.
        bool ok2 = true;
        sim.setChunking(words[0].toInt(&ok), words[1].toInt(&ok2));
        ok = ok && ok2;
    } else if (verb == QLatin1String("fail")) {
        ok = failCommand(sim, words);
    } else if (verb == QLatin1String("imsi") && words.size() == 1) {
        // "none" becomes a null string, which passes the test below through isEmpty() and reaches
        // setImsi as no identity.
        const QString imsi = words.first().toLower() == QLatin1String("none") ? QString() : words.first();
        // An IMSI has at most 15 digits. \z matches only at the very end, where $ would also
        // accept a final line break.
        ok = imsi.isEmpty() || QRegularExpression(QStringLiteral("^[0-9]{1,15}\\z")).match(imsi).hasMatch();
        if (ok)
            sim.setImsi(imsi);
    } else if (verb == QLatin1String("garbage") && !rest.isEmpty()) {
        sim.inject(rest.toLatin1() + "\r\n");
    } else if (verb == QLatin1String("drop")) {
        // The console stays open after this: the branch does not return false, so later commands
        // are still read.
        modem.dropLine();
        say(QStringLiteral("line dropped; start the simulator again for a new line"));
    } else if (verb == QLatin1String("list")) {
        // The four texts go in through one arg() call, which fills its markers together, so a "%1"
        // inside a message is printed and not taken for a marker.
        for (const ModemSimulator::Stored& s : sim.storage())
            say(QStringLiteral("%1 %2 %3 %4 %5").arg(s.index).arg(s.status, s.number, s.stamp, visible(s.text.toUtf8())));
    } else if (verb == QLatin1String("sent")) {
        for (const ModemSimulator::Sent& s : sim.sent())
            say(s.number + QStringLiteral(": ") + visible(s.bytes) + QStringLiteral(" (") + s.text + QLatin1Char(')'));
    } else if (verb == QLatin1String("log")) {
        for (const QString& command : sim.commandLog())
            say(command);
    } else {
        ok = false;
    }
    // A refused line is shown again and the session goes on; only quit and exit return false.
    if (!ok)
        say(QStringLiteral("? %1 (type help)").arg(line));
    return true;
}

// Preloaded messages, one a line: sender|yy/MM/dd,hh:mm:ss+zz|text, where a
// backslash and "n" is a line break (so a text may hold any line).
bool loadStore(ModemSimulator& sim, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Counts messages, not file lines: a blank line between two messages still gives them 1 and 2.
    int index = 1;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        ModemSimulator::Stored s;
        s.index = index++;
        s.number = line.section(QLatin1Char('|'), 0, 0);
        s.stamp = line.section(QLatin1Char('|'), 1, 1);
        // With no end given, section() takes everything from the third field on, so a text of
        // "a|b" keeps its bar.
        s.text = line.section(QLatin1Char('|'), 2);
        s.text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
        sim.store(s);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the modem and the console notifier, as Qt's notifiers and event loop work
    // through the application object.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvex-modem-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A GSM modem simulator on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Make a link to the port at PATH."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption echo(QStringLiteral("echo"), QStringLiteral("Command echo, 0 or 1 (1)."),
                                  QStringLiteral("0|1"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Every reply after MS."),
                                   QStringLiteral("MS"));
    const QCommandLineOption chunk(QStringLiteral("chunk"), QStringLiteral("Replies in chunks of BYTES, MS apart."),
                                   QStringLiteral("BYTES:MS"));
    const QCommandLineOption store(QStringLiteral("store"),
                                   QStringLiteral("Preloaded messages, one a line: sender|yy/MM/dd,hh:mm:ss+zz|text "
                                                  "(\\n in the text: a line break)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Console commands run at start."),
                                    QStringLiteral("FILE"));
    parser.addOptions({link, echo, delay, chunk, store, script});
    // Ends the program by itself on --help or an unknown option.
    parser.process(app);

    PtyModem modem;
    if (!modem.isReady()) {
        std::fprintf(stderr, "No pseudo-terminal: %s\n", qPrintable(modem.error()));
        return 1;
    }
    // The options and the stored messages are applied before the banner prints the port, so a
    // program that waits for that line finds them in place.
    ModemSimulator& sim = modem.simulator();
    if (parser.isSet(echo))
        sim.setEcho(parser.value(echo) != QLatin1String("0"));
    if (parser.isSet(delay))
        sim.setReplyDelay(parser.value(delay).toInt());
    // "8:20" means chunks of 8 bytes, 20 ms apart.
    if (parser.isSet(chunk))
        sim.setChunking(parser.value(chunk).section(QLatin1Char(':'), 0, 0).toInt(),
                        parser.value(chunk).section(QLatin1Char(':'), 1, 1).toInt());
    if (parser.isSet(store) && !loadStore(sim, parser.value(store))) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(parser.value(store)));
        return 1;
    }
    QString banner = QStringLiteral("GSM modem simulator on %1").arg(modem.portPath());
    if (parser.isSet(link)) {
        if (!modem.linkTo(parser.value(link))) {
            std::fprintf(stderr, "%s\n", qPrintable(modem.error()));
            return 1;
        }
        banner += QStringLiteral(" (link %1)").arg(modem.linkPath());
    }
    say(banner + QStringLiteral(". Type help."));

    // Connected before the script runs, so that what it sets off is reported too.
    QObject::connect(&sim, &ModemSimulator::commandReceived, &app, [](const QString& line) { say(QStringLiteral("<< ") + line); });
    QObject::connect(&sim, &ModemSimulator::messageSent, &app, [](const QString& number, const QByteArray& bytes) {
        say(QStringLiteral("sent to %1: %2").arg(number, visible(bytes)));
    });

    if (parser.isSet(script)) {
        QFile file(parser.value(script));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(parser.value(script)));
            return 1;
        }
        while (!file.atEnd()) {
            // A quit in the script must return from main directly: the event loop has not started,
            // so QCoreApplication::quit() would have nothing to stop.
            if (!runLine(modem, QString::fromUtf8(file.readLine())))
                return 0;
        }
    }

    QSocketNotifier console(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray typed;
    // Capturing the locals by reference works because exec() below runs inside main, while they
    // still exist.
    QObject::connect(&console, &QSocketNotifier::activated, &app, [&] {
        char buffer[1024];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input leaves the descriptor readable, so a notifier left on would fire without
        // pause.
        if (n <= 0) {
            // No console (end of input): the modem stays until it is stopped.
            console.setEnabled(false);
            return;
        }
        // A read may bring part of a line or several lines, so bytes wait here for their line
        // break: "ring 12" and then "3\nlist\n" run "ring 123" and "list".
        typed.append(buffer, int(n));
        qsizetype end = 0;
        while ((end = typed.indexOf('\n')) >= 0) {
            // Decoding whole lines keeps a multi-byte character intact when two reads split it.
            const QString line = QString::fromLocal8Bit(typed.left(end));
            typed.remove(0, end + 1);
            if (!runLine(modem, line)) {
                // quit() only asks exec() to return; the return below keeps the lines still
                // waiting in typed from being run.
                QCoreApplication::quit();
                return;
            }
        }
    });
    return QCoreApplication::exec();
}
