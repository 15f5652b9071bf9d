#pragma once

#include "common/LookupLists.h"

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
}

namespace orvex::stock {

// How an item tool links its code box and its item chooser.
struct ItemPickerOptions {
    // The code box's text is read as the number it begins with ("007" and
    // "7.9" name item 7) instead of as typed.
    bool codeAsNumber = false;
    // Only items of groups of this type count ("1": item groups); empty: any.
    QString itemType;
    // F1 in the code box opens the item lookup by code.
    bool codeLookup = false;
    // The restriction of the lookup lists (the chosen group, for one).
    std::function<common::ItemFilter()> lookupFilter;
};

// A code box and an item chooser that name one item together. Each follows
// the other on the user's edits only: a code typed while the box has the
// focus chooses the item with that code (nothing for an unknown code), and
// an item chosen in the chooser shows its code. F1, or Enter with nothing
// chosen, in the chooser opens the item lookup by name; a lookup closed
// without a choice changes nothing. A chooser left without a choice has its
// typed text emptied. The screen fills the chooser's rows.
class ItemPicker final : public QObject {
    Q_OBJECT
public:
    ItemPicker(db::Connection& connection, QLineEdit* codeBox, ui::DataCombo* chooser, ItemPickerOptions options = {});

    bool hasItem() const;
    qint64 itemId() const;     // 0 when none is chosen
    QString name() const;      // the chooser's text, trimmed
    // The code box read as a number and written plainly ("0" when empty).
    QString codeNumberText() const;

signals:
    // The chosen item changed by the user (either box) or by a lookup.
    void itemChanged();
    // F1 in the code box has run its lookup (chosen or closed).
    void codeLookedUp();

private:
    void codeEdited(const QString& text);
    void choiceChanged();
    void lookUpName();
    void lookUpCode();
    QString codeOf(qint64 itemId) const;
    common::ItemFilter filter() const;

    db::Connection& m_connection;
    QLineEdit* m_code;
    ui::DataCombo* m_chooser;
    ItemPickerOptions m_options;
};

} // namespace orvex::stock
