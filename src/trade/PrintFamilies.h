#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <map>
#include <vector>

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::trade {

// The print style lists of the trade screens: sales screens offer seven
// styles, purchase and stock screens four.
enum class PrintFamily { Sales7, Purchase4 };

// How the rows of a style are shaped.
enum class PrintShape { Slip, Invoice, UrduInvoice };

struct PrintStyle {
    QString text;              // the entry of the style list, "English Slip"
    QString design;            // the family's design, "rpt_SlipA"
    PrintShape shape = PrintShape::Slip;
    bool urduNames = false;    // the items' (and people's) Urdu names
    bool realBatch = false;    // the line's batch, else "." on the standard screens
    bool warranty = false;     // an invoice that carries the warranty text
    bool headerImage = false;  // the company's header picture, and the tail in its order
};

const std::vector<PrintStyle>& printStyles(PrintFamily family);
QStringList printStyleTexts(PrintFamily family);

// One print row as it is shaped: the design's columns in order, by name.
// Screens that print differently from their family change values by name.
class ShapedRow {
public:
    void add(const QString& column, const QVariant& value)
    {
        m_columns << column;
        m_values << value;
    }
    // Replaces the value of a column the row has; ignored otherwise.
    void set(const QString& column, const QVariant& value)
    {
        const qsizetype at = m_columns.indexOf(column);
        if (at >= 0)
            m_values[at] = value;
    }
    // Gives a column the name the screen's contract knows it by; the value
    // and the position stay.
    void rename(const QString& column, const QString& name)
    {
        const qsizetype at = m_columns.indexOf(column);
        if (at >= 0)
            m_columns[at] = name;
    }
    bool has(const QString& column) const { return m_columns.contains(column); }
    QVariant value(const QString& column) const
    {
        const qsizetype at = m_columns.indexOf(column);
        return at >= 0 ? m_values.at(at) : QVariant();
    }
    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }

private:
    QStringList m_columns;
    QVariantList m_values;
};

// A document line as fetched for printing, with its header, party, people,
// item and the company's pictures; every text read empty for NULL.
class PrintSourceRow {
public:
    using Reader = std::function<QVariant(const QString& column)>;
    explicit PrintSourceRow(Reader reader) : m_reader(std::move(reader)) {}
    QVariant value(const QString& column) const { return m_reader(column); }
    QString text(const QString& column) const;
    double number(const QString& column) const;

private:
    Reader m_reader;
};

// What a screen adds to its family's shaping of one row, for the style
// printed (its index in the family's list).
using PrintRowShaper = std::function<void(const PrintSourceRow& source, int style, ShapedRow& row)>;

// Where a screen's documents are read for printing when they are not
// vouchers: the document's item lines under the columns the voucher lines
// are fetched with (see fetchPrintRows), in the order of entry.
using PrintRowFetcher = std::function<db::RecordSet(db::Connection& connection, qint64 documentId)>;

// Where a print's page differs from its design: paper size 1 (letter) when
// the configured default paper size is 1, or the configured top margin.
enum class PageRule { PaperSize, TopMargin };

// The order of the printed lines: by the item's name (the Urdu name on the
// Urdu invoice), or as entered.
enum class PrintOrder { ItemName, Entry };

// What the invoice's tax and discount amount columns carry: the document's
// sales tax and invoice discount, or each line's own amounts.
enum class PrintTaxColumns { DocumentTotals, LineAmounts };

// The print options a screen offers and how it shapes its prints.
struct PrintConfig {
    QStringList styles;                 // the style list, in order
    bool hideCompany = true;
    bool hidePrvsBalance = true;
    PrintFamily family = PrintFamily::Sales7;
    std::map<int, QString> designs;     // a style's design where the screen's differs from its family's
    QString estimateHeading = QStringLiteral("ESTIMATE INVOICE");   // the heading under Hide Company
    PageRule page = PageRule::PaperSize;
    int wideZoom = 120;                 // the viewer's zoom on a screen wider than 15000 twips
    bool fixedZoom = false;             // the wide zoom on every screen
    PrintOrder order = PrintOrder::ItemName;
    bool slipRemarks = false;           // the slip's party line ends with the document's remarks
    QString slipPartyPrefix;            // "M/s: "
    QString invoicePartyPrefix;         // "Mr: "
    bool invoiceDiscountWithInvDisc = false;   // the invoice's Discount is item and invoice discount
    PrintTaxColumns taxColumns = PrintTaxColumns::DocumentTotals;
    bool hideCompanyApplies = true;     // false: Hide Company is offered but the print does not read it
    bool longLicenceLine = false;       // "Lisc.No: n, Lisc.Exp.Date: d" on every invoice style
    PrintRowShaper shapeRow;            // the screen's own changes to each row, after the family's
    PrintRowFetcher fetchRows;          // unset: the voucher's lines
    bool withoutRateOption = false;     // Chk_Rate "Without Rate": every money column printed 0
    // The hide-company box as the screen names and captions it.
    QString hideCompanyName = QStringLiteral("Chk_HideCompany");
    QString hideCompanyCaption = QStringLiteral("Hide Company");
    // Hiding the company empties only the company name and footer
    // parameters, on every style but the Urdu invoice; the title, the
    // heading and the pictures stay.
    bool hideCompanyParametersOnly = false;
    bool hideRateOption = false;        // Chk_HideRate "Hide Rate": slips print no rate, amount or discount
    bool slipPackRate = false;          // the slip's rate is the pack rate, in PackRate
    // The print options and the Close button by name, in the order they stand
    // under the commands and Tab visits them after Print; empty: Auto Print,
    // the style list, Hide Company, Hide Prvs, Hide Rate, Close, Without
    // Rate. Options the screen lacks are passed over.
    QStringList optionOrder;
};

// The style printed: the chosen one when the list has it, else the
// configured default when the list has that, else the first.
int effectiveStyle(PrintFamily family, int chosen, int configuredDefault);

} // namespace orvex::trade
