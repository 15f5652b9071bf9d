// Laying out and painting a long trial balance to PDF, one page at a time.
//   bench_report [--data-dir=DIR] [--reuse] [benchmark flags]
// The data-dir and reuse flags of bench/run-all are accepted and ignored: the
// report's rows are made in memory.
//
// Both reports (100 and 500 pages) are filled before anything is measured, so
// the peak resident memory reached while each is written shows what laying
// out and painting costs: it stays flat when pages are laid out on demand.
#include "BenchDatabase.h"
#include "reportlib/Cls_Orvex.h"

#include "platform/appshell/ProcessMemory.h"
#include "platform/db/RecordSet.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using orvex::report::Report;

// The process's peak resident memory so far, in kilobytes.
long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::unique_ptr<Report> trialBalance(int rows)
{
    std::vector<QVariantList> data;
    data.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i)
        data.push_back({110001 + i, QStringLiteral("Customer account number %1").arg(i), (i % 7 - 3) * 1234.5,
                        (i % 5) * 100.25, (i % 3) * 75.5});
    auto report = orvex::reportlib::gReports().rpt_TrialBalanceReport2();
    report->setDataSource(orvex::db::RecordSet::fromRows(
        {"AccountNo", "AccountTitle", "OpeningBalance", "VoucherCredit", "VouchersDebit"}, std::move(data)));
    report->setReportTitle(QStringLiteral("Trial Balance Report"));
    report->setParameter(1, QStringLiteral("Star Traders"));
    report->setParameter(2, QStringLiteral("Dated: 05-Jan-2025"));
    report->setParameter(3, QStringLiteral("Main Bazar, Lahore"));
    report->setParameter(4, 2);
    return report;
}

// The rows that fill the given number of pages: a full page of a long probe
// tells how many rows a page holds.
int rowsForPages(int pages)
{
    auto probe = trialBalance(1000);
    orvex::report::PageCache probePages(*probe);
    int perPage = 0;
    for (const QString& text : probePages.page(1).texts())
        perPage += text.startsWith(QLatin1String("Customer account number")) ? 1 : 0;
    return perPage * pages - perPage / 2;
}

std::map<int, std::unique_ptr<Report>> gReportsByPages;
long gPeakBeforeWriting = 0;

void BM_TrialBalanceToPdf(benchmark::State& state)
{
    const Report& report = *gReportsByPages.at(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state)
        orvex::report::exportToPdf(report, dir.filePath(QStringLiteral("tb.pdf")));
    state.counters["pages"] = orvex::report::Paginator(report).totalPages();
    state.counters["peak_rss_kb"] = double(peakResidentKb());
    state.counters["peak_growth_kb"] = double(peakResidentKb() - gPeakBeforeWriting);
}
// Smaller first: the peak is a high-water mark.
BENCHMARK(BM_TrialBalanceToPdf)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the viewer does when it opens the report (the page count and the first
// page) and when the user jumps to the last page and back.
void BM_ViewerOpensAndJumpsToTheLastPage(benchmark::State& state)
{
    const Report& report = *gReportsByPages.at(int(state.range(0)));
    for (auto _ : state) {
        orvex::report::PageCache pages(report);
        const int count = pages.pageCount();
        benchmark::DoNotOptimize(pages.page(0));
        benchmark::DoNotOptimize(pages.page(count - 1));
        benchmark::DoNotOptimize(pages.page(0));
    }
}
BENCHMARK(BM_ViewerOpensAndJumpsToTheLastPage)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> rest = orvex::bench::splitBenchArgs(argc, argv, {}, {}).rest;
    int restCount = int(rest.size());
    QGuiApplication app(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;

    for (int pages : {100, 500})
        gReportsByPages[pages] = trialBalance(rowsForPages(pages));
    gPeakBeforeWriting = peakResidentKb();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
