#pragma once

#include <QString>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::catalogue {

// The two item screens: the simple one (code, names, pack size, pack rates,
// group) and the full one (with barcode, company, rack, re-order level and
// the loose-unit rates).
enum class ItemForm { Simple, Full };

// An item as the user entered it: the texts of the boxes and the chosen rows.
struct ItemEntry {
    qint64 id = 0;   // 0 for a new item
    QString code;
    QString barCode;
    QString name;
    QString urduName;
    QString inUnit;
    QString pRate;
    QString sRate;
    QString reOrder;
    QString pRate2;
    QString sRate2;
    std::optional<qint64> groupId;
    std::optional<qint64> companyId;
    std::optional<qint64> rackId;
    bool discontinue = false;
};

enum class ItemField {
    None, Group, Company, Rack, Code, BarCode, Name, UrduName, InUnit, PRate, SRate, ReOrder, PRate2, SRate2
};

// A refusal: the message, its box title and the field to put the focus on.
struct ItemProblem {
    ItemField field = ItemField::None;
    QString text;
    QString title;
    bool refused() const { return field != ItemField::None; }
};

// The characters of the item screens' code box: no item is numbered beyond
// what it shows whole.
constexpr int kItemCodeLength = 9;

// The highest code of the items of item groups (Type 1, discontinued groups
// included) plus one; 1 when there is none. It may be one that the code box
// or the column cannot hold: the caller checks (common::nextCodeRefusal).
qint64 nextItemCode(db::Connection& connection);

// "Item Code", as the refusals of codes name it.
QString itemCodeCaption();

struct LooseRates {
    QString pRate2;
    QString sRate2;
};

// The loose-unit rates that follow the pack rates: each pack rate divided by
// the pack size, rounded to 4 places, when both are above 0; otherwise the
// current loose rate stays.
LooseRates calcLooseRates(const QString& inUnit, const QString& pRate, const QString& sRate,
                          const QString& currentPRate2, const QString& currentSRate2);

// The checks of the entered values, in the screen's order; the first that
// fails is answered. The code must be a whole number above 0 and the pack
// size a number above 0; every figure must be storable (common/FigureRules)
// and every text fit its column (common/TextRules).
ItemProblem validateItem(const ItemEntry& entry, ItemForm form);

// validateItem, then the barcode (among all items) and the name (within the
// group, letter case and blanks at the ends ignored) not used by another item.
ItemProblem checkItem(db::Connection& connection, const ItemEntry& entry, ItemForm form);

struct ItemSave {
    ItemProblem problem;
    qint64 id = 0;
    qint64 code = 0;   // the code written
};

// Each in one transaction that checks again inside it, so two workstations
// never store the same code, barcode or name. A new item whose offered code
// another workstation took meanwhile gets the next free code; an update
// refuses a code another item has.
ItemSave insertItem(db::Connection& connection, const ItemEntry& entry, ItemForm form);
ItemSave updateItem(db::Connection& connection, const ItemEntry& entry, ItemForm form);
void deleteItem(db::Connection& connection, qint64 itemId);

// The refusal texts the checks use (and the item search's code refusals).
ItemProblem itemProblem(ItemField field, ItemForm form);
ItemProblem barCodeTaken();
ItemProblem nameTaken();
ItemProblem codeTaken();

} // namespace orvex::catalogue
