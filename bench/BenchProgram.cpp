/*
 * Puts a benchmark on Qt's offscreen platform with one kind of message filtered out, and runs its
 * set-up with failures told on stderr.
 */
#include "BenchProgram.h"

#include <QDir>
#include <QtGlobal>

#include <cstdio>
#include <exception>

namespace orvex::bench {

namespace {

QtMessageHandler qtMessages = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (qtMessages)
        qtMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

void runOffscreenQuietly()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler replaced here is kept, so that other messages still reach it through
    // quietOffscreen.
    qtMessages = qInstallMessageHandler(quietOffscreen);
}

bool setUpBench(const char* program, const QString& dataDir, const std::function<bool()>& setUp, const char* failure)
{
    QDir().mkpath(dataDir);
    // A set-up that returns false and one that throws end alike, so the caller tests one result.
    try {
        if (setUp())
            return true;
        std::fprintf(stderr, "%s: %s\n", program, failure);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
    }
    return false;
}

} // namespace orvex::bench
