/*
 * Validates an item entered on either screen and inserts, updates or deletes it. The entered texts
 * are checked first without the database, then for duplicates, and the saves repeat the duplicate
 * check under a lock before they write. Refusals travel as ItemProblem values, where a field of
 * None means the entry passed, so a caller has to look at the problem before using the id or code
 * of a save. The same cleaning and number reading serve both the checks and the writing, so what
 * was checked is what is stored.
 */
#include "ItemRules.h"

#include "common/FigureRules.h"
#include "common/TextRules.h"
#include "platform/ui/NumberText.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace orvex::catalogue {

namespace {

const QString kSaveValidation = QStringLiteral("Save Validation");
const QString kRepetition = QStringLiteral("Repetation Discouraged");

// Line breaks are removed, not replaced by blanks, so "Red\r\nPen" becomes "RedPen". Trimming
// comes last so that blanks next to a removed break at the ends go too.
QString clean(const QString& text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\r'));
    cleaned.remove(QLatin1Char('\n'));
    return cleaned.trimmed();
}

// The null carries the qint64 type, so it is bound as a missing number. In an SQL comparison it
// equals nothing; in an INSERT or UPDATE it stores NULL.
QVariant idOrNull(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>()); }

// Leaving out the entry's own id lets an item be saved again with its barcode unchanged. A new
// item has id 0.
bool barCodeUsed(db::Connection& connection, const ItemEntry& entry)
{
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE UPPER(BarCode) = UPPER(?) AND ItemID <> ?"),
                       {clean(entry.barCode), entry.id})
               .toLongLong() > 0;
}

// The same name may appear in different groups; only a match within the group counts.
bool nameUsed(db::Connection& connection, const ItemEntry& entry)
{
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE UPPER(ItemName) = UPPER(?) AND GroupID = ?"
                                      " AND ItemID <> ?"),
                       {clean(entry.name), idOrNull(entry.groupId), entry.id})
               .toLongLong() > 0;
}

// Takes the id separately from the entry because insertItem passes 0, so that no existing item is
// left out.
bool codeUsed(db::Connection& connection, qint64 code, qint64 id)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE ItemCode = ? AND ItemID <> ?"), {code, id})
               .toLongLong() > 0;
}

// The simple form skips the barcode, which it does not write. The item code is not checked here:
// insertItem may replace a taken code, while updateItem refuses it, so each handles it itself.
ItemProblem uniqueness(db::Connection& connection, const ItemEntry& entry, ItemForm form)
{
    if (form == ItemForm::Full && barCodeUsed(connection, entry))
        return barCodeTaken();
    if (nameUsed(connection, entry))
        return nameTaken();
    return {};
}

// Insert and update must lock under the same name, or one could write between the other's check
// and its write.
const QString kItemLock = QStringLiteral("catalogue:Items");

} // namespace

// The field in the answer drives both the focus and refused(). The full form words the two rates
// as pack rates because it has loose rates beside them.
ItemProblem itemProblem(ItemField field, ItemForm form)
{
    const bool full = form == ItemForm::Full;
    switch (field) {
    case ItemField::Group:
        return {field, QStringLiteral("Please Select a Valid Group"), kRepetition};
    case ItemField::Company:
        return {field, QStringLiteral("Please Select a Valid Company"), kRepetition};
    case ItemField::Rack:
        return {field, QStringLiteral("Please Select a Valid Rack"), kRepetition};
    case ItemField::Code:
        return {field, QStringLiteral(" Please Enter The Valid Item Code "), kSaveValidation};
    case ItemField::BarCode:
        return {field, QStringLiteral(" Please Enter The Item Bar Code "), kSaveValidation};
    case ItemField::Name:
        return {field, QStringLiteral(" Please Enter The Item Title "), kSaveValidation};
    case ItemField::InUnit:
        return {field, QStringLiteral(" Please Enter The Item In Units "), kSaveValidation};
    case ItemField::PRate:
        return {field,
                full ? QStringLiteral(" Please Enter The Item Pack Purchase Rate")
                     : QStringLiteral(" Please Enter The Item Purchase Rate"),
                kSaveValidation};
    case ItemField::SRate:
        return {field,
                full ? QStringLiteral(" Please Enter The Item Pack Sales Rate")
                     : QStringLiteral(" Please Enter The Item Sales Rate"),
                kSaveValidation};
    case ItemField::ReOrder:
        return {field, QStringLiteral(" Please Enter The Item Purchase Re-Order Level"), kSaveValidation};
    case ItemField::PRate2:
        return {field, QStringLiteral(" Please Enter The Item Lose Purchase Rate"), kSaveValidation};
    case ItemField::SRate2:
        return {field, QStringLiteral(" Please Enter The Item Lose Sales Rate"), kSaveValidation};
    // These have no message of their own, so the answer is an empty problem that does not count as
    // a refusal. Spelling them out instead of using a default lets a compiler warn when a new
    // field is left out.
    case ItemField::UrduName:
    case ItemField::None:
        break;
    }
    return {};
}

ItemProblem barCodeTaken() { return {ItemField::BarCode, QStringLiteral("This Bar Code Already Exists"), kRepetition}; }

ItemProblem nameTaken() { return {ItemField::Name, QStringLiteral("Item Name or Title Already Exists"), kRepetition}; }

ItemProblem codeTaken() { return {ItemField::Code, QStringLiteral("Item Code Already Exists"), kRepetition}; }

QString itemCodeCaption() { return QStringLiteral("Item Code"); }

// Only codes in groups of Type 1 are considered. If their highest is 120 the answer is 121, even
// when an item of another group already has 121, so the caller must still test that the code is
// free.
qint64 nextItemCode(db::Connection& connection)
{
    const QVariant highest = connection.scalar(QStringLiteral(
        "SELECT MAX(ItemCode) FROM Items WHERE GroupID IN (SELECT GroupID FROM Groups WHERE Type = 1)"));
    // MAX over no rows is NULL, so numbering starts at 1.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

// The two rates are worked out independently: one can be derived anew while the other keeps its
// current text.
LooseRates calcLooseRates(const QString& inUnit, const QString& pRate, const QString& sRate,
                          const QString& currentPRate2, const QString& currentSRate2)
{
    const double size = ui::leadingNumber(inUnit);
    const auto loose = [size](const QString& packRate, const QString& current) {
        const double rate = ui::leadingNumber(packRate);
        // A size above 0 is tested before the division. With a pack of 12 and a rate of 100 the
        // quotient 8.33333... passes and becomes 8.3333. A quotient that cannot be stored leaves
        // the current rate.
        if (size > 0 && rate > 0 && common::isStorableFigure(rate / size))
            return ui::plainNumber(ui::roundHalfEven(rate / size, 4));
        return current;
    };
    return {loose(pRate, currentPRate2), loose(sRate, currentSRate2)};
}

namespace {

// The captions of the item screens' boxes, as the refusals name them.
QString captionOf(ItemField field, ItemForm form)
{
    const bool full = form == ItemForm::Full;
    switch (field) {
    case ItemField::BarCode: return QStringLiteral("Item Bar Code");
    case ItemField::Name: return QStringLiteral("Item Title");
    case ItemField::UrduName: return QStringLiteral("Title In Urdu");
    case ItemField::InUnit: return QStringLiteral("Pack Size");
    case ItemField::PRate: return full ? QStringLiteral("Pack Purchase Rate") : QStringLiteral("Purchase Rate");
    case ItemField::SRate: return full ? QStringLiteral("Pack Sale Rate") : QStringLiteral("Sale Rate");
    case ItemField::ReOrder: return QStringLiteral("Re-Order QTY (in Loose)");
    case ItemField::PRate2: return QStringLiteral("Loose Purchase Rate");
    case ItemField::SRate2: return QStringLiteral("Lose Sale Rate");
    // Group, company, rack and code get no caption here; codeProblem takes its own from
    // itemCodeCaption.
    default: return {};
    }
}

// Turns the optional refusal of the shared figure rules into a problem tied to the field. No
// refusal gives an empty problem.
ItemProblem figureProblem(ItemField field, ItemForm form, double value)
{
    if (auto refusal = common::figureRefusal(value, captionOf(field, form)))
        return {field, *refusal, kSaveValidation};
    return {};
}

// The limit is a parameter because an entered code is held to the general limit, while insertItem
// holds a code it generated itself to the ceiling for the code box's length.
ItemProblem codeProblem(qint64 code, qint64 limit = common::kCodeLimit)
{
    if (auto refusal = common::codeRefusal(code, itemCodeCaption(), limit))
        return {ItemField::Code, *refusal, kSaveValidation};
    return {};
}

// Stops at the first text that does not pass, in the order barcode, name, Urdu name.
ItemProblem textProblem(const ItemEntry& entry, ItemForm form)
{
    const std::pair<ItemField, const QString*> texts[] = {
        {ItemField::BarCode, &entry.barCode}, {ItemField::Name, &entry.name}, {ItemField::UrduName, &entry.urduName}};
    for (const auto& [field, text] : texts) {
        // The simple form neither checks nor writes the barcode, so text left in the entry must
        // not block its save.
        if (field == ItemField::BarCode && form != ItemForm::Full)
            continue;
        const QString column = field == ItemField::BarCode ? QStringLiteral("BarCode")
                               : field == ItemField::Name  ? QStringLiteral("ItemName")
                                                           : QStringLiteral("ItemNameUrdu");
        // The cleaned text is checked because that is what itemValues writes; blanks at the ends
        // do not count against the column.
        if (auto refusal = common::checkText({QStringLiteral("Items"), column, captionOf(field, form), clean(*text)}))
            return {field, refusal->text, common::textRefusalTitle()};
    }
    return {};
}

} // namespace

// Runs from the chosen rows through code and texts to the figures. The order matters beyond the
// messages: the last step divides by a pack size that the earlier loop has found to be above 0.
ItemProblem validateItem(const ItemEntry& entry, ItemForm form)
{
    const bool full = form == ItemForm::Full;
    const auto fail = [form](ItemField field) { return itemProblem(field, form); };
    if (!entry.groupId)
        return fail(ItemField::Group);
    if (full && !entry.companyId)
        return fail(ItemField::Company);
    if (full && !entry.rackId)
        return fail(ItemField::Rack);
    // A result of 0 marks a code that is not a usable whole number. This is tested first so the
    // user gets the message about a valid code and not the one about the limit.
    if (ui::positiveWholeNumber(entry.code) == 0)
        return fail(ItemField::Code);
    if (ItemProblem problem = codeProblem(ui::positiveWholeNumber(entry.code)); problem.refused())
        return problem;
    if (full && clean(entry.barCode).isEmpty())
        return fail(ItemField::BarCode);
    if (clean(entry.name).isEmpty())
        return fail(ItemField::Name);
    // Runs after the checks for empty texts, so a missing name gets its own message. The Urdu name
    // may stay empty as far as the checks above go.
    if (ItemProblem problem = textProblem(entry, form); problem.refused())
        return problem;
    const std::pair<ItemField, const QString*> figures[] = {
        {ItemField::InUnit, &entry.inUnit},   {ItemField::PRate, &entry.pRate},   {ItemField::SRate, &entry.sRate},
        {ItemField::ReOrder, &entry.reOrder}, {ItemField::PRate2, &entry.pRate2}, {ItemField::SRate2, &entry.sRate2}};
    for (const auto& [field, text] : figures) {
        // The simple form has just the pack size and two rates; its other figures are skipped, not
        // refused.
        const bool onForm = full || field == ItemField::InUnit || field == ItemField::PRate || field == ItemField::SRate;
        if (!onForm)
            continue;
        const double value = ui::leadingNumber(*text);
        // Zero is refused as well as negative numbers, for rates and the re-order level too.
        if ((field == ItemField::InUnit && clean(*text).isEmpty()) || value <= 0)
            return fail(field);
        if (ItemProblem problem = figureProblem(field, form, value); problem.refused())
            return problem;
    }
    if (!full) {
        // The loose rates the simple screen derives are stored too.
        const double size = ui::leadingNumber(entry.inUnit);
        // A pack size below 1 makes the quotient larger than the rate: 1000 divided by 0.001 is
        // 1,000,000. So a rate that passed above can still fail here. The refusal names the pack
        // rate, since the simple form has no loose-rate box to focus.
        for (const auto& [field, text] : {std::pair{ItemField::PRate, &entry.pRate}, std::pair{ItemField::SRate, &entry.sRate}}) {
            if (ItemProblem problem = figureProblem(field, form, ui::leadingNumber(*text) / size); problem.refused())
                return problem;
        }
    }
    return {};
}

// The duplicate queries run only for an entry that passed validation, so they can rely on a group
// being chosen and a name being present.
ItemProblem checkItem(db::Connection& connection, const ItemEntry& entry, ItemForm form)
{
    const ItemProblem problem = validateItem(entry, form);
    if (problem.refused())
        return problem;
    return uniqueness(connection, entry, form);
}

namespace {

// The columns a form writes, with their values.
void itemValues(const ItemEntry& entry, ItemForm form, qint64 code, QStringList& columns, QVariantList& values)
{
    // Each call adds one column and one value, which keeps both lists equally long and in step.
    // insertItem and updateItem bind by that position.
    const auto add = [&](const char* column, const QVariant& value) {
        columns << QString::fromLatin1(column);
        values << value;
    };
    // The code comes from the parameter and not from the entry, because insertItem may have picked
    // another one.
    add("ItemCode", code);
    add("ItemName", clean(entry.name));
    add("ItemNameUrdu", clean(entry.urduName));
    add("InUnit", ui::leadingNumber(entry.inUnit));
    add("PRate", ui::leadingNumber(entry.pRate));
    add("SRate", ui::leadingNumber(entry.sRate));
    // The simple form leaves barcode, re-order level, company and rack out of the list altogether.
    // An update from it therefore keeps what the full form stored there instead of blanking it.
    if (form == ItemForm::Full) {
        add("BarCode", clean(entry.barCode));
        add("ReOrder", ui::leadingNumber(entry.reOrder));
        add("PRate2", ui::leadingNumber(entry.pRate2));
        add("SRate2", ui::leadingNumber(entry.sRate2));
        add("CompanyID", idOrNull(entry.companyId));
        add("RackID", idOrNull(entry.rackId));
    } else {
        // The simple screen has no loose-rate boxes: they follow the pack rates.
        const LooseRates loose = calcLooseRates(entry.inUnit, entry.pRate, entry.sRate, entry.pRate, entry.sRate);
        // A pack rate of 240 with a pack of 12 is stored with a loose rate of 20. As both forms
        // write these columns, an update from the simple form replaces loose rates entered on the
        // full one.
        add("PRate2", ui::leadingNumber(loose.pRate2));
        add("SRate2", ui::leadingNumber(loose.sRate2));
    }
    add("GroupID", idOrNull(entry.groupId));
    add("Discontinue", entry.discontinue ? 1 : 0);
}

} // namespace

// The first check runs outside the transaction, so ordinary entry mistakes are answered without
// taking the lock. On refusal the id stays 0, though the code may already be set.
ItemSave insertItem(db::Connection& connection, const ItemEntry& entry, ItemForm form)
{
    ItemSave result;
    result.problem = checkItem(connection, entry, form);
    if (result.problem.refused())
        return result;

    db::Transaction transaction(connection);
    // The lock has to come before the second check. Otherwise another workstation could store the
    // same name or barcode between that check and the insert.
    transaction.lock(kItemLock);
    result.problem = uniqueness(connection, entry, form);
    if (result.problem.refused())
        return result;
    result.code = ui::positiveWholeNumber(entry.code);
    // A taken code is replaced, not refused. If 57 was offered but is now used and the highest
    // code is 80, the item is stored as 81, and the caller learns this from result.code.
    if (codeUsed(connection, result.code, 0)) {
        result.code = nextItemCode(connection);
        // The next code after the highest may be one the code box or the
        // column cannot hold.
        if (result.problem = codeProblem(result.code, common::codeCeiling(kItemCodeLength));
            result.problem.refused())
            return result;
        // The new code can still belong to an item in a group that nextItemCode does not count.
        // The insert then gives up instead of trying further numbers.
        if (codeUsed(connection, result.code, 0)) {
            result.problem = codeTaken();
            return result;
        }
    }
    QStringList columns;
    QVariantList values;
    itemValues(entry, form, result.code, columns, values);
    QStringList marks;
    // One mark per column, so adding a column in itemValues needs no change here.
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // The column names are fixed in itemValues; the entered values reach the statement only
    // through the marks.
    result.id = connection.insertReturningId(QStringLiteral("INSERT INTO Items (") + columns.join(QStringLiteral(", ")) +
                                                 QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                                                 QStringLiteral(")"),
                                             values, QStringLiteral("ItemID"));
    transaction.commit();
    return result;
}

// The id is set from the start, so it is present even in a refused result and does not show that
// the update took place.
ItemSave updateItem(db::Connection& connection, const ItemEntry& entry, ItemForm form)
{
    ItemSave result;
    result.id = entry.id;
    result.problem = checkItem(connection, entry, form);
    if (result.problem.refused())
        return result;

    db::Transaction transaction(connection);
    transaction.lock(kItemLock);
    result.code = ui::positiveWholeNumber(entry.code);
    // The code is tested first, leaving out the item itself so that it may keep its code. Unlike
    // in insertItem, no other number is chosen.
    result.problem = codeUsed(connection, result.code, entry.id) ? codeTaken() : uniqueness(connection, entry, form);
    if (result.problem.refused())
        return result;
    QStringList columns;
    QVariantList values;
    itemValues(entry, form, result.code, columns, values);
    // Turns each name into an assignment in place, such as "InUnit = ?", so the order still
    // matches the values.
    for (QString& column : columns)
        column += QStringLiteral(" = ?");
    // The WHERE mark comes last in the statement, so the id must be appended after the column
    // values.
    values << entry.id;
    connection.exec(QStringLiteral("UPDATE Items SET ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ItemID = ?"),
                    values);
    transaction.commit();
    return result;
}

// Takes no item lock, since removing a row cannot create a duplicate code, name or barcode. An id
// without a row deletes nothing and is not reported.
void deleteItem(db::Connection& connection, qint64 itemId)
{
    db::Transaction transaction(connection);
    connection.exec(QStringLiteral("DELETE FROM Items WHERE ItemID = ?"), {itemId});
    transaction.commit();
}

} // namespace orvex::catalogue
