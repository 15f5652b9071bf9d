#pragma once

#include "DocumentQuery.h"
#include "FilterValues.h"
#include "RowShapes.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orvex::db {
class Connection;
}
namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

// One document of a summary: its header and the goods value of its lines
// that pass the filters.
struct DocumentRow {
    qint64 voucherId = 0;
    QVariant voucherDate;
    QString voucherNo;
    QString customerName;            // as typed on the document
    std::optional<qint64> party;     // BankAccountID
    QString partyTitle;
    QString partyAddress;
    QString areaName;
    QString billNo;
    QString fatherName;
    QString comboName;
    double expense = 0;
    double addLess = 0;
    double discount = 0;
    double invDiscount = 0;
    double cash = 0;
    double goods = 0;

    // Goods + Expense - Discount - InvDiscount + AddLess: the bill of the
    // dispatch lists and of the final summary's sales and returns.
    double dispatchBill() const { return goods + expense - discount - invDiscount + addLess; }
};

// The statement documentRows runs (the benchmark explains it).
Statement documentStatement(const QString& kind, const std::vector<Condition>& conditions, const FilterValues& values,
                            bool byArea);

// Every document of the kind with at least one goods line passing the
// conditions, one row each; by date and document, or by area first.
std::vector<DocumentRow> documentRows(db::Connection& connection, const QString& kind,
                                      const std::vector<Condition>& conditions, const FilterValues& values,
                                      bool byArea);

// The party name by the cash-sale rule: the typed name on the cash account's
// documents, and on the cash-sale parties' when one was typed; else the
// party's title.
QString cashSaleName(const DocumentRow& row, qint64 cashAccount);
// The dispatch party text: the typed name where the cash-sale rule takes it,
// else number, title and address joined by " - ", missing parts left out.
QString dispatchText(const DocumentRow& row, qint64 cashAccount);

// Rows for a design, and the names the caller gives some of its columns (the
// design's column -> the caller's), which the shared designs head their
// columns with.
struct ShapedRows {
    std::vector<NamedRow> rows;
    QHash<QString, QString> sourceNames;
};

// The rows of a document summary or dispatch list style.
ShapedRows documentSummary(db::Connection& connection, const DocumentQuery& query, const FilterValues& values,
                           const settings::AppSettings& s);

// The rows with the caller's names on the renamed columns.
db::RecordSet withSourceNames(const db::RecordSet& rows, const QHash<QString, QString>& sourceNames);

} // namespace orvex::reports
