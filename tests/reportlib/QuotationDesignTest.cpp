// The sized-items quotation that no screen asks for: made from the library
// like every design, given a small quotation, printed to PDF and read back.
#include "PdfText.h"

#include "platform/db/RecordSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "reportlib/Cls_Orvex.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvex::reportlib {
namespace {

// Follows one quotation from its rows through the design and the PDF export to the text read back
// from the file.
TEST(QuotationDesign, ASmallQuotationOfSizedItemsPrintsItsFiguresAndTotals)
{
    const QStringList names = {"SessionTitle", "BusinessUnitTitle", "VoucherDate", "VoucherNo", "Remarks",
                               "VoucherDetailID", "ItemCode", "ItemName", "DetailRemarks", "Nature", "Quantity",
                               "Width", "Height", "TotalSqFt", "RatePerSqFt", "Amount", "CompanyLogo",
                               "CustomerName", "Subject", "SubjectBody", "Discount", "SalesTax", "STNNo", "NTNNo"};
    // Builds one full row in the order of the names above, so a column added there needs its value
    // at the same place here. Area and amount are derived: 2 x 4 x 6 = 48, and 48 x 45 = 2,160.
    auto row = [](int id, const char* item, double qty, double w, double h, double rate) {
        const double sqft = qty * w * h;
        return QVariantList{QStringLiteral("2024"), QStringLiteral("Corner Glass"), QDate(2024, 7, 5),
                            QStringLiteral("QT-7"), QString(), id, 100 + id, QString::fromLatin1(item),
                            QStringLiteral("clear"), QStringLiteral("Sale"), qty, w, h, sqft, rate, sqft * rate,
                            QVariant(), QStringLiteral("Ali Traders"), QStringLiteral("Shop front glazing"),
                            QStringLiteral("As discussed, the panes below."), 150.0, 85.0,
                            QStringLiteral("17-00-1234"), QStringLiteral("NTN-778")};
    };
    const db::RecordSet rows = db::RecordSet::fromRows(
        names, {row(1, "Float Glass 5mm", 2, 4, 6, 45), row(2, "Mirror 4mm", 1, 3, 5, 60)});

    const Cls_Orvex library;
    std::unique_ptr<report::Report> report = library.make(QStringLiteral("rpt_CPV_Stlyle2_Report"));
    // Guards the row builder as well: a design that gains or loses a column fails here before any
    // text is compared.
    EXPECT_EQ(report->design().columns.size(), std::size_t(names.size()));
    report->setReportTitle(QStringLiteral("Quotation"));
    report->setDataSource(rows);
    report->setPrintDate(QDate(2024, 7, 5));
    // The directory and the PDF in it are removed when this object goes out of scope, so it must
    // outlive the reading below.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quotation.pdf"));
    report::exportToPdf(*report, file);
    // Line breaks and runs of spaces become single spaces, so that a phrase of several words can
    // be found even if the PDF text breaks it up.
    const QString text = test::pdfText(file).simplified();
    // Discount and sales tax stand on both rows but count once for the quotation: 3,060 - 150 + 85
    // = 2,995. Taken from each row they would give 2,930.
    for (const char* expected : {"Corner Glass", "Quotation", "QT-7", "Ali Traders", "Shop front glazing",
                                 "Float Glass 5mm", "Mirror 4mm", "48", "15", "2,160.00", "900.00",
                                 "3,060.00",   // goods: 48 x 45 + 15 x 60
                                 "150.00", "85.00", "2,995.00", "17-00-1234", "NTN-778"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in " << text.toStdString();
}

} // namespace
} // namespace orvex::reportlib
