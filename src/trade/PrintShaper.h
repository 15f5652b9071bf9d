#pragma once

#include "DocKind.h"
#include "PrintFamilies.h"

#include "platform/db/RecordSet.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::report {
class Report;
}

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::trade {

// What is printed and how: the shown document and the screen's options.
struct PrintOptions {
    qint64 voucherId = 0;
    int style = -1;              // the list index; outside the list: the configured default
    bool hideCompany = false;
    bool hidePrvsBalance = false;
    bool hideRate = false;       // slips: no rate, amount or discount
    bool withoutRate = false;    // every money column 0
};

// A print, shaped and ready: the design, the rows in the design's columns,
// the title, the parameters by position (the first is parameter 1), the page
// and the viewer's zoom.
struct PrintJob {
    QString design;
    int style = 0;
    QString title;
    QVariantList parameters;
    db::RecordSet rows;
    int paperSize = 0;           // report::Report's numbering; 0 keeps the design's
    int topMarginTwips = 0;      // 0 keeps the design's
    int zoom = 1;
};

// The document's item lines (every line with an item, whatever account it
// was posted to) with their header, party, people, item and the company's
// record, in the order of entry. Empty when the document has no item line or
// the company record is missing.
db::RecordSet fetchPrintRows(db::Connection& connection, qint64 voucherId);
// The columns of those rows, in order: what a screen's own fetcher gives too
// (PrintConfig::fetchRows).
const QStringList& printRowColumns();

// Shapes fetched rows into the print of the style. `screenWidthTwips` is the
// width of the screen the viewer opens on.
PrintJob shapePrint(const db::RecordSet& source, const DocKind& kind, const PrintConfig& config,
                    const PrintOptions& options, const settings::AppSettings& settings, int screenWidthTwips);

// Fetches and shapes; none when the document has nothing to print.
std::optional<PrintJob> preparePrint(db::Connection& connection, const DocKind& kind, const PrintConfig& config,
                                     const PrintOptions& options, const settings::AppSettings& settings,
                                     int screenWidthTwips);

// The report object of a job, from the report library, with its data,
// title, parameters and page set.
std::unique_ptr<report::Report> makePrintReport(const PrintJob& job);

// The honorific the Urdu invoice puts before the party's name.
QString urduHonorific();

} // namespace orvex::trade
