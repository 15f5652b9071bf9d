/*
 * Supplies the item side of a shared transfer screen: the base class is given the texts, and calls
 * the overrides here to fill lists, test choices, count lines and move them. Two pickers hold the
 * chosen items, one for each side. Both the count and the move take their limits from criteria(),
 * which reads the boxes afresh at each call. The database work itself is done by countItemLines
 * and transferItemLines.
 */
#include "frm_ProductTransferData.h"

#include "ItemPicker.h"
#include "ItemToolChecks.h"
#include "ItemToolWindow.h"
#include "ItemTransfer.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FormHelpers.h"
#include "settings/RightsCheck.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvex::stock {

namespace {

const char* const kMenuKey = "mnuItemTransferData";

accounts::DataTransferTexts itemTexts()
{
    accounts::DataTransferTexts texts;
    texts.objectName = QStringLiteral("frm_ProductTransferData");
    texts.windowTitle = QStringLiteral(" Transfer Products Data");
    texts.heading = QStringLiteral("Transfer Products Data");
    texts.fromCaption = QStringLiteral("Product From :");
    texts.toCaption = QStringLiteral("Product To :");
    texts.noun = QStringLiteral("Item");
    texts.plural = QStringLiteral("Items");
    texts.noFrom = QStringLiteral("Pleases Select A Valid Item Title From to Transfer its Transactions.");
    texts.noTo = QStringLiteral("Pleases Select A Valid Item Title To Transfer Transactions.");
    texts.same = QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Item Title To "
                                "Transfer Transactions.");
    texts.movedLine = QStringLiteral("\n%1 Item Line(s) Moved.");
    texts.nothingMoved = QStringLiteral("No Item Line Found In Given Criteria To Transfer.");
    texts.questionCount = QStringLiteral("\n%1 Item Line(s) will be moved.");
    texts.questionDefault = ui::DefaultButton::Yes;
    texts.emptyToDateTakesFromDate = false;
    return texts;
}

} // namespace

frm_ProductTransferData::frm_ProductTransferData(db::Connection& connection, QWidget* parent)
    : DataTransferScreen(connection, itemTexts(), parent)
{
    // The pickers work on code and list boxes inherited from the base class, so they are made in
    // the body, after the base constructor has run.
    m_from = new ItemPicker(connection, m_fromCode, m_fromList);
    ItemPickerOptions toOptions;
    toOptions.codeAsNumber = true;
    m_to = new ItemPicker(connection, m_toCode, m_toList, toOptions);
}

bool frm_ProductTransferData::canStart()
{
    return itemToolCanStart(m_connection, QStringLiteral("No Item is  Defined. Please First Make At least One Item."));
}

void frm_ProductTransferData::populateLists()
{
    const db::RecordSet rows = m_connection.query(
        QStringLiteral("SELECT ItemID, ItemName FROM Items WHERE Discontinue = 0 ORDER BY ItemName, ItemID"));
    // One record set fills both lists. Signals stay blocked meanwhile, so that filling a list is
    // not taken for a user's choice; with no active item the old rows and the typed text are both
    // removed.
    for (ui::DataCombo* combo : {m_fromList, m_toList}) {
        QSignalBlocker quiet(combo);
        if (rows.isEmpty()) {
            combo->clearRows();
            combo->setEditText(QString());
        } else {
            combo->setRowSource(rows, QStringLiteral("ItemName"), QStringLiteral("ItemID"));
        }
    }
    QSignalBlocker quietFrom(m_fromCode);
    QSignalBlocker quietTo(m_toCode);
    m_fromCode->clear();
    m_toCode->clear();
}

bool frm_ProductTransferData::hasChoice(Side side) const
{
    return (side == Side::From ? m_from : m_to)->hasItem();
}

bool frm_ProductTransferData::sameChoice() const
{
    // Keys are compared, not titles, so two items that share a name still count as different.
    return m_from->itemId() == m_to->itemId();
}

QString frm_ProductTransferData::choiceText(Side side) const
{
    const ItemPicker* picker = side == Side::From ? m_from : m_to;
    return QStringLiteral(" [ ") + picker->codeNumberText() + QStringLiteral("  -  ") + picker->name() +
           QStringLiteral(" ] ");
}

bool frm_ProductTransferData::mayTransfer()
{
    return settings::recheckAdministration(m_connection, QString::fromLatin1(kMenuKey));
}

ItemTransferCriteria frm_ProductTransferData::criteria() const
{
    // A limit that is not chosen keeps the default of ItemTransferCriteria. The end date is read
    // only when a start date is set: with an empty start and an end of 31 March, neither date goes
    // into the criteria.
    ItemTransferCriteria criteria;
    criteria.fromItem = m_from->itemId();
    criteria.toItem = m_to->itemId();
    if (m_session->hasChoice())
        criteria.sessionId = m_session->boundValue().toLongLong();
    if (!m_dateFrom->isNull()) {
        criteria.dateFrom = m_dateFrom->date();
        if (!m_dateTo->isNull())
            criteria.dateTo = m_dateTo->date();
    }
    return criteria;
}

int frm_ProductTransferData::linesToMove()
{
    // Uses the same criteria() as moveLines(), so the number asked about and the move follow the
    // same choices while the boxes stay unchanged.
    return countItemLines(m_connection, criteria());
}

int frm_ProductTransferData::moveLines()
{
    // Stays -1 when the transfer does not finish, which keeps a failed move apart from one that
    // found 0 lines.
    int moved = -1;
    RunLock lock(this, {m_transfer, m_close});
    // The move is committed before anything is said about it.
    ui::guarded([&] { moved = transferItemLines(m_connection, criteria()); });
    return moved;
}

} // namespace orvex::stock
