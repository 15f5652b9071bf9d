#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace orvex::report {

// Draws the bars of a barcode (zint) scaled into the box. Data the symbology
// cannot encode is drawn as its plain text instead.
void paintBarcode(QPainter& painter, const QRectF& box, const QString& data, int symbology);

// True when zint can encode the data in the symbology.
bool canEncodeBarcode(const QString& data, int symbology);

} // namespace orvex::report
