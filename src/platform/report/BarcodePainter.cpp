#include "BarcodePainter.h"

#include <QPainter>

#include <zint.h>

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

} // namespace

bool canEncodeBarcode(const QString& data, int symbology)
{
    return encode(data, symbology) != nullptr;
}

void paintBarcode(QPainter& painter, const QRectF& box, const QString& data, int symbology)
{
    const Symbol symbol = encode(data, symbology);
    if (!symbol) {
        painter.drawText(box, Qt::AlignCenter, data);
        return;
    }
    const zint_vector* vector = symbol->vector;
    if (vector->width <= 0 || vector->height <= 0)
        return;
    const double sx = box.width() / vector->width;
    const double sy = box.height() / vector->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* rect = vector->rectangles; rect; rect = rect->next) {
        if (rect->colour != -1 && rect->colour != 7)
            continue;
        painter.drawRect(QRectF(box.left() + rect->x * sx, box.top() + rect->y * sy, rect->width * sx,
                                rect->height * sy));
    }
    painter.restore();
}

} // namespace orvex::report
