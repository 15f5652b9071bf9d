#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

namespace orvex::test {

// The colour most of the picture is drawn in: a box's ground.
inline QRgb mostDrawnColour(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int seen = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > seen) {
            most = it.key();
            seen = it.value();
        }
    }
    return most;
}

// The colour most of the widget is drawn in, as it shows now.
inline QColor mostDrawnColour(QWidget* widget) { return QColor(mostDrawnColour(widget->grab().toImage())); }

} // namespace orvex::test
