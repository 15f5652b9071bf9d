// The daily vouchers layouts on a small row set: their declared columns and
// parameters, group headings, group and report totals, and the period or
// caption under the title.
#include "OpenedReports.h"

#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"

#include "platform/db/RecordSet.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using db::RecordSet;
using reportlib::gReports;

// The cells after the caption of every printed line that starts with it.
QStringList linesAfter(const QStringList& lines, const QString& caption)
{
    // For "Voucher Total", the line "Voucher Total | 300.00 | 300.00" gives "300.00 | 300.00". The
    // caption must open the line, so asking for "Total" does not pick up the voucher totals.
    QStringList out;
    for (const QString& line : lines) {
        // The 3 is the length of the " | " separator.
        if (line.startsWith(caption + QStringLiteral(" | ")))
            out << line.mid(caption.size() + 3);
    }
    return out;
}

// Three vouchers of two lines each, for 300, 1,000 and 200. Each balances, so debit and credit
// both total 1,500. The flags shape the rows to the layout: numbered gives ten columns instead of
// nine, and byAccount reorders the lines by account.
RecordSet voucherRows(bool numbered, bool byAccount)
{
    const QDate d10(2024, 7, 10);
    const QDate d12(2024, 7, 12);
    std::vector<QVariantList> rows = {
        {1, d10, "CR-1", 110001, "Cash", 300, 0, "Dr", "from Ali"},
        {1, d10, "CR-1", 130002, "Ali Traders", 0, 300, "Cr", "from Ali"},
        {2, d12, "CP-1", 230002, "Zafar & Sons", 1000, 0, "Dr", ""},
        {2, d12, "CP-1", 110001, "Cash", 0, 1000, "Cr", ""},
        {3, d12, "CP-2", 430001, "Shop Rent", 200, 0, "Dr", "July rent"},
        {3, d12, "CP-2", 110001, "Cash", 0, 200, "Cr", ""},
    };
    // Index 3 is AccountNo. Cash occurs in all three vouchers, and sorting brings its lines
    // together under one account. The sort has to be stable so that they stay in voucher order:
    // CR-1, CP-1, CP-2.
    if (byAccount)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const QVariantList& a, const QVariantList& b) { return a[3].toInt() < b[3].toInt(); });
    QStringList columns = {"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle",
                           "Debit",     "Credit",      "DrOrCr"};
    // The ninth value is the same text in both shapes and only its column name differs. The extra
    // SalesVNo is a null value added to each row, so that the rows stay as wide as the column
    // list.
    if (numbered) {
        columns << "Remarks" << "SalesVNo";
        for (QVariantList& row : rows)
            row << QVariant();
    } else {
        columns << "Description";
    }
    return RecordSet::fromRows(columns, rows);
}

TEST(DailyVoucherDesigns, EachLayoutGroupsAndTotalsTheLines)
{
    // What one layout is expected to print. An empty groupCaption means that the layout has no
    // group footer, and groupTotals is then left empty.
    struct Case {
        const char* design;
        QStringList headings;       // lines the layout prints once each
        const char* groupCaption;   // the group footer's caption ("" none)
        QStringList groupTotals;
        const char* total;
    };
    // The totals are listed in printed order. In rpt_DailyVoucherReport4 they run by account
    // number: Cash has 300 debit and 1,000 + 200 = 1,200 credit, and a side without movement
    // prints as 0. The first two layouts print two decimals; the last two follow parameter 4, set
    // to 0 below.
    const Case cases[] = {
        {"rpt_DailyVouchersReports",
         {"Date: 10-Jul-2024", "Date: 12-Jul-2024", "V.No: CR-1", "V.No: CP-1", "V.No: CP-2",
          " From: 10-Jul-2024 To 12-Jul-2024", "A/c No | Account Title | Description | Debit | Credit",
          "430001 | Shop Rent | July rent | 200.00"},
         "Voucher Total", {"300.00 | 300.00", "1,000.00 | 1,000.00", "200.00 | 200.00"}, "1,500.00 | 1,500.00"},
        {"rpt_DailyVoucherReport",
         {" From: 10-Jul-2024 To 12-Jul-2024", "Date | V.No | A/c No | Account Title | Description | Debit | Credit",
          "12-Jul-2024 | CP-2 | 430001 | Shop Rent | July rent | 200.00"},
         "", {}, "1,500.00 | 1,500.00"},
        {"rpt_DailyVoucherReport3",
         {"Session: 2024,  From: 10-Jul-2024 To 12-Jul-2024", "10-Jul-2024   V.No: CR-1", "12-Jul-2024   V.No: CP-2",
          "A/c No | Account Title | Remarks | Sale No | Debit | Credit", "430001 | Shop Rent | July rent | 200"},
         "Voucher Total", {"300 | 300", "1,000 | 1,000", "200 | 200"}, "1,500 | 1,500"},
        {"rpt_DailyVoucherReport4",
         {"110001 - Cash", "130002 - Ali Traders", "230002 - Zafar & Sons", "430001 - Shop Rent",
          "Date | V.No | Remarks | Sale No | Debit | Credit", "12-Jul-2024 | CP-2 | July rent | 200"},
         "Account Total", {"300 | 1,200", "0 | 300", "1,000 | 0", "200 | 0"}, "1,500 | 1,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        const QString name = QString::fromLatin1(c.design);
        // The last digit of the name decides both the row shape and the meaning of parameters 2 to
        // 4, so a new case whose name ends in 3 or 4 is treated the same way.
        const bool numbered = name.endsWith(QLatin1Char('3')) || name.endsWith(QLatin1Char('4'));
        auto report = gReports().make(name);
        // Only the layout ending in 4 groups by account, so only it gets its rows in account
        // order.
        report->setDataSource(voucherRows(numbered, name.endsWith(QLatin1Char('4'))));
        report->setReportTitle(QStringLiteral("Daily Vouchers Report"));
        report->setParameter(1, QStringLiteral("Corner Shop"));
        if (numbered) {
            // These layouts take the period as finished text and print it unchanged, so the
            // session wording comes from the caller.
            report->setParameter(2, QStringLiteral("Session: 2024,  From: 10-Jul-2024 To 12-Jul-2024"));
            report->setParameter(3, QStringLiteral("Main Bazar"));
            // The number of decimals is passed as a 16-bit integer, so the whole-number parameter
            // has to take a variant that holds something other than an int.
            report->setParameter(4, QVariant::fromValue<qint16>(0));
        } else {
            // These layouts get two dates and build the period line themselves, with the leading
            // space seen in the expected headings. The footer text moves to parameter 4.
            report->setParameter(2, QDate(2024, 7, 10));
            report->setParameter(3, QDate(2024, 7, 12));
            report->setParameter(4, QStringLiteral("Main Bazar"));
        }
        const QStringList lines = printedLines(*report);
        const std::string all = lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lines.value(0), QStringLiteral("Corner Shop")) << all;
        EXPECT_EQ(lines.value(1), QStringLiteral("Daily Vouchers Report")) << all;
        // Counting instead of searching also catches a heading printed twice, for example when one
        // group is split in two.
        for (const QString& heading : c.headings)
            EXPECT_EQ(lines.count(heading), 1) << heading.toStdString() << "\n" << all;
        // The first character of an empty caption is the terminating zero, which skips the check
        // for the layout without groups.
        if (*c.groupCaption)
            EXPECT_EQ(linesAfter(lines, QString::fromLatin1(c.groupCaption)), c.groupTotals) << all;
        // Compared with a list of one entry, so a second report total fails as well as a wrong
        // amount.
        EXPECT_EQ(linesAfter(lines, QStringLiteral("Total")), QStringList{QString::fromLatin1(c.total)}) << all;
        // Only the start is compared, since other footer text may follow on the same line.
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Main Bazar"))) << all;
    }
}

TEST(DailyVoucherDesigns, OneDayIsShownAsItsDate)
{
    // Equal from and to dates switch the caption from "From ... To ..." to "Dated:". The rows also
    // hold a voucher of 10 July, so the caption has to come from the parameters and not from the
    // data.
    for (const char* design : {"rpt_DailyVouchersReports", "rpt_DailyVoucherReport"}) {
        SCOPED_TRACE(design);
        auto report = gReports().make(QString::fromLatin1(design));
        report->setDataSource(voucherRows(false, false));
        report->setParameter(1, QStringLiteral("Corner Shop"));
        report->setParameter(2, QDate(2024, 7, 12));
        report->setParameter(3, QDate(2024, 7, 12));
        report->setParameter(4, QStringLiteral("Main Bazar"));
        EXPECT_TRUE(printedLines(*report).contains(QStringLiteral(" Dated: 12-Jul-2024")));
    }
}

TEST(DailyVoucherDesigns, TheColumnsAndParametersAreDeclaredWithTheirKinds)
{
    using report::ValueKind;
    // The eight columns that the four layouts share, in order. A case adds only its own columns
    // after these.
    const std::vector<std::pair<QString, ValueKind>> lines = {
        {"VoucherID", ValueKind::WholeNumber}, {"VoucherDate", ValueKind::Date}, {"VoucherNo", ValueKind::Text},
        {"AccountNo", ValueKind::WholeNumber}, {"AccountTitle", ValueKind::Text}, {"Debit", ValueKind::Number},
        {"Credit", ValueKind::Number},         {"DrOrCr", ValueKind::Text}};
    struct Case {
        const char* design;
        std::vector<std::pair<QString, ValueKind>> more;
        std::vector<ValueKind> parameters;
    };
    const Case cases[] = {
        {"rpt_DailyVouchersReports", {{"Description", ValueKind::Text}},
         {ValueKind::Text, ValueKind::Date, ValueKind::Date, ValueKind::Text}},
        {"rpt_DailyVoucherReport", {{"Description", ValueKind::Text}},
         {ValueKind::Text, ValueKind::Date, ValueKind::Date, ValueKind::Text}},
        {"rpt_DailyVoucherReport3", {{"Remarks", ValueKind::Text}, {"SalesVNo", ValueKind::Text}},
         {ValueKind::Text, ValueKind::Text, ValueKind::Text, ValueKind::WholeNumber}},
        {"rpt_DailyVoucherReport4", {{"Remarks", ValueKind::Text}, {"SalesVNo", ValueKind::Text}},
         {ValueKind::Text, ValueKind::Text, ValueKind::Text, ValueKind::WholeNumber}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        // The bare design is enough here: the declarations are read without rows or parameter
        // values.
        const auto design = reportlib::buildDesign(QString::fromLatin1(c.design));
        auto columns = lines;
        columns.insert(columns.end(), c.more.begin(), c.more.end());
        // The sizes are asserted first because the loops index the design by the expected length.
        // It also makes an extra declared column fail.
        ASSERT_EQ(design->columns.size(), columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(design->columns[i].name, columns[i].first) << i;
            EXPECT_EQ(design->columns[i].kind, columns[i].second) << i;
        }
        // Parameters are compared by position and kind only; the callers set them by number.
        ASSERT_EQ(design->parameters.size(), c.parameters.size());
        for (std::size_t i = 0; i < c.parameters.size(); ++i)
            EXPECT_EQ(design->parameters[i].kind, c.parameters[i]) << i;
    }
}

} // namespace
} // namespace orvex::test
