// Reading the inbox of the simulated modem on a pseudo-terminal with the
// gateway's standard waits: 1 and 20 messages on the SIM, listed, read one
// by one, stored in "In Box" (SQLite) and deleted. Prints Google
// Benchmark's table (wall time of one read, AT commands it wrote), then the
// figures in one line each. The reads of messages whose texts hold a result
// line ("OK") are measured apart: such a text is read whole only when the
// modem has said nothing more for the listing's end wait.
//
//   bench_inbox [--data-dir=DIR] [benchmark flags]
#include "BenchDatabase.h"
#include "BenchProgram.h"

#include "platform/appshell/ProcessMemory.h"
#include "platform/modem/AtChannel.h"
#include "platform/modem/ModemSimulator.h"
#include "platform/modem/ModemTimings.h"
#include "platform/modem/PtyModem.h"
#include "sms/SmsGateway.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

using namespace orvex;

namespace {

constexpr const char* kSim = "03001110000";

std::unique_ptr<db::Connection> connection;
std::unique_ptr<modem::PtyModem> simulated;
std::unique_ptr<sms::SmsGateway> gateway;
std::map<std::string, std::pair<double, double>> figures;   // name -> ms a read, commands a read

// Runs the event loop until the condition holds; false when the time ran out.
bool runUntil(const std::function<bool()>& condition, int ms) { return QTest::qWaitFor(condition, ms); }

bool connectGateway(const QString& dataDir)
{
    connection = bench::openBenchDatabase(bench::benchDatabase(db::Backend::Sqlite, QStringLiteral("inbox"), dataDir), true);
    simulated = std::make_unique<modem::PtyModem>();
    if (!simulated->isReady())
        return false;
    // The set-up's pacing is not measured; every wait of a read is the standard one.
    modem::ModemTimings timings = modem::ModemTimings::standard();
    timings.firstSetUpMs = 10;
    timings.setUpStepMs = 10;
    gateway = std::make_unique<sms::SmsGateway>(*connection, timings);
    gateway->setFromNumber(QString::fromLatin1(kSim));
    gateway->setSimNumber(QString::fromLatin1(kSim));
    if (gateway->connectPort(simulated->portPath()))
        return false;
    return runUntil([] { return gateway->isReady(); }, 20000) &&
           runUntil([] { return gateway->channel().waiting() == 0 && !gateway->channel().isBusy(); }, 20000);
}

void readInbox(benchmark::State& state, int messages, bool resultLines)
{
    modem::ModemSimulator& sim = simulated->simulator();
    double commands = 0;
    int stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < messages; ++i) {
            ++stamp;
            const QString text = resultLines ? QStringLiteral("Paid %1\r\nOK\r\nthanks").arg(stamp)
                                             : QStringLiteral("Payment of Rs. %1 received, thanks").arg(stamp);
            sim.deliver(QStringLiteral("+9230012%1").arg(stamp % 100000, 5, 10, QLatin1Char('0')), text,
                        QDateTime::currentDateTime().addSecs(stamp));
        }
        const qsizetype before = sim.commandLog().size();
        state.ResumeTiming();
        bool done = false;
        gateway->readInboxThen([&done] { done = true; });
        if (!runUntil([&done] { return done; }, 120000)) {
            state.SkipWithError("the read did not end");
            return;
        }
        state.PauseTiming();
        commands += double(sim.commandLog().size() - before);
        if (!sim.storage().isEmpty()) {
            state.SkipWithError("messages were left on the SIM");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["AT commands"] = benchmark::Counter(commands, benchmark::Counter::kAvgIterations);
}

class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto commands = run.counters.find("AT commands");
            figures[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                             commands == run.counters.end() ? 0.0 : double(commands->second)};
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {}, {});
    std::vector<char*>& rest = args.rest;
    int restCount = int(rest.size());
    QCoreApplication app(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    if (!bench::setUpBench("bench_inbox", args.dataDir, [&args] { return connectGateway(args.dataDir); },
                           "the simulated modem could not be set up"))
        return 1;
    for (const int messages : {1, 20}) {
        for (const bool resultLines : {false, true}) {
            const std::string name = "inbox read/" + std::to_string(messages) + (messages == 1 ? " message" : " messages") +
                                     (resultLines ? "/texts with an OK line" : "/plain texts");
            benchmark::RegisterBenchmark(name.c_str(), readInbox, messages, resultLines)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(5);
        }
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, figure] : figures)
        std::printf("%-70s %8.0f ms a read, %4.0f AT commands\n", name.c_str(), figure.first, figure.second);
    gateway.reset();
    simulated.reset();
    connection.reset();
    benchmark::Shutdown();
    return 0;
}
