#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace orvex::report {

// One dot of a 300 dpi label printer, in points: the narrowest bar a barcode
// is printed with. Bars are whole dots wide, so that every bar of one width
// prints equally wide and a scanner reads them.
constexpr double kPrinterDot = 72.0 / 300;

// The blank the bars keep either side, in narrowest bars, where the box has
// room for it; the box gives it up before the bars get narrower than a dot.
constexpr int kQuietZoneModules = 10;

// Draws the bars of a barcode (zint) in the box: each narrowest bar a whole
// number of printer dots, as wide as the box allows with its quiet zones,
// centred. Data the symbology cannot encode is drawn as its plain text
// instead; data too long for the box at one dot a bar is squeezed into it
// (barcodeFits tells it beforehand).
void paintBarcode(QPainter& painter, const QRectF& box, const QString& data, int symbology);

// True when zint can encode the data in the symbology.
bool canEncodeBarcode(const QString& data, int symbology);

// The width of the data's bars in narrowest bars (modules); 0 when the
// symbology cannot encode it.
int barcodeModules(const QString& data, int symbology);

// True when the data can be encoded and its bars fit a box of that width
// (points) with the narrowest bar one printer dot wide.
bool barcodeFits(const QString& data, int symbology, double width);

} // namespace orvex::report
