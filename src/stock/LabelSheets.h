#pragma once

#include "platform/db/RecordSet.h"

#include <QString>

#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::stock {

// A sheet style of the barcode labels: its text in the style list (which is
// also the most labels a list may hold), the label design it prints with,
// and whether the design takes the style number before the company name.
struct SheetStyle {
    QString text;
    int most = 0;
    QString design;
    bool styleNumberParameter = false;
};

// "33", "56", "65", "96", "9999", in the list's order.
const std::vector<SheetStyle>& sheetStyles();
// The style of that text; nullptr for none.
const SheetStyle* sheetStyle(const QString& text);

// One listed item and its label count as typed.
struct LabelEntry {
    qint64 itemId = 0;
    double count = 0;
};

// The labels a count prints: the count rounded to a whole number, a half
// going to the even one (2.5 prints 2, 3.5 prints 4, 0.4 none).
int labelCopies(double count);

// "Rs." + the rate as a plain number + "/-" ("Rs.120/-", "Rs.12.5/-"), after
// the company name and two blanks when given.
QString priceText(double saleRate, const QString& companyPrefix = {});

// What a label of the sheet style shows.
struct LabelSettings {
    QString barCodeSetting;   // only whether it is shorter than 2 characters counts
    QString companyName;
    bool withCompany = false;
};

// One row per label, the listed items in list order, each repeated by its
// label count: the price, the name and the barcode, as the style's design
// reads them ("9999" adds an empty picture). The items are read with one
// statement per 500 listed items.
db::RecordSet labelRows(db::Connection& connection, const std::vector<LabelEntry>& entries, const SheetStyle& sheet,
                        const LabelSettings& settings);

// A listed item whose barcode cannot be printed readable on a label of the
// sheet style: too long for the label with its narrowest bar one printer dot
// wide, or holding characters no barcode encodes.
struct UnprintableLabel {
    qint64 itemId = 0;
    QString name;
    QString barCode;
};

// The listed items, in list order, whose barcode does not fit a label of the
// sheet style. An item without a barcode prints its label without bars, as
// before, and is not among them.
std::vector<UnprintableLabel> unprintableLabels(db::Connection& connection, const std::vector<LabelEntry>& entries,
                                                const SheetStyle& sheet);

// The message that names them before the others are printed.
QString unprintableLabelsText(const std::vector<UnprintableLabel>& labels, const SheetStyle& sheet);

// The label count proposed for an item: its stock in the session in whole
// units when above 0, else none (an empty value).
QVariant proposedLabelCount(db::Connection& connection, qint64 sessionId, qint64 itemId);

} // namespace orvex::stock
