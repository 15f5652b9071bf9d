#include "PagePainter.h"

#include "BarcodePainter.h"
#include "ReportFonts.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextOption>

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

void paintText(QPainter& painter, const PlacedItem& item, double deviceDpi)
{
    // Fonts are sized in points of the device; the painter already scales
    // points to device dots, so the size is taken back by the same factor.
    QFont font = reportFont(item.style);
    font.setPointSizeF(item.style.size * 72.0 / deviceDpi);
    painter.setFont(font);
    QTextOption option(alignmentOf(item.style) | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(item.style.urdu ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(item.rect, item.text, option);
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
