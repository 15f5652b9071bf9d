#pragma once

#include "platform/db/RecordSet.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::stock {

// Which items the rate view lists and prints.
struct RateFilter {
    std::optional<qint64> groupId;
    std::optional<qint64> companyId;
    std::optional<qint64> itemId;
    bool orderByName = false;   // else by code
};

// A sale rate raised by a percentage, rounded to whole units with a half
// going away from zero (99 raised 10 % is 109). A percentage of 0 or below
// leaves the rate as it is; an empty rate stays empty.
QVariant raisedRate(const QVariant& rate, double percent);

// One listed item: the stored values (null where the item has none) and the
// sale rate as listed, raised by the percentage.
struct RateRow {
    qint64 itemId = 0;
    QVariant code;
    QString name;
    QVariant purchaseRate;   // PRate
    QVariant saleRate;       // SRate as stored
    QVariant listedSaleRate; // SRate raised
    QVariant inUnit;
    QVariant loosePurchaseRate;   // PRate2
    QVariant looseSaleRate;       // SRate2
};

// The items of the filter (discontinued ones and any group's included).
std::vector<RateRow> listItemRates(db::Connection& connection, const RateFilter& filter, double percent);

// A number as a grid shows it: plain, empty for none.
QString rateText(const QVariant& value);

// One listed row as it is written back. A rate cell that was empty when
// listed (no stored rate) and is still empty stays empty; any other text
// reads as the number it begins with (an emptied cell is 0).
struct RateWrite {
    qint64 itemId = 0;
    QVariant code;            // null when the cell holds no whole number
    QString name;             // trimmed, line breaks removed
    QVariant purchaseRate;
    QVariant saleRate;
    double inUnit = 0;        // 0: the loose rates are left as stored
};
RateWrite rateWriteOf(qint64 itemId, const QString& codeText, const QString& nameText, const QString& purchaseText,
                      bool purchaseListedEmpty, const QString& saleText, bool saleListedEmpty,
                      const QString& inUnitText);

// Why a row may not be written: a pack rate, or a loose rate derived from it,
// that the item screen would refuse too (not a finite number, or too large),
// named by its column and the item. None when the row may be written.
std::optional<QString> rateWriteRefusal(const RateWrite& row);

// Writes every row in one committed transaction: code, name and pack rates,
// and the loose rates as the pack rates divided by the pack size (unrounded)
// when the pack size is not 0. A row refused by rateWriteRefusal stops the
// whole update before anything is written (common::FigureRefusedError).
// Returns the number of items the update changed (an item deleted meanwhile
// is not counted); any failure rolls all of them back and throws.
int updateRates(db::Connection& connection, const std::vector<RateWrite>& rows);

// The rate list report: item code, name, purchase and sale rate, as stored.
db::RecordSet rateReportRows(db::Connection& connection, const RateFilter& filter);

// The report's caption: the company and the item when chosen, then the date.
QString rateReportCaption(const QString& companyName, const QString& itemName, const QDate& workDate);

} // namespace orvex::stock
