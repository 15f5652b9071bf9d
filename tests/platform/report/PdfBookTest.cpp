/*
 * Writes several reports into one PDF and reads its text back to see which page each report landed
 * on, then tries a book with nothing added and a path that cannot be written. Every detail line
 * carries its report's number, so a page can be told apart by its text. Reports go in one by one,
 * the book is finished, and after that the file is read.
 */
#include "PdfText.h"
#include "platform/db/RecordSet.h"
#include "platform/report/DesignBuilder.h"
#include "platform/report/Paginator.h"
#include "platform/report/PdfBook.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvex::report;
using orvex::db::RecordSet;

namespace {

std::unique_ptr<Report> invoice(const QString& number, int lines)
{
    DesignBuilder b(QStringLiteral("test_Invoice"));
    b.columns({{QStringLiteral("Line"), ValueKind::Text}});
    b.parameters({{QStringLiteral("Number"), ValueKind::Text}});
    b.pageHeader().height(20).text(QRectF(0, 0, 400, 18), parameter(1), bold(14));
    // At 40 points a row, the 40 rows of SI-2 take 1600 points, more than one A4 page of 842
    // points holds.
    b.detail().height(40).text(QRectF(0, 0, 300, 14), b.field(QStringLiteral("Line")));
    b.pageFooter().height(14).text(QRectF(0, 0, 200, 12), pageNumberText());
    auto report = std::make_unique<Report>(b.build());
    std::vector<QVariantList> rows;
    for (int i = 1; i <= lines; ++i)
        rows.push_back({QStringLiteral("%1 line %2").arg(number).arg(i)});
    report->setDataSource(RecordSet::fromRows({"Line"}, std::move(rows)));
    report->setParameter(1, number);
    return report;
}

} // namespace

// Several reports in one file, one after another, each from a new page and
// with its own page numbers.
TEST(PdfBook, ReportsFollowEachOtherEachFromANewPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    PdfBook book(path);
    int expectedPages = 0;
    for (const auto& [number, lines] : {std::pair{"SI-1", 1}, std::pair{"SI-2", 40}, std::pair{"SI-3", 2}}) {
        const auto report = invoice(QString::fromLatin1(number), lines);
        // Each report is paginated alone, so the sum matches the book only if no two reports share
        // a page.
        expectedPages += Paginator(*report).totalPages();
        book.add(*report);
    }
    book.finish();
    ASSERT_GT(expectedPages, 3) << "the second report runs over pages";
    EXPECT_EQ(book.reportCount(), 3);
    EXPECT_EQ(book.pageCount(), expectedPages);

    const QString text = orvex::test::pdfText(path);
    // Pages are split at form feeds; skipping empty parts keeps a trailing one from counting as a
    // page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_EQ(pages.size(), expectedPages);
    EXPECT_TRUE(pages.front().contains(QStringLiteral("SI-1 line 1")));
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Page 1 of 1")));
    EXPECT_FALSE(pages.front().contains(QStringLiteral("SI-2"))) << "the next report starts a new page";
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("SI-2 line 1")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("SI-3 line 2")));
    // Both the number and the total restart for each report, although the book holds more than
    // three pages.
    EXPECT_TRUE(pages.back().contains(QStringLiteral("Page 1 of 1")));
}

TEST(PdfBook, NothingAddedWritesNothingAndAFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    {
        // The inner scope destroys the book before the check, so its destructor must leave no file
        // either.
        PdfBook book(empty);
        book.finish();
    }
    EXPECT_FALSE(QFileInfo::exists(empty));

    PdfBook nowhere(dir.filePath(QStringLiteral("no/such/folder/book.pdf")));
    // The error is expected from the first add; constructing the book on a bad path must not
    // throw.
    EXPECT_THROW(nowhere.add(*invoice(QStringLiteral("SI-1"), 1)), ReportError);
}
