#pragma once

#include <QComboBox>
#include <QVariant>

namespace orvex::db {
class RecordSet;
}

namespace orvex::ui {

// A chooser over the rows of a query: each row shows one column as its text
// and carries another as its bound value (an account number, an item id).
// The user may type: the list completes the text, and a row counts as chosen
// when the text is exactly a row's text; with nothing chosen, Down and Up
// choose the first and the last row whatever the text. F1, or Enter while nothing is
// chosen, asks for the lookup list when the screen connected one.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Fills the list; nothing is chosen afterwards.
    void setRowSource(const db::RecordSet& rows, const QString& listField, const QString& boundColumn);
    void clearRows();
    int rowCount() const { return count(); }

    // The bound value of the chosen row; a null value when nothing is chosen.
    QVariant boundValue() const;
    // The bound value as text; empty when nothing is chosen.
    QString boundText() const;
    // Chooses the row whose bound value equals the value (numbers by value,
    // text without regard to case); a value that no row has clears the choice.
    void setBoundValue(const QVariant& value);
    void setBoundText(const QString& value) { setBoundValue(value); }
    bool hasChoice() const { return chosenRow() >= 0; }
    void clearChoice();

    // Whether F1 and Enter with nothing chosen open a lookup list.
    void setLookupEnabled(bool enabled) { m_lookupEnabled = enabled; }
    bool lookupEnabled() const { return m_lookupEnabled; }
    bool takesEnter() const { return m_lookupEnabled && !hasChoice(); }
    void requestLookup();

    // Left for another control of its screen while its text names none of
    // its rows, the chooser has its text emptied, so that it never shows a
    // choice it does not hold. Left only for a while (for another window or
    // screen, a menu, a list, a box) it keeps the text, as every box keeps
    // what was typed for the clerk's return.
    void emptyWhenLeftUnchosen() { m_emptyWhenLeft = true; }

signals:
    void lookupRequested();
    void choiceChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int chosenRow() const;
    void choose(int row);

    bool m_lookupEnabled = false;
    bool m_emptyWhenLeft = false;
};

} // namespace orvex::ui
