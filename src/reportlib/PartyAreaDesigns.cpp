/*
 * Builds two party balance reports, summary and detail, from one routine that differs by layout.
 * The shared list layout supplies the page header, headings and party rows, and nested groups for
 * the whole report, region, area and sector add the titles and totals around them. Balances stay
 * signed while they are summed, with debit positive, and are split into a magnitude and a side
 * when printed. FigureColumns gives the group bands the same positions as the list's columns, so
 * the column widths and those positions must be changed together.
 */
#include "PartyListDesigns.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

#include <cmath>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// These measures are shared by the list columns and the group bands; a width typed separately in
// either would move the totals away from their headings.
constexpr double kLine = 13;
constexpr double kNumber = 68;
constexpr double kSide = 18;
constexpr double kCode = 55;

enum class AreaLayout { Summary, Detail };

// The places of the figures: opening and its side, debit, credit, closing
// and its side, from the right edge.
struct FigureColumns {
    double opening, openingSide, debit, credit, closing, closingSide, titleWidth;
    // Works leftwards from the right edge, and the title takes what remains, so the order of the
    // assignments matters. For a width of 540 the closing side starts at 522, closing at 454,
    // credit at 386, debit at 318, the opening side at 300 and opening at 232, which leaves 177
    // for the title after the 55 of the code column.
    explicit FigureColumns(double width)
        : closingSide(width - kSide)
    {
        closing = closingSide - kNumber;
        credit = closing - kNumber;
        debit = credit - kNumber;
        openingSide = debit - kSide;
        opening = openingSide - kNumber;
        titleWidth = opening - kCode;
    }
};

// Drops the sign for printing; sideOf applied to the same value carries it.
Formula magnitude(Formula value)
{
    return [value](const EvalContext& c) { return QVariant(std::abs(numberOf(value(c)))); };
}

// "Dr" or "Cr" beside a figure; nothing where the figure shows as zero.
Formula sideOf(Formula value)
{
    return [value](const EvalContext& c) {
        const double x = numberOf(value(c));
        // Rounds to hundredths before testing, so 0.004 gets no side, while -12.5 gets "Cr".
        return QVariant(std::llround(x * 100.0) == 0 ? QString() : x > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"));
    };
}

// A group's key: its number and its title (parties without a region or an
// area share an empty number and differ by title).
Formula groupKey(Formula id, Formula title)
{
    // Two groups that both lack a number get the keys "|East" and "|West" and stay apart. The bar
    // keeps number and title from running together.
    return [id, title](const EvalContext& c) { return QVariant(id(c).toString() + QLatin1Char('|') + title(c).toString()); };
}

// Opening and closing are signed, positive for a debit balance. Debit and credit are printed as
// they come, without a side.
struct Figures {
    Formula opening, debit, credit, closing;
};

// The figures of one line: the sums of a group, or a row's own.
void figureLine(BandBuilder& band, const FigureColumns& at, const Figures& f, double top, TextStyle (*style)(double, Align))
{
    // Zero amounts print blank, in step with sideOf, which leaves the side blank for them too.
    ValueFormat money;
    money.blankWhenZero = true;
    band.text(QRectF(at.opening + 2, top, kNumber - 4, kLine - 2), magnitude(f.opening), style(8, Align::Right), money);
    band.last().format = money;
    band.text(QRectF(at.openingSide, top, kSide, kLine - 2), sideOf(f.opening), style(8, Align::Center));
    band.text(QRectF(at.debit + 2, top, kNumber - 4, kLine - 2), f.debit, style(8, Align::Right), money);
    band.last().format = money;
    band.text(QRectF(at.credit + 2, top, kNumber - 4, kLine - 2), f.credit, style(8, Align::Right), money);
    band.last().format = money;
    band.text(QRectF(at.closing + 2, top, kNumber - 4, kLine - 2), magnitude(f.closing), style(8, Align::Right), money);
    band.last().format = money;
    band.text(QRectF(at.closingSide, top, kSide, kLine - 2), sideOf(f.closing), style(8, Align::Center));
}

// Sums the signed values, so opposite balances offset each other: openings of 100 Dr and 30 Cr
// give 70 Dr. Summing magnitudes would give 130. The name prefix keeps the sums of the different
// levels apart.
Figures groupSums(DesignBuilder& b, const QString& name, const Figures& row, int level)
{
    return {b.sum(name + QStringLiteral("Opening"), row.opening, level),
            b.sum(name + QStringLiteral("Debit"), row.debit, level),
            b.sum(name + QStringLiteral("Credit"), row.credit, level),
            b.sum(name + QStringLiteral("Closing"), row.closing, level)};
}

// A totals line under a group: its caption at the left, its sums in the
// figure columns, a rule above.
void totalsFooter(BandBuilder band, const FigureColumns& at, double width, Formula caption, const Figures& sums,
                  bool strong)
{
    // The rule starts at the opening column, so it spans the figures and not the caption. A strong
    // footer gets a heavier rule and bold figures, which the region and grand totals use.
    band.height(kLine + 4);
    band.line(at.opening, 1, width, strong ? 0.8 : 0.4);
    band.text(QRectF(2, 3, at.opening - 4, kLine - 2), caption, bold(8));
    figureLine(band, at, sums, 3, strong ? &bold : &plain);
}

Formula prefixed(const QString& prefix, Formula title)
{
    return [prefix, title](const EvalContext& c) { return QVariant(prefix + title(c).toString()); };
}

// The order of work matters: the list layout fills the page bands and the detail first, and the
// groups are then added from the outermost to the innermost.
std::shared_ptr<const ReportDesign> buildAreaWise(const QString& name, AreaLayout layout)
{
    DesignBuilder b(name);
    b.columns({{QStringLiteral("PartyID"), ValueKind::WholeNumber},
               {QStringLiteral("PartyCode"), ValueKind::WholeNumber},
               {QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("PartyTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("Debit"), ValueKind::Number},
               {QStringLiteral("Credit"), ValueKind::Number},
               {QStringLiteral("RegionID"), ValueKind::WholeNumber},
               {QStringLiteral("RegionTitle"), ValueKind::Text},
               {QStringLiteral("AreaID"), ValueKind::WholeNumber},
               {QStringLiteral("AreaTitle"), ValueKind::Text},
               {QStringLiteral("SectorID"), ValueKind::WholeNumber},
               {QStringLiteral("SectorTitle"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});

    const double width = b.bodyWidth();
    const FigureColumns at(width);
    const Figures row{b.field(QStringLiteral("OpeningBalance")), b.field(QStringLiteral("Debit")),
                      b.field(QStringLiteral("Credit")), {}};
    // Closing is not a column of the data but is worked out per row: 100 + 50 - 30 = 120 prints as
    // 120 Dr, and 30 + 0 - 80 = -50 prints as 50 Cr. The same formula feeds the group sums.
    const Figures figures{row.opening, row.debit, row.credit, [row](const EvalContext& c) {
                              return QVariant(numberOf(row.opening(c)) + numberOf(row.debit(c)) -
                                              numberOf(row.credit(c)));
                          }};
    const Formula regionId = b.field(QStringLiteral("RegionID"));
    const Formula regionTitle = b.field(QStringLiteral("RegionTitle"));
    const Formula areaId = b.field(QStringLiteral("AreaID"));
    const Formula areaTitle = b.field(QStringLiteral("AreaTitle"));
    const Formula sectorTitle = b.field(QStringLiteral("SectorTitle"));
    // The area level is shown only where it says more than the region.
    const Condition areaIsRegion = [regionId, regionTitle, areaId, areaTitle](const EvalContext& c) {
        // Number and title must both match, because areas without a number can be told apart by
        // title alone.
        return regionId(c) == areaId(c) && regionTitle(c).toString() == areaTitle(c).toString();
    };

    // Page header, one line per party (hidden in the summary), page footer.
    ValueFormat plainNumber;
    // Account numbers are identifiers, so they print without thousands separators.
    plainNumber.thousands = false;
    ValueFormat money;
    money.blankWhenZero = true;
    std::vector<ListColumn> columns;
    if (layout == AreaLayout::Detail) {
        columns.push_back({QStringLiteral("Account No"), kCode, b.field(QStringLiteral("AccountNo")), Align::Left,
                           plainNumber});
        columns.push_back({QStringLiteral("Party Title"), at.titleWidth, b.field(QStringLiteral("PartyTitle")),
                           Align::Left, {}, {}, {}, true});
    } else {
        // One column takes the room of code and title together, so the figures stand at the same
        // places in both layouts.
        columns.push_back({QStringLiteral("Area"), kCode + at.titleWidth, sectorTitle});
    }
    columns.push_back({QStringLiteral("Opening"), kNumber, magnitude(figures.opening), Align::Right, money});
    columns.push_back({QString(), kSide, sideOf(figures.opening), Align::Center});
    columns.push_back({QStringLiteral("Debit"), kNumber, figures.debit, Align::Right, money});
    columns.push_back({QStringLiteral("Credit"), kNumber, figures.credit, Align::Right, money});
    columns.push_back({QStringLiteral("Closing"), kNumber, magnitude(figures.closing), Align::Right, money});
    columns.push_back({QString(), kSide, sideOf(figures.closing), Align::Center});
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    // No column is given a total, so the list prints no totals line of its own; the grand total
    // comes from the footer of the outermost group.
    buildListReport(b, columns, texts);
    // The columns are still passed to the list in the summary because the headings come from them.
    // Hiding the detail band leaves the sector footers to print the figures.
    if (layout == AreaLayout::Summary)
        b.detail().suppressWhen([](const EvalContext&) { return true; });

    // The groups: the whole report, the region, the area, the sector.
    const int all = b.group(constant(1));
    const int region = b.group(groupKey(regionId, regionTitle));
    const int area = b.group(groupKey(areaId, areaTitle));
    const int sector = b.group(groupKey(b.field(QStringLiteral("SectorID")), sectorTitle));

    b.groupHeader(region).height(kLine + 4).text(QRectF(2, 3, width - 4, kLine), regionTitle, bold(9.5));
    BandBuilder areaHead = b.groupHeader(area);
    areaHead.height(kLine + 2).text(QRectF(12, 2, width - 14, kLine - 1), areaTitle, bold(9));
    areaHead.suppressWhen(areaIsRegion);
    if (layout == AreaLayout::Detail) {
        b.groupHeader(sector).height(kLine + 2).text(QRectF(22, 2, width - 24, kLine - 1), sectorTitle, bold(8.5));
        totalsFooter(b.groupFooter(sector), at, width, prefixed(QStringLiteral("Total "), sectorTitle),
                     groupSums(b, QStringLiteral("sector"), figures, sector), false);
    } else {
        // One summed line per sector.
        BandBuilder line = b.groupFooter(sector);
        line.height(kLine);
        line.text(QRectF(22, 2, at.opening - 24, kLine - 3), sectorTitle, plain(8));
        figureLine(line, at, groupSums(b, QStringLiteral("sector"), figures, sector), 2, &plain);
    }
    totalsFooter(b.groupFooter(area), at, width, prefixed(QStringLiteral("Total "), areaTitle),
                 groupSums(b, QStringLiteral("area"), figures, area), false);
    // Header and footer of the area use the same condition, so an area that repeats its region
    // shows neither a title nor a second, equal total.
    b.groupFooter(area).suppressWhen(areaIsRegion);
    totalsFooter(b.groupFooter(region), at, width, prefixed(QStringLiteral("Total "), regionTitle),
                 groupSums(b, QStringLiteral("region"), figures, region), true);
    totalsFooter(b.groupFooter(all), at, width, constant(QStringLiteral("Grand Total")),
                 groupSums(b, QStringLiteral("all"), figures, all), true);
    return b.build();
}

} // namespace

std::shared_ptr<const ReportDesign> buildAreaWiseSummarize()
{
    return buildAreaWise(QStringLiteral("rpt_AreaWiseSummarize"), AreaLayout::Summary);
}

std::shared_ptr<const ReportDesign> buildAreaWiseDetail()
{
    return buildAreaWise(QStringLiteral("rpt_AreaWiseDetail"), AreaLayout::Detail);
}

} // namespace orvex::reportlib
