#include "PagePainter.h"

#include "BarcodePainter.h"
#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace orvex::report {

namespace {

Qt::Alignment alignmentOf(const TextStyle& style)
{
    switch (style.align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return style.urdu ? Qt::AlignRight : Qt::AlignLeft;
}

// A one-line text is never cut off (a cut amount reads as another amount):
// its box is widened on the side it would run over, which leaves its place
// unchanged, and deepened below.
QRectF unclippedRect(const QRectF& rect, const QTextOption& option)
{
    Qt::Alignment alignment = option.alignment();
    // Right to left, left and right swap unless they are absolute.
    if (option.textDirection() == Qt::RightToLeft && !(alignment & Qt::AlignAbsolute)) {
        if (alignment & Qt::AlignLeft)
            alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
        else if (alignment & Qt::AlignRight)
            alignment = (alignment & ~Qt::AlignRight) | Qt::AlignLeft;
    }
    const double room = std::max(rect.width(), 72.0) * 2;
    QRectF wide = rect.adjusted(0, 0, 0, rect.height());
    if (alignment & Qt::AlignRight)
        wide.setLeft(wide.left() - room);
    else if (alignment & Qt::AlignHCenter)
        wide.adjust(-room, 0, room, 0);
    else
        wide.setRight(wide.right() + room);
    return wide;
}

// Urdu is drawn as the outlines of its Nastaliq glyphs. Nastaliq's joined
// forms have no letters of their own, so text drawn in it could not be read
// back from a PDF; a PDF therefore carries the same text once more, unseen,
// in a Naskh face whose glyphs map back to their letters.
void paintUrduText(QPainter& painter, const QFont& font, const QTextOption& option, const QRectF& rect,
                   const QString& text)
{
    QTextLayout layout(withLineSeparators(text), font, painter.device());
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    painter.fillPath(outlines.translated(rect.topLeft()), painter.pen().color());
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf) {
        QFont readable = font;
        readable.setFamilies({QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic"),
                              QStringLiteral("DejaVu Sans")});
        painter.save();
        painter.setFont(readable);
        painter.setPen(QColor(0, 0, 0, 0));
        painter.drawText(rect, text, option);
        painter.restore();
    }
}

void paintText(QPainter& painter, const PlacedItem& item, double deviceDpi)
{
    // Fonts are sized in points of the device; the painter already scales
    // points to device dots, so the size is taken back by the same factor.
    // Font sizes come out rounded to whole units of the painter's
    // coordinates (7.5 points would be drawn as 8), so the text is drawn ten
    // times larger on a painter scaled down ten times.
    constexpr double kFine = 10;
    QFont font = reportFont(item.style);
    font.setPointSizeF(item.style.size * kFine * 72.0 / deviceDpi);
    if (item.style.shrinkToFit && !item.wraps && !item.text.isEmpty()) {
        const double wide = QFontMetricsF(font, painter.device()).horizontalAdvance(item.text);
        const double room = item.rect.width() * kFine;
        if (wide > room && room > 0)
            font.setPointSizeF(font.pointSizeF() * room / wide);
    }
    QTextOption option(alignmentOf(item.style) | Qt::AlignTop);
    option.setWrapMode(item.wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTextDirection(item.style.urdu ? Qt::RightToLeft : Qt::LeftToRight);
    const QRectF rect = item.wraps ? item.rect : unclippedRect(item.rect, option);
    painter.save();
    painter.scale(1 / kFine, 1 / kFine);
    painter.setFont(font);
    const QRectF fineRect(rect.topLeft() * kFine, rect.size() * kFine);
    if (item.style.urdu) {
        // Urdu keeps its own box: left and right are where they stand on the
        // page, and a text too long for its box runs over it uncut.
        QTextOption urduOption = option;
        urduOption.setAlignment(option.alignment() | Qt::AlignAbsolute);
        paintUrduText(painter, font, urduOption, QRectF(item.rect.topLeft() * kFine, item.rect.size() * kFine),
                      item.text);
    } else if (item.wraps && item.hangingIndent > 0) {
        QTextLayout layout(withLineSeparators(item.text), font, painter.device());
        layout.setTextOption(option);
        layoutHangingLines(layout, fineRect.width(), item.hangingIndent * kFine);
        layout.draw(&painter, fineRect.topLeft());
    } else {
        painter.drawText(fineRect, item.text, option);
    }
    painter.restore();
}

void paintPicture(QPainter& painter, const PlacedItem& item)
{
    QImage image;
    if (!image.loadFromData(item.picture))
        return;
    const QSizeF fitted = QSizeF(image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    const QRectF target(item.rect.topLeft() + QPointF((item.rect.width() - fitted.width()) / 2, 0), fitted);
    painter.drawImage(target, image);
}

} // namespace

void usePointCoordinates(QPainter& painter)
{
    const double dpi = painter.device()->logicalDpiY();
    painter.scale(painter.device()->logicalDpiX() / 72.0, dpi / 72.0);
}

void paintPage(QPainter& painter, const LaidOutPage& page)
{
    const double deviceDpi = painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text:
            painter.setPen(Qt::black);
            paintText(painter, item, deviceDpi);
            break;
        case ItemKind::Line:
            painter.setPen(QPen(Qt::black, item.penWidth));
            if (item.rect.height() <= item.rect.width())
                painter.drawLine(QLineF(item.rect.left(), item.rect.top(), item.rect.right(), item.rect.top()));
            else
                painter.drawLine(QLineF(item.rect.left(), item.rect.top(), item.rect.left(), item.rect.bottom()));
            break;
        case ItemKind::Box:
            painter.setPen(QPen(Qt::black, item.penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case ItemKind::Picture:
            paintPicture(painter, item);
            break;
        case ItemKind::Barcode:
            paintBarcode(painter, item.rect, item.text, item.barcodeSymbology);
            break;
        }
    }
    painter.restore();
}

} // namespace orvex::report
