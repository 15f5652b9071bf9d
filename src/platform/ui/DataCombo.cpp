#include "DataCombo.h"

#include "FormHelpers.h"
#include "platform/db/RecordSet.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractListModel>

#include <utility>

namespace orvex::ui {

namespace {

// A chooser's rows as two plain lists: the texts shown and the keys bound.
// Far lighter than an item per row for lists of thousands.
class RowList final : public QAbstractListModel {
public:
    RowList(QStringList texts, QVariantList keys, QObject* parent)
        : QAbstractListModel(parent), m_texts(std::move(texts)), m_keys(std::move(keys))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_texts.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texts.at(index.row());
        if (role == Qt::UserRole)
            return m_keys.at(index.row());
        return {};
    }

private:
    QStringList m_texts;
    QVariantList m_keys;
};

} // namespace

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Sized by a typical name, never by measuring every row: a list of
    // thousands would be measured on its first showing.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setFilterMode(Qt::MatchContains);
    lineEdit()->clear();
    connect(this, &QComboBox::currentIndexChanged, this, &DataCombo::choiceChanged);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DataCombo::choiceChanged);
}

void DataCombo::setRowSource(const db::RecordSet& rows, const QString& listField, const QString& boundColumn)
{
    const QSignalBlocker block(this);
    // The list is built apart and handed over whole: rows added one by one
    // each make the combo measure itself again (slow for thousands of items).
    const int textColumn = rows.fieldIndex(listField);
    const int valueColumn = rows.fieldIndex(boundColumn);
    QStringList texts;
    QVariantList keys;
    texts.reserve(rows.recordCount());
    keys.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        texts << (textColumn < 0 ? rows.value(r, listField).toString() : rows.value(r, textColumn).toString());
        keys << (valueColumn < 0 ? rows.value(r, boundColumn) : rows.value(r, valueColumn));
    }
    auto* list = new RowList(std::move(texts), std::move(keys), this);
    setModel(list);   // the combo deletes the list it owned before
    setCurrentIndex(-1);
    lineEdit()->clear();
}

void DataCombo::clearRows()
{
    const QSignalBlocker block(this);
    setModel(new RowList({}, {}, this));
    setCurrentIndex(-1);
    lineEdit()->clear();
}

int DataCombo::chosenRow() const
{
    const QString text = currentText();
    if (text.isEmpty())
        return -1;
    const int current = currentIndex();
    if (current >= 0 && itemText(current) == text)
        return current;
    return findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

QVariant DataCombo::boundValue() const
{
    const int row = chosenRow();
    return row < 0 ? QVariant() : itemData(row);
}

QString DataCombo::boundText() const
{
    const QVariant value = boundValue();
    return value.isNull() ? QString() : value.toString();
}

void DataCombo::setBoundValue(const QVariant& value)
{
    int found = -1;
    if (!value.isNull() && !value.toString().isEmpty()) {
        for (int i = 0; i < count() && found < 0; ++i) {
            if (db::sameValue(itemData(i), value))
                found = i;
        }
    }
    if (found < 0) {
        clearChoice();
        return;
    }
    choose(found);
}

void DataCombo::choose(int row)
{
    // A text typed over the current row unchose it without moving the index:
    // choosing that row again is a change too.
    const bool indexMoves = currentIndex() != row;
    const bool wasChosen = chosenRow() == row;
    // The text first: the combo then leaves its completer alone, which would
    // otherwise filter the whole list for the chosen text.
    lineEdit()->setText(itemText(row));
    setCurrentIndex(row);
    if (!indexMoves && !wasChosen)
        emit choiceChanged();
}

void DataCombo::clearChoice()
{
    setCurrentIndex(-1);
    lineEdit()->clear();
    emit choiceChanged();
}

void DataCombo::requestLookup()
{
    if (m_lookupEnabled)
        emit lookupRequested();
}

void DataCombo::focusOutEvent(QFocusEvent* event)
{
    if (m_emptyWhenLeft && !hasChoice() && isEditable() && !currentText().isEmpty() &&
        !focusLeavesForAWhile(this, event))
        setEditText(QString());
    QComboBox::focusOutEvent(event);
}

void DataCombo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && m_lookupEnabled) {
        emit lookupRequested();
        event->accept();
        return;
    }
    if (!hasChoice() && count() > 0 && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        // With nothing chosen (a text typed and cleared, or one no row has)
        // the arrows start from the list's ends, not from the row the combo
        // last stood on, which may be the one row they can move to.
        const int key = event->key();
        if (key == Qt::Key_Down || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_PageUp) {
            choose(key == Qt::Key_Down || key == Qt::Key_PageDown ? 0 : count() - 1);
            emit activated(currentIndex());
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

} // namespace orvex::ui
