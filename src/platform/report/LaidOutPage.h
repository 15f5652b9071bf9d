#pragma once

#include "ReportDesign.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvex::report {

// One item on a laid-out page, in points from the page's top-left corner.
struct PlacedItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString text;            // the printed text, or the data of a barcode
    TextStyle style;
    bool wraps = false;      // a growing text wraps at word boundaries
    double hangingIndent = 0; // points; lines after a wrapping text's first
    double penWidth = 0.5;
    QByteArray picture;      // encoded image
    int barcodeSymbology = 20;
};

// A page of positioned items: what every painter draws and tests inspect.
struct LaidOutPage {
    int number = 0;          // 1-based
    QSizeF size;             // points
    std::vector<PlacedItem> items;

    // The texts of the page from top to bottom, left to right.
    QStringList texts() const;
    // The texts on one printed line, left to right, joined by " | ".
    QStringList lines() const;
    // The first text item whose text equals the text; nullptr when none.
    const PlacedItem* find(const QString& text) const;
};

} // namespace orvex::report
