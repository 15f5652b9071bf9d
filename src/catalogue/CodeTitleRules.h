#pragma once

#include "CodeTitleTable.h"

#include "common/TextRules.h"
#include "platform/db/RecordSet.h"

#include <QString>
#include <QVariantMap>
#include <QVariantList>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::catalogue {

// One row as a code-and-title screen enters it.
struct CodeTitleRecord {
    qint64 id = 0;      // 0 for a new row
    qint64 code = 0;
    QString name;
    QString urduName;
    bool flag = false;  // the value stored in the flag column
    // The table's extra columns, by name: a text is stored trimmed (and on
    // one line unless the table keeps the column's line breaks), any other
    // value (a number, a date, a null date) as it is; a column left out is not
    // written (a new row takes the database's default).
    QVariantMap extras;
};

enum class CodeTitleProblem {
    None,
    CodeMissing,
    TitleMissing,
    ScopeMissing,
    NameTaken,
    CodeTaken,
    TextRefused,   // a text, figure or code that cannot be stored; the message comes with it
};

QString problemText(const CodeTitleTable& table, CodeTitleProblem problem);
// "Save Validation" or "Repetation Discouraged".
QString problemTitle(CodeTitleProblem problem);

// The navigator's base query over the rows worked on, and its values.
QString recordQuery(const CodeTitleTable& table);
QVariantList recordQueryParams(const CodeTitleTable& table);

// Key, code and name of the rows worked on, in the grid's order.
db::RecordSet gridRows(db::Connection& connection, const CodeTitleTable& table);

// The highest code of the rows worked on plus one; 1 when there is none. It
// may be one the column cannot hold: see nextCodeRefusal.
qint64 nextCode(db::Connection& connection, const CodeTitleTable& table);

// The caption the refusals give the code ("Code", "A/c No.").
QString codeCaption(const CodeTitleTable& table);

// The refusal of a next code that the table's code column (codeLimit) cannot
// hold; none when it fits. A screen checks its code box as well
// (common::refuseNextCode).
std::optional<common::TextRefusal> nextCodeRefusal(const CodeTitleTable& table, qint64 next);

// The checks a screen makes before it writes: a code above 0, a title, the
// scope chosen when the table needs one, and the name (blanks at the ends and
// letter case ignored; where the table keeps names unique) and, on update,
// the code not used by another row.
CodeTitleProblem checkRecord(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record);

// The first value of the record, as it would be stored, that its column
// cannot hold: a text (common/TextRules), a figure that is not finite or too
// large, or on update a code too large (common/FigureRules), named by its
// caption; none when all can.
std::optional<common::TextRefusal> checkRecordTexts(const CodeTitleTable& table, const CodeTitleRecord& record);

struct CodeTitleSave {
    CodeTitleProblem problem = CodeTitleProblem::None;
    std::optional<common::TextRefusal> textRefusal;   // with TextRefused
    qint64 id = 0;
    qint64 code = 0;   // the code written
};

// Writes a new row in one transaction. The code is taken again inside it
// (another workstation may have taken the one offered) and the name checked
// again, so two workstations never store the same code or name; a code the
// column cannot hold is refused (TextRefused), nothing written.
CodeTitleSave insertRecord(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record);

// Rewrites the row in one transaction after checking again inside it. A row
// whose scope column (its region) changes is given the next code of its new
// scope, so codes stay unique within it.
CodeTitleSave updateRecord(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record);

void deleteRecord(db::Connection& connection, const CodeTitleTable& table, qint64 id);

// A title as stored: blanks at the ends removed.
QString cleanTitle(const QString& text);

} // namespace orvex::catalogue
