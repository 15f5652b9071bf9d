#pragma once

#include "common/FigureRules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace orvex::db {
class Connection;
}

namespace orvex::catalogue {

// A column that narrows a code-and-title table to the rows a screen works on
// (item groups: Type = 1; areas: the chosen region). Rows added get the value.
// A null value narrows nothing and is not written (no region chosen).
struct ScopeTerm {
    QString column;
    QVariant value;
    // An update writes the column Null when nothing is chosen (a party's area)
    // instead of keeping what the row holds.
    bool writeNull = false;
};

// One code-and-title table: a database key, a code the program numbers, a
// name (unique among the rows worked on unless told otherwise), an Urdu name
// and one flag. Names come
// from program constants only.
struct CodeTitleTable {
    QString table;
    QString key;
    QString code;
    QString name;
    QString urduName;
    QString flag;
    // The rows worked on and what new rows get.
    QList<ScopeTerm> scope;
    // Further values written only into new rows (a new category's type).
    QList<ScopeTerm> insertValues;
    // Save refuses a name another row worked on has (all but the parties,
    // where two accounts may share a title).
    bool uniqueNames = true;
    // Update refuses a code another row has (all but areas, whose code
    // counts within the region and follows the area into another region).
    bool checkCodeOnUpdate = true;
    // The grid's order: by name, or in key order.
    bool gridByName = true;
    // Further text columns kept with the row (a party's phone and address).
    QStringList extraColumns;
    // Those of them that keep their line breaks (an address); the others,
    // like the name, are stored on one line.
    QStringList multiLineColumns;
    // The code is the key itself (a party's account number): the program
    // writes it and it never changes.
    bool keyIsCode = false;
    // How a new row's code is found; none: the highest code of the rows
    // worked on plus one.
    std::function<qint64(db::Connection&, const struct CodeTitleTable&)> nextCodeRule;
    // The highest code the code column holds: a new row is never numbered
    // beyond it (a 32-bit column unless told otherwise).
    qint64 codeLimit = common::kCodeLimit;
    // Runs inside the insert's transaction with the new key (a party
    // account's zero opening row).
    std::function<void(db::Connection&, qint64 key)> afterInsert;
    // Run inside the update's transaction after the row is written, and inside
    // the delete's before the row goes; either may throw to roll it all back.
    std::function<void(db::Connection&, qint64 key)> afterUpdate;
    std::function<void(db::Connection&, qint64 key)> beforeDelete;

    // The captions of the boxes by column, for the refusals of texts that
    // cannot be stored; a column without one is named by itself.
    QHash<QString, QString> captions;

    // The screen's texts for the refusals.
    QString codeMissing;    // " Please Enter The Region Code "
    QString titleMissing;   // " Please Enter The Region Title "
    QString nameTaken;      // "Region Name or Title Already Exists"
    QString codeTaken;      // "Region Code Already Exists"
    QString scopeMissing;   // areas: "Please Select a Valid Region"; empty: no scope choice needed

    // The texts of the code-and-title screens for a noun ("Region").
    void setNoun(const QString& noun);
};

} // namespace orvex::catalogue
