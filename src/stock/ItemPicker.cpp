/*
 * Pushes each edit of a code box into an item chooser and each choice back into the code box,
 * without the two setting each other off in a loop. Focus decides the direction: while the code
 * box has it, typed text drives the chooser and choiceChanged stands back. Where code writes the
 * code box itself, its signals are blocked and itemChanged is emitted once the text is in place.
 */
#include "ItemPicker.h"

#include "catalogue/ItemQueries.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"

#include <QEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace orvex::stock {

// The picker is a child of the code box and is deleted with it. The chooser and the connection are
// only pointed to, so they have to live as long.
ItemPicker::ItemPicker(db::Connection& connection, QLineEdit* codeBox, ui::DataCombo* chooser,
                       ItemPickerOptions options)
    : QObject(codeBox), m_connection(connection), m_code(codeBox), m_chooser(chooser), m_options(std::move(options))
{
    m_chooser->setLookupEnabled(true);
    m_chooser->emptyWhenLeftUnchosen();
    // Text set by the screen while the box lacks the focus is ignored here, so it does not select
    // an item.
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_code->hasFocus())
            ui::guarded([&] { codeEdited(text); });
    });
    connect(m_chooser, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { choiceChanged(); }); });
    connect(m_chooser, &ui::DataCombo::lookupRequested, this, [this] { ui::guarded([this] { lookUpName(); }); });
    if (m_options.codeLookup)
        ui::onKey(m_code, Qt::Key_F1, [this] { ui::guarded([this] { lookUpCode(); }); });
}

bool ItemPicker::hasItem() const { return m_chooser->hasChoice(); }

qint64 ItemPicker::itemId() const { return hasItem() ? m_chooser->boundValue().toLongLong() : 0; }

QString ItemPicker::name() const { return m_chooser->currentText().trimmed(); }

QString ItemPicker::codeNumberText() const
{
    return QString::number(static_cast<qint64>(ui::leadingNumber(m_code->text())));
}

common::ItemFilter ItemPicker::filter() const
{
    return m_options.lookupFilter ? m_options.lookupFilter() : common::ItemFilter{};
}

void ItemPicker::codeEdited(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty()) {
        m_chooser->clearChoice();
        emit itemChanged();
        return;
    }
    const QString typed = m_options.codeAsNumber ? codeNumberText() : code;
    m_chooser->setBoundValue(catalogue::findItemID(m_connection, typed, m_options.itemType, QString()));
    // Emitted here because choiceChanged returns early while the code box has the focus.
    emit itemChanged();
}

QString ItemPicker::codeOf(qint64 itemId) const
{
    if (m_options.itemType.isEmpty())
        return catalogue::itemCodeOf(m_connection, itemId);
    // With a type set, an item of another type finds no row and its code shows as empty.
    const QVariant code = m_connection.scalar(
        QStringLiteral("SELECT ItemCode FROM vw_Items WHERE ItemID = ? AND Type = ?"),
        {itemId, m_options.itemType.toInt()});
    return code.isNull() ? QString() : code.toString();
}

void ItemPicker::choiceChanged()
{
    // Writing the stored code back now would overwrite the user's typing: with codeAsNumber, "007"
    // could turn into "7" between keystrokes.
    if (m_code->hasFocus())
        return;
    {
        QSignalBlocker quiet(m_code);
        m_code->setText(hasItem() ? codeOf(itemId()) : QString());
    }
    emit itemChanged();
}

void ItemPicker::lookUpName()
{
    const QVariant chosen = common::searchItemByName(m_connection, filter());
    if (!chosen.isNull())
        m_chooser->setBoundValue(chosen);
}

void ItemPicker::lookUpCode()
{
    // The guard emits on each way out, a closed lookup or an exception included, and after
    // itemChanged when an item was chosen.
    const auto done = qScopeGuard([this] { emit codeLookedUp(); });
    const QVariant chosen = common::searchItemByCode(m_connection, filter());
    if (chosen.isNull())
        return;
    const QString text = chosen.toString();
    {
        // Blocking the signal leaves the direct call below as the one lookup, wherever the focus
        // is after the list closes.
        QSignalBlocker quiet(m_code);
        m_code->setText(text);
    }
    codeEdited(text);
}

} // namespace orvex::stock
