#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace orvex::report {

namespace {

// A paint device of 72 dots per inch: metrics measured on it are in points.
const QImage& pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont reportFont(const TextStyle& style)
{
    QFont font;
    if (style.urdu)
        font.setFamilies({QStringLiteral("Noto Nastaliq Urdu"), QStringLiteral("Noto Naskh Arabic"),
                          QStringLiteral("DejaVu Sans")});
    else
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Noto Sans")});
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

double textHeight(const QString& text, const TextStyle& style, double width)
{
    QFontMetricsF metrics(reportFont(style), &pointDevice());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    return std::max(bounds.height(), metrics.height());
}

double lineHeight(const TextStyle& style)
{
    return QFontMetricsF(reportFont(style), &pointDevice()).height();
}

} // namespace orvex::report
