#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace orvex::db {
class Connection;
class RecordSet;
} // namespace orvex::db

namespace orvex::sms {

// One field of a record table: its column, the control that shows it and
// how a value is stored and shown.
struct TableField {
    enum Kind {
        Text,        // a text box; stored trimmed, line breaks removed
        NumberText,  // the same, typed through the strict number filter (a phone number)
        OpenList,    // a list that also takes typing; stored as its text, trimmed, line breaks removed
        NumberList,  // a fixed list of numbers; stored as the chosen entry read as a whole number
        IndexList,   // a fixed list; stored as the chosen entry's index
        Check,       // a check box; stored 0 or 1
    };
    QString column;
    QString boxName;      // "txt_PortName"
    QString labelName;    // "lbl_PortName"
    QString caption;      // "Port Name :"; a check box's own caption
    Kind kind = Text;
    int maxLength = 0;    // text and open-list boxes
    QStringList entries;  // the lists' entries
    // A stored null is shown as this text (OpenList "0") or, on a number
    // list, as this entry ("9600"), which a new record also starts with.
    QString nullText;
    // IndexList: the entry a stored null selects.
    int nullIndex = -1;
    // IndexList: a new record keeps the entry chosen before.
    bool keepOnNew = false;
    // Shown, with the program's title, when the field is empty or nothing is
    // chosen; empty: not required.
    QString missing;
};

struct GridColumn {
    QString column;
    QString header;
    int width = 0;   // twips; 0 hides the column
};

// A button of add and edit modes that fills an open list afresh.
struct ListProbe {
    QString buttonName;   // "Cmd_Refresh"
    QString caption;      // "&Refresh"
    QString field;        // the open list's box name
    std::function<QStringList()> entries;
};

// Everything that makes one record-table screen out of the design.
struct RecordTableConfig {
    QString screenName;       // "frm_PortsInfo"
    QString windowCaption;    // " Ports Information"
    QString heading;          // "Ports Information"
    QString backgroundKey = QStringLiteral("reportGraphics");
    QString table;            // names from program constants only
    QString key;
    QList<TableField> fields;
    QList<GridColumn> grid;   // after the hidden key column
    QString gridOrder;        // the list's order column; empty: the key
    // A column no two rows may share (a unique index backs it), with the
    // refusal's text and title; the focus then goes to its field.
    QString uniqueColumn;
    QString duplicateText;
    QString duplicateTitle;
    std::optional<ListProbe> probe;
    // Runs after every insert, update and delete (the settings reload).
    std::function<void(db::Connection&)> afterWrite;

    const TableField* field(const QString& column) const;
};

// The values a record is written with, by column.
using RecordValues = QHash<QString, QVariant>;

// A text as the tables store it: trimmed, without line breaks.
QString storedText(const QString& text);

// The record query (key and every field's column; no condition, no order),
// as the record navigator reads it.
QString recordQuery(const RecordTableConfig& config);
// The list's rows: key and the grid's columns, in the list's order.
db::RecordSet gridRows(db::Connection& connection, const RecordTableConfig& config);

enum class SaveResult { Saved, Duplicate };

// True when another row (not `except`) holds the value in the unique column.
bool valueTaken(db::Connection& connection, const RecordTableConfig& config, const QVariant& value,
                std::optional<qint64> except);
// Inserts (no key) or updates the row in one transaction. A value of the
// unique column another row holds is refused before anything is written, or
// by the unique index when another workstation wrote it meanwhile. Throws
// DbError on other failures, with nothing written.
SaveResult saveRow(db::Connection& connection, const RecordTableConfig& config, std::optional<qint64> key,
                   const RecordValues& values, qint64* insertedKey = nullptr);
// Deletes the row in one transaction.
void deleteRow(db::Connection& connection, const RecordTableConfig& config, qint64 key);

} // namespace orvex::sms
