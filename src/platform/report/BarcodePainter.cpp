#include "BarcodePainter.h"

#include <QPainter>

#include <zint.h>

#include <cmath>
#include <memory>

namespace orvex::report {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol encode(const QString& data, int symbology)
{
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        return nullptr;
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       int(bytes.size()));
    if (status >= ZINT_ERROR)
        return nullptr;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return nullptr;
    return symbol;
}

// The width of a narrowest bar (points) for bars of that many modules in a box
// that wide: whole printer dots, as many as the box holds with the quiet
// zones, else one dot with what is left of the quiet zones; 0 when even one
// dot a bar does not fit.
double moduleWidth(int modules, double width)
{
    const double dots = std::floor(width / ((modules + 2 * kQuietZoneModules) * kPrinterDot) + 1e-9);
    if (dots >= 1)
        return dots * kPrinterDot;
    return modules * kPrinterDot <= width + 1e-9 ? kPrinterDot : 0;
}

} // namespace

bool canEncodeBarcode(const QString& data, int symbology)
{
    return encode(data, symbology) != nullptr;
}

int barcodeModules(const QString& data, int symbology)
{
    const Symbol symbol = encode(data, symbology);
    return symbol ? symbol->width : 0;
}

bool barcodeFits(const QString& data, int symbology, double width)
{
    const int modules = barcodeModules(data, symbology);
    return modules > 0 && moduleWidth(modules, width) > 0;
}

void paintBarcode(QPainter& painter, const QRectF& box, const QString& data, int symbology)
{
    const Symbol symbol = encode(data, symbology);
    if (!symbol) {
        painter.drawText(box, Qt::AlignCenter, data);
        return;
    }
    const zint_vector* vector = symbol->vector;
    if (vector->width <= 0 || vector->height <= 0 || symbol->width <= 0)
        return;
    const double module = moduleWidth(symbol->width, box.width());
    double left = box.left();
    double sx = box.width() / vector->width;
    if (module > 0) {
        // Bars centred, their left edge on the dot grid of the page.
        sx = module * symbol->width / vector->width;
        left = std::round((box.left() + (box.width() - module * symbol->width) / 2) / kPrinterDot) * kPrinterDot;
    }
    const double sy = box.height() / vector->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* rect = vector->rectangles; rect; rect = rect->next) {
        if (rect->colour != -1 && rect->colour != 7)
            continue;
        painter.drawRect(QRectF(left + rect->x * sx, box.top() + rect->y * sy, rect->width * sx, rect->height * sy));
    }
    painter.restore();
}

} // namespace orvex::report
