#include "ListLayout.h"

#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kRowHeight = 13;
constexpr double kHeadingHeight = 16;

void addCell(BandBuilder& band, const QRectF& rect, const ListColumn& column, Formula value)
{
    TextStyle style = plain(8, column.align);
    if (column.grows)
        band.growingText(rect, value, style);
    else
        band.text(rect, value, style, column.format);
    band.last().format = column.format;
    if (column.boldWhen) {
        const Condition boldWhen = column.boldWhen;
        band.last().suppress = boldWhen;
        TextStyle strong = bold(8, column.align);
        band.text(rect, value, strong, column.format);
        band.last().canGrow = column.grows;
        band.last().suppress = [boldWhen](const EvalContext& context) { return !boldWhen(context); };
    }
}

} // namespace

double numberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

void fitColumns(std::vector<ListColumn>& columns, double bodyWidth)
{
    double total = 0;
    for (const ListColumn& column : columns)
        total += column.width;
    if (total <= bodyWidth || total <= 0)
        return;
    const double scale = bodyWidth / total;
    for (ListColumn& column : columns)
        column.width *= scale;
}

void buildListReport(DesignBuilder& builder, std::vector<ListColumn> columns, const ListTexts& texts)
{
    const double width = builder.bodyWidth();
    fitColumns(columns, width);

    // Page header: company, title, caption, headings.
    BandBuilder header = builder.pageHeader();
    double y = 0;
    if (texts.companyParameter > 0) {
        header.text(QRectF(0, y, width, 20), parameter(texts.companyParameter), bold(15, Align::Center));
        y += 22;
    }
    header.text(QRectF(0, y, width, 16), reportTitle(), bold(12, Align::Center));
    y += 17;
    if (texts.captionParameter > 0 || texts.captionValue) {
        header.text(QRectF(0, y, width, 13),
                    texts.captionParameter > 0 ? parameter(texts.captionParameter) : texts.captionValue,
                    plain(9, Align::Center));
        y += 14;
    }
    y += 4;
    header.box(QRectF(0, y, width, kHeadingHeight), 0.8);
    double x = 0;
    for (const ListColumn& column : columns) {
        header.label(QRectF(x + 2, y + 3, column.width - 4, kHeadingHeight - 4), column.caption,
                     bold(8, column.align));
        x += column.width;
    }
    header.height(y + kHeadingHeight + 2);

    // Detail: one line per row.
    BandBuilder detail = builder.detail();
    detail.height(kRowHeight);
    x = 0;
    for (const ListColumn& column : columns) {
        addCell(detail, QRectF(x + 2, 2, column.width - 4, kRowHeight - 3), column, column.value);
        x += column.width;
    }

    // Totals at the end of the report.
    BandBuilder footer = builder.reportFooter();
    footer.line(0, 2, width, 0.8);
    bool anyTotal = false;
    x = 0;
    int index = 0;
    for (const ListColumn& column : columns) {
        if (column.total) {
            const Formula total = builder.sum(QStringLiteral("total%1").arg(index), column.total);
            footer.text(QRectF(x + 2, 5, column.width - 4, kRowHeight), total, bold(8, column.align), column.format);
            footer.last().format.blankWhenZero = false;
            anyTotal = true;
        }
        x += column.width;
        ++index;
    }
    if (anyTotal)
        footer.label(QRectF(2, 5, columns.front().width + (columns.size() > 1 ? columns[1].width : 0) - 4, kRowHeight),
                     texts.totalCaption, bold(8));
    double footerHeight = anyTotal ? 5 + kRowHeight + 2 : 4;
    if (!texts.countCaption.isEmpty()) {
        const Formula rows = texts.countedValue
                                 ? builder.summary(QStringLiteral("rowCount"), SummaryKind::Count, texts.countedValue)
                                 : builder.count(QStringLiteral("rowCount"));
        footer.text(QRectF(2, footerHeight + 2, width / 2, kRowHeight),
                    [rows, caption = texts.countCaption](const EvalContext& context) {
                        return QVariant(caption + QString::number(rows(context).toLongLong()));
                    },
                    bold(8));
        footerHeight += kRowHeight + 4;
    }
    if (!texts.summaries.empty()) {
        const double lastX = width - columns.back().width;
        for (const ListSummary& summary : texts.summaries) {
            footer.text(QRectF(2, footerHeight + 2, lastX - 4, kRowHeight), summary.caption, bold(8, Align::Right));
            footer.text(QRectF(lastX + 2, footerHeight + 2, columns.back().width - 4, kRowHeight), summary.value,
                        bold(8, Align::Right), summary.format);
            footer.last().format.blankWhenZero = false;
            footerHeight += kRowHeight + 2;
        }
    }
    if (anyTotal)
        footer.line(0, 5 + kRowHeight + 1, width, 0.8);
    footer.height(footerHeight);

    // Page footer: letter-head footer, print date, page number.
    BandBuilder pageFooter = builder.pageFooter();
    pageFooter.height(26);
    pageFooter.line(0, 2, width, 0.5);
    if (texts.footerParameter > 0)
        pageFooter.text(QRectF(0, 5, width * 0.5, 11), parameter(texts.footerParameter), plain(7.5));
    pageFooter.text(QRectF(width * 0.5, 5, width * 0.25, 11), printDateText(), plain(7.5, Align::Center));
    pageFooter.text(QRectF(width * 0.75, 5, width * 0.25, 11), pageNumberText(), plain(7.5, Align::Right));
}

ListTexts companyCaptionFooter(const QString& totalCaption)
{
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    texts.totalCaption = totalCaption;
    return texts;
}

void companyCaptionFooterParameters(report::DesignBuilder& builder, bool quantityMode)
{
    const ParameterDef company{QStringLiteral("CompanyName"), ValueKind::Text};
    const ParameterDef caption{QStringLiteral("Caption"), ValueKind::Text};
    const ParameterDef footer{QStringLiteral("Footer"), ValueKind::Text};
    if (quantityMode)
        builder.parameters({company, caption, footer, {QStringLiteral("QuantityMode"), ValueKind::WholeNumber}});
    else
        builder.parameters({company, caption, footer});
}

} // namespace orvex::reportlib
