#pragma once

#include "platform/report/DesignBuilder.h"

#include <vector>

namespace orvex::reportlib {

// One column of a list report: its heading, width in points, value and, when
// the column is totalled, the value that is summed (usually the same).
struct ListColumn {
    QString caption;
    double width = 50;
    report::Formula value;
    report::Align align = report::Align::Left;
    report::ValueFormat format = {};
    report::Formula total = {};          // summed into the report's totals line
    report::Condition boldWhen = {};     // the row's cell is bold when true
    bool grows = false;                  // long texts wrap onto more lines
    report::Formula heading = {};        // the heading when it depends on the run (else caption)
};

// A line of figures between the last row and the totals (the accounts a
// trial balance does not list, a ledger's closing). Lines not shown leave no
// gap: the lines below them and the totals move up.
struct ListLine {
    report::Formula caption;               // at the left, over the first two columns
    std::vector<report::Formula> values;   // by column; an empty formula leaves the cell blank
    report::Condition shown = {};          // none: always printed
    bool inTotals = false;                 // its figures are added to the column totals
    bool strong = false;                   // printed in bold
};

// A line under the totals: its text at the left, its figure under the last
// column (report-wide sums come from DesignBuilder::sum).
struct ListSummary {
    report::Formula caption;
    report::Formula value;
    report::ValueFormat format = {};
};

// Where a list report takes its standard texts from (1-based parameter
// positions, 0 when the design has no such parameter).
struct ListTexts {
    int companyParameter = 0;
    int captionParameter = 0;
    int footerParameter = 0;
    QString totalCaption = QStringLiteral("Total");
    QString countCaption;                // "Total Accounts: " counts the rows when set
    report::Formula countedValue = {};   // when set, only the rows where it is not empty are counted
    std::vector<ListSummary> summaries;  // after the totals and the count
    std::vector<ListLine> lines;         // above the totals, in this order
    report::Formula captionValue = {};   // the caption line when no parameter holds it
};

// The texts of the many lists whose parameters are 1 the company, 2 the
// caption and 3 the footer.
ListTexts companyCaptionFooter(const QString& totalCaption = QStringLiteral("Total"));
// Declares those three text parameters, and a fourth, the quantity mode (a
// whole number), when the design shows quantities in packs or loose units.
void companyCaptionFooterParameters(report::DesignBuilder& builder, bool quantityMode);

// Narrows the columns in proportion when together they are wider than the
// body, so the last column never runs past the ruled table. Designs that
// place items by the columns' positions fit them first.
void fitColumns(std::vector<ListColumn>& columns, double bodyWidth);

// The layout shared by the list reports: on every page the company name, the
// title, the caption and the column headings; one line per row; a totals line
// at the end; the footer text, print date and page number at the foot.
// Columns wider than the body together are fitted to it (fitColumns).
void buildListReport(report::DesignBuilder& builder, std::vector<ListColumn> columns, const ListTexts& texts);

// A number value of a field that may be empty (empty counts as 0).
double numberOf(const QVariant& value);

} // namespace orvex::reportlib
