#include "ItemToolDesigns.h"

#include "platform/report/DesignBuilder.h"

#include <algorithm>

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// A4 in millimetres.
constexpr double kSheetWidth = 210;
constexpr double kSheetHeight = 297;

struct LabelSheet {
    const char* design;
    int across;
    int down;
    double width;    // mm
    double height;   // mm
    bool roll;       // one label a page, the page the label's size
    bool productColumns;   // SalePrice, ProductTitle, ProductCode, BarCodeImage
    int parameters;        // 2: a number, then the company; 1: the company
};

std::shared_ptr<const ReportDesign> buildLabels(const LabelSheet& sheet)
{
    DesignBuilder b(QString::fromLatin1(sheet.design));
    if (sheet.productColumns)
        b.columns({{QStringLiteral("SalePrice"), ValueKind::Text},
                   {QStringLiteral("ProductTitle"), ValueKind::Text},
                   {QStringLiteral("ProductCode"), ValueKind::Text},
                   {QStringLiteral("BarCodeImage"), ValueKind::Picture}});
    else
        b.columns({{QStringLiteral("SRate"), ValueKind::Text},
                   {QStringLiteral("ItemName"), ValueKind::Text},
                   {QStringLiteral("ItemCode"), ValueKind::Text}});
    if (sheet.parameters == 2)
        b.parameters({{QStringLiteral("Style"), ValueKind::Number}, {QStringLiteral("CompanyName"), ValueKind::Text}});
    else
        b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text}});

    const double w = sheet.width * kPointsPerMm;
    const double h = sheet.height * kPointsPerMm;
    if (sheet.roll) {
        b.paper(QSizeF(w, h));
        b.margins(QMarginsF(0, 0, 0, 0));
    } else {
        b.paper(QPageSize::A4);
        const double left = (kSheetWidth - sheet.across * sheet.width) / 2 * kPointsPerMm;
        const double top = (kSheetHeight - sheet.down * sheet.height) / 2 * kPointsPerMm;
        b.margins(QMarginsF(left, top, left, top));
    }
    b.labelGrid(sheet.across, sheet.down, QSizeF(w, h));

    // The columns by position: price, name, barcode.
    const Formula price = b.field(sheet.productColumns ? QStringLiteral("SalePrice") : QStringLiteral("SRate"));
    const Formula name = b.field(sheet.productColumns ? QStringLiteral("ProductTitle") : QStringLiteral("ItemName"));
    const Formula code = b.field(sheet.productColumns ? QStringLiteral("ProductCode") : QStringLiteral("ItemCode"));

    // Inside the label from the top down: the name, the bars, the bars' text
    // and the price. The bars take the label's whole width but a hair at each
    // edge: they keep their own quiet zone inside their box and give it up
    // before a bar gets narrower than a printer dot. Texts wider than the
    // label are drawn smaller.
    const double pad = std::max(1.5, w * 0.06);
    const double edge = 1;
    const double usable = h - 2;
    const double nameH = usable * 0.2;
    const double barsH = usable * 0.42;
    const double codeH = usable * 0.16;
    const double priceH = usable * 0.2;
    const auto fitting = [](TextStyle style) {
        style.shrinkToFit = true;
        return style;
    };
    const double textSize = std::clamp(nameH * 0.72, 4.0, 9.0);
    const double codeSize = std::clamp(codeH * 0.8, 3.5, 7.0);
    double y = 1;
    BandBuilder detail = b.detail();
    detail.height(h);
    detail.text(QRectF(pad / 2, y, w - pad, nameH), name, fitting(bold(textSize, Align::Center)));
    y += nameH;
    detail.barcode(QRectF(edge, y, w - 2 * edge, barsH), code);
    y += barsH;
    detail.text(QRectF(pad / 2, y, w - pad, codeH), code, fitting(plain(codeSize, Align::Center)));
    y += codeH;
    detail.text(QRectF(pad / 2, y, w - pad, priceH), price, fitting(plain(textSize, Align::Center)));
    return b.build();
}

} // namespace

std::shared_ptr<const ReportDesign> buildBarCode()
{
    return buildLabels({"rpt_BarCode", 3, 11, 64, 24.3, false, false, 2});
}

std::shared_ptr<const ReportDesign> buildBarCodeA()
{
    return buildLabels({"rpt_BarCodeA", 5, 13, 38.1, 21.2, false, false, 1});
}

std::shared_ptr<const ReportDesign> buildBarCodeB()
{
    return buildLabels({"rpt_BarCodeB", 4, 14, 52.5, 21.2, false, false, 1});
}

std::shared_ptr<const ReportDesign> buildBarCodeC()
{
    return buildLabels({"rpt_BarCodeC", 6, 16, 33, 17, false, false, 1});
}

std::shared_ptr<const ReportDesign> buildBarCodeD()
{
    return buildLabels({"rpt_BarCodeD", 1, 1, 50, 25, true, true, 1});
}

} // namespace orvex::reportlib
