#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/report/LaidOutPage.h"

#include <zbar.h>

#include <cmath>
#include <memory>

namespace orvex::test {

// The barcodes a scanner reads off an image, top to bottom as found.
inline QStringList readBarcodes(const QImage& picture)
{
    using namespace zbar;
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> scanner(zbar_image_scanner_create(),
                                                                                   zbar_image_scanner_destroy);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> image(zbar_image_create(), zbar_image_destroy);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), unsigned(gray.width()), unsigned(gray.height()));
    // Rows without padding, as the scanner reads them.
    QByteArray pixels;
    pixels.reserve(gray.width() * gray.height());
    for (int y = 0; y < gray.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());
    zbar_image_set_data(image.get(), pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar_scan_image(scanner.get(), image.get());
    QStringList found;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol; symbol = zbar_symbol_next(symbol))
        found << QString::fromUtf8(zbar_symbol_get_data(symbol));
    return found;
}

// Each page of a PDF file rendered as a printer would print it (pdftoppm).
inline QList<QImage> renderPdf(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), pdf, dir.filePath("page")});
    render.waitForFinished(120000);
    QList<QImage> pages;
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages << QImage(dir.filePath(file));
    return pages;
}

// The PDF of a report read back label by label: for each page, what the
// scanner reads in the box of each barcode the layout placed there, empty
// where it reads nothing. The bars keep their quiet zone inside their box;
// the box is scanned alone, on white paper round it (the scanner reports one
// symbol per distinct text in a picture, and a label's neighbour is another
// sticker).
inline QList<QStringList> readPrintedBarcodes(const QString& pdf, const std::vector<report::LaidOutPage>& layout,
                                              int dpi = 200)
{
    const QList<QImage> images = renderPdf(pdf, dpi);
    QList<QStringList> pages;
    const double scale = dpi / 72.0;
    for (qsizetype p = 0; p < images.size() && p < qsizetype(layout.size()); ++p) {
        QStringList found;
        for (const report::PlacedItem& item : layout[std::size_t(p)].items) {
            if (item.kind != report::ItemKind::Barcode)
                continue;
            const QRectF box = item.rect;
            const QRect pixels(int(std::floor(box.left() * scale)), int(std::floor(box.top() * scale)),
                               int(std::ceil(box.width() * scale)), int(std::ceil(box.height() * scale)));
            const QImage bars = images.at(p).copy(pixels).convertToFormat(QImage::Format_Grayscale8);
            QImage paper(bars.width() + 40, bars.height() + 40, QImage::Format_Grayscale8);
            paper.fill(Qt::white);
            QPainter onPaper(&paper);
            onPaper.drawImage(20, 20, bars);
            onPaper.end();
            const QStringList read = readBarcodes(paper);
            found << (read.size() == 1 ? read.first() : QString());
        }
        pages << found;
    }
    return pages;
}

} // namespace orvex::test
