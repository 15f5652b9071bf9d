#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace orvex::report {

class EvalContext;

// The kinds of record-set columns and parameters a design declares.
enum class ValueKind { Text, WholeNumber, Number, Date, YesNo, Picture };

struct ColumnDef {
    QString name;
    ValueKind kind = ValueKind::Text;
};

struct ParameterDef {
    QString name;
    ValueKind kind = ValueKind::Text;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 9;          // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Align align = Align::Left;
    bool urdu = false;        // Urdu font, right to left
    // A one-line text wider than its box is drawn smaller to fit it (a label's
    // texts, which must not run onto the next label).
    bool shrinkToFit = false;
};

// How a value becomes text. Numbers take `decimals` places, or the number in
// parameter `decimalsParameter` (1-based) when that parameter holds a value.
struct ValueFormat {
    int decimals = 2;
    int decimalsParameter = 0;
    bool thousands = true;
    bool blankWhenZero = false;
    QString dateFormat = QStringLiteral("dd-MMM-yyyy");
    QString prefix;
    QString suffix;
};

// A value computed while laying out: a field, a parameter, a sum, a formula.
using Formula = std::function<QVariant(const EvalContext&)>;
using Condition = std::function<bool(const EvalContext&)>;

enum class ItemKind { Text, Line, Box, Picture, Barcode };

// One item of a band, placed relative to the band's top-left corner (points).
// A text with canGrow wraps and makes its band taller.
struct DesignItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    TextStyle style;
    Formula value;            // text, picture bytes or barcode data
    ValueFormat format;
    double penWidth = 0.5;    // lines and boxes
    bool canGrow = false;
    int barcodeSymbology = 20; // zint symbology (Code 128)
    Condition suppress;       // hides the item when true
};

struct Band {
    double height = 0;
    std::vector<DesignItem> items;
    Condition suppress;              // hides the whole band when true
    std::vector<QString> subReports; // laid out in full right after this band
    bool newPageBefore = false;
    bool newPageAfter = false;
};

struct Group {
    Formula key;   // a new group starts when the key changes
    Band header;
    Band footer;
};

enum class SummaryKind { Sum, Count, Maximum, Minimum };

// A sum, count, maximum or minimum kept while the rows go by. It starts again
// when group `resetGroup` starts (-1: never, a total over the report); shown in
// a detail band it is the running total up to and including the row.
struct Summary {
    QString name;
    SummaryKind kind = SummaryKind::Sum;
    Formula value;
    int resetGroup = -1;
};

struct PaperSpec {
    QPageSize::PageSizeId size = QPageSize::A4;
    QSizeF customSize;        // points; when set, a paper of its own (slip rolls) in place of `size`
    bool landscape = false;
    QMarginsF margins{36, 36, 36, 36};   // points
};

// The page size of the paper.
QPageSize pageSizeOf(const PaperSpec& paper);

// Sheets of labels: the detail band is one label, placed left to right, then
// row by row, `across` by `down` labels a page, each `pitch` (points) from
// the next. The other bands flow as usual.
struct LabelGrid {
    int across = 1;
    int down = 1;
    QSizeF pitch;
};

struct ReportDesign {
    QString name;
    std::vector<ColumnDef> columns;
    std::vector<ParameterDef> parameters;
    PaperSpec paper;

    Band reportHeader;
    Band pageHeader;
    std::vector<Group> groups;     // outermost first
    Band detail;
    Band pageFooter;
    Band reportFooter;
    std::vector<Summary> summaries;
    std::optional<LabelGrid> labels;

    std::map<QString, std::shared_ptr<const ReportDesign>> subReports;

    int columnIndex(const QString& columnName) const;    // -1 when unknown
    int summaryIndex(const QString& summaryName) const;  // -1 when unknown
};

} // namespace orvex::report
