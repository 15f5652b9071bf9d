/*
 * Builds the row of boxes in which one line of a trade document is entered, and keeps its figures
 * worked out while the user types. The constructor creates the boxes that the configured line
 * model has columns for, so the other methods test optional boxes for null. A typed code or a
 * choice in the item list leads through itemChosen to fillFromItem, which writes the item's rates,
 * and then to recompute. There line() reads the boxes into a TradeLine, computeLine finishes it
 * and showLineTotals writes the results back. The flag m_filling marks text the panel writes
 * itself, so that it does not start another item search. A row taken back for editing is held in
 * m_takenBack until releaseTakenBack hands it over.
 */
#include "EntryLinePanel.h"

#include "BoxFilters.h"
#include "PanelLayout.h"
#include "TradeQueries.h"
#include "catalogue/ItemQueries.h"
#include "common/LookupLists.h"
#include "platform/db/Connection.h"
#include "platform/db/ListSignature.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QEvent>
#include <QFocusEvent>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace orvex::trade {

namespace {

using ui::leadingNumber;
using ui::plainNumber;

// Shows zero as an empty box, so a figure that was not entered does not look like a typed 0.
QString numberOrEmpty(double value) { return value == 0 ? QString() : plainNumber(value); }

// The boxes a line model has no column for are not built: these leave them out.
void setBoxText(QLineEdit* box, const QString& text)
{
    if (box)
        box->setText(text);
}

// A box that was not built reads as 0, so line() can fill the field without knowing the line
// model.
double boxNumber(const QLineEdit* box) { return box ? leadingNumber(box->text()) : 0; }

} // namespace

EntryLinePanel::EntryLinePanel(db::Connection& connection, const ScreenConfig& config,
                               ui::EnterMovesFocus* enterKeys, QWidget* parent)
    : QFrame(parent), m_connection(connection), m_config(config)
{
    setObjectName(QStringLiteral("FrameEntry"));
    build(enterKeys);
}

// Makes a figure box with the shared look and input filter. Callers may still change the result:
// build() right-aligns the amounts and makes the derived boxes read-only.
QLineEdit* EntryLinePanel::numberBox(const QString& name, int maxLength, BoxFilter filter)
{
    QLineEdit* box = ui::namedLineEdit(this, name, maxLength);
    box->setAlignment(Qt::AlignCenter);
    applyBoxFilter(box, filter);
    ui::selectAllOnFocus(box);
    fitFigure(box);
    ui::colourBox(box, m_config.fieldColour);
    return box;
}

// Creates the controls in screen order and then connects them. The order matters: the focus
// targets are looked up by object name with findChild and the handlers test members such as
// m_batch and m_disc, so the boxes must exist before either is reached.
void EntryLinePanel::build(ui::EnterMovesFocus* enterKeys)
{
    const bool barcode = m_config.entry.code == CodeBox::Barcode;
    const GridSchema schema = gridSchema(m_config.entry.model);
    const auto hasColumn = [&schema](LineRole role) { return schema.columnOf(role) >= 0; };
    // The item and its packs in the first row, its stock and rates under
    // them, the quantities, rates and amounts with Add and Clear last.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    CellRow itemRow(rows);
    m_hints = new QHBoxLayout;
    m_hints->setSpacing(8);
    rows->addLayout(m_hints);
    CellRow figureRow(rows);
    // place() captures this pointer by reference, so pointing it at the other row later redirects
    // every box placed after that. buildPackBoxes receives the same function and so fills the item
    // row.
    CellRow* row = &itemRow;
    auto place = [&](const QString& caption, QWidget* control, int stretch = 0) {
        QLabel* label = ui::namedLabel(this, QString(), caption);
        label->setBuddy(control);
        row->add(label, {control}, stretch);
    };

    // A barcode may be up to 30 characters of any kind, while an item code is limited to 6 and
    // filtered as a strict number.
    m_code = numberBox(QStringLiteral("txt_ItemCode"), barcode ? 30 : 6, barcode ? BoxFilter::None : BoxFilter::Strict);
    fitCode(m_code, barcode);
    place(QStringLiteral("Code"), m_code, barcode ? 1 : 0);
    m_item = new ui::DataCombo(this);
    m_item->setObjectName(QStringLiteral("dbc_Item"));
    m_item->setLookupEnabled(true);
    fitChooser(m_item);
    place(QStringLiteral("Product &Title"), m_item, 3);
    m_stock = ui::namedLabel(this, QStringLiteral("lbl_StockQty"), QStringLiteral("Balance"));
    m_lastRateHint = ui::namedLabel(this, QStringLiteral("lbl_LastRateHint"), QString());
    m_costHint = ui::namedLabel(this, QStringLiteral("lbl_CostHint"), QString());
    m_hints->addWidget(m_stock);
    m_hints->addWidget(m_lastRateHint);
    m_hints->addWidget(m_costHint);
    if (!m_config.entry.saleRateHintPrefix.isEmpty()) {
        m_saleRateHint = ui::namedLabel(this, QStringLiteral("lbl_SaleRateHint"), QString());
        m_hints->addWidget(m_saleRateHint);
    }
    // Both hints are built even when hidden, so showHints can write to them without a null test;
    // the sale rate hint exists only when it has a prefix.
    m_lastRateHint->setVisible(m_config.entry.hintLabels && m_config.entry.lastRateHint);
    m_costHint->setVisible(m_config.entry.hintLabels && m_config.entry.costHint);
    if (hasColumn(LineRole::Batch)) {
        m_batch = ui::namedLineEdit(this, QStringLiteral("txt_BatchNo"), 16);
        ui::selectAllOnFocus(m_batch);
        fitCode(m_batch, true);
        place(QStringLiteral("Batch #"), m_batch);
    }
    // This decides whether m_packRate is built, and the other methods take a non-null m_packRate
    // as the sign of a pack line.
    const bool pack = hasColumn(LineRole::PackRate);
    if (pack)
        buildPackBoxes(place);
    // The stretch comes after buildPackBoxes because that may add the cost boxes to this same row;
    // they would otherwise end up beyond the empty space.
    m_hints->addStretch(1);
    row = &figureRow;
    m_qty = numberBox(QStringLiteral("txt_Qty"), 9, BoxFilter::PointTolerant);
    if (pack) {
        // The total quantity is derived from the packs and loose units.
        m_qty->setReadOnly(true);
        m_qty->setFocusPolicy(Qt::NoFocus);
    }
    place(m_config.entry.qtyCaption, m_qty);
    if (m_config.entry.fatBoxes) {
        m_fat = numberBox(QStringLiteral("txt_FAT"), 9, BoxFilter::PointTolerant);
        place(QStringLiteral("FAT"), m_fat);
        m_netQty = numberBox(QStringLiteral("txt_NetQTY"), 9, BoxFilter::None);
        m_netQty->setReadOnly(true);
        m_netQty->setFocusPolicy(Qt::NoFocus);
        place(QStringLiteral("NET QTY"), m_netQty);
    }
    if (hasColumn(LineRole::Bonus)) {
        m_bonus = numberBox(QStringLiteral("txt_Bonus"), 9, BoxFilter::PointTolerant);
        place(QStringLiteral("Bonus"), m_bonus);
    }
    if (pack) {
        m_packRate = numberBox(QStringLiteral("txt_PackRate"), 9, BoxFilter::PointTolerant);
        place(m_config.entry.packRateCaption, m_packRate);
        const LooseRateBox& loose = m_config.entry.looseRate;
        m_rate = numberBox(loose.name, 9, BoxFilter::Strict);
        m_rate->setReadOnly(true);
        m_rate->setFocusPolicy(Qt::NoFocus);
        if (loose.visible) {
            place(loose.caption, m_rate);
        } else {
            // Still worked out and carried into the line, only never shown.
            m_rate->hide();
        }
    } else {
        m_rate = numberBox(QStringLiteral("txt_Rate"), 9, BoxFilter::Strict);
        place(QStringLiteral("@ Rate"), m_rate);
    }
    m_amount = numberBox(QStringLiteral("txt_Amount"), 9, BoxFilter::None);
    m_amount->setAlignment(Qt::AlignRight);
    m_amount->setReadOnly(true);
    m_amount->setFocusPolicy(Qt::NoFocus);
    place(QStringLiteral("Amount"), m_amount);
    if (hasColumn(LineRole::TaxPercent)) {
        m_tax = numberBox(QStringLiteral("txt_STaxPercent"), 9, BoxFilter::PointTolerant);
        place(QStringLiteral("S.Tax"), m_tax);
    }
    if (hasColumn(LineRole::DiscPercent)) {
        m_disc = numberBox(QStringLiteral("txt_DiscPercent"), 9, BoxFilter::PointTolerant);
        place(QStringLiteral("Disc%"), m_disc);
    }
    if (hasColumn(LineRole::Net)) {
        m_lineTotal = numberBox(m_config.entry.lineTotalName, 9, BoxFilter::None);
        m_lineTotal->setAlignment(Qt::AlignRight);
        m_lineTotal->setReadOnly(true);
        m_lineTotal->setFocusPolicy(Qt::NoFocus);
        place(m_config.entry.lineTotalCaption, m_lineTotal);
    }
    // Every box and the chooser of the line in the screen's field colour.
    ui::colourBoxes(this, m_config.fieldColour);
    if (m_config.entry.stockColour.isValid())
        ui::colourCaption(m_stock, m_config.entry.stockColour);
    // Where the line goes on from a found item: as configured, else its batch, else its quantity.
    QWidget* afterItem = m_batch ? static_cast<QWidget*>(m_batch) : m_qty;
    // The configured target counts only when a name is given, since a search without a name can
    // return an unrelated child. A name that matches no box keeps the default target.
    if (auto* configured = findChild<QWidget*>(m_config.entry.focusAfterCode);
        configured && !m_config.entry.focusAfterCode.isEmpty())
        afterItem = configured;
    m_add = ui::namedButton(this, QStringLiteral("cmd_AddEntry"), QStringLiteral("&Add "));
    // In a dialog an auto-default button can take Enter as a click, while here Enter is meant to
    // move through the boxes.
    m_add->setAutoDefault(false);
    fitCaption(m_add);
    m_clear = ui::namedButton(this, QStringLiteral("cmd_ClearEntry"), QStringLiteral("Clea&r "));
    m_clear->setAutoDefault(false);
    fitCaption(m_clear);
    figureRow.add(nullptr, {m_add, m_clear});
    // The item's cell takes the first row's spare room; the figures keep to the left.
    figureRow.add(nullptr, {new QWidget(this)}, 1);

    // textChanged also fires for text set by the program, so the search runs only while the user
    // is in the box and no fill is under way.
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_code->hasFocus() && !m_filling)
            ui::guarded([&] { codeEdited(text); });
    });
    ui::onKey(m_code, Qt::Key_F1, [this, afterItem] {
        ui::guarded([this, afterItem] {
            const QVariant code = common::searchItemByCode(m_connection, common::ItemFilter{1, {}, {}, {}});
            if (!code.isNull() && !code.toString().isEmpty()) {
                if (m_config.entry.code == CodeBox::Barcode) {
                    // The search hands back an item code: the item is chosen by it, and the box shows its barcode.
                    const qint64 id = catalogue::findItemID(m_connection, code.toString(), QStringLiteral("1"), {});
                    m_item->setBoundValue(id);
                    const std::optional<ItemFacts> facts = itemFacts(m_connection, id);
                    // The old value is put back afterwards instead of false, so a fill nested in
                    // another one does not end the outer one early. The barcode is written here
                    // because fillFromItem leaves a focused barcode box as it is.
                    const bool wasFilling = std::exchange(m_filling, true);
                    m_code->setText(facts ? facts->barCode : QString());
                    m_filling = wasFilling;
                } else {
                    m_code->setText(code.toString());
                    // Called outright because setText emits no signal when the box already holds
                    // this code.
                    codeEdited(code.toString());
                }
            }
            // With an item found the focus goes on to the rest of the line; otherwise it goes to
            // the chooser, so the item can be picked by name.
            QWidget* next = m_itemId > 0 ? afterItem : m_item;
            if (next->isEnabled())
                next->setFocus(Qt::TabFocusReason);
        });
    });
    enterKeys->setHandler(m_code, [this, afterItem] {
        QWidget* next = m_itemId > 0 ? afterItem : m_item;
        if (!next->isEnabled())
            return false;
        next->setFocus(Qt::TabFocusReason);
        ui::selectAllText(next);
        return true;
    });
    connect(m_item, &ui::DataCombo::lookupRequested, this, [this] {
        ui::guarded([this] {
            const QVariant id = common::searchItemByName(m_connection, {});
            // A cancelled search leaves the present choice alone, but the focus still moves on
            // below.
            if (!id.isNull() && id.toLongLong() > 0)
                m_item->setBoundValue(id);
            if (m_config.entry.focusAfterItemLookup.isEmpty())
                return;
            auto* next = findChild<QWidget*>(m_config.entry.focusAfterItemLookup);
            if (next && next->isEnabled())
                next->setFocus(Qt::TabFocusReason);
        });
    });
    connect(m_item, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { itemChosen(); }); });
    // Lets eventFilter see the chooser lose focus.
    m_item->installEventFilter(this);
    if (m_batch) {
        ui::onKey(m_batch, Qt::Key_F1, [this] {
            if (!m_config.entry.batchLookup)
                return;   // the screen offers no batch list: F1 does nothing
            ui::guarded([this] {
                const QVariant batch =
                    common::searchBatchStock(m_connection, m_itemId > 0 ? QList<qint64>{m_itemId} : QList<qint64>{});
                if (!batch.isNull() && !batch.toString().isEmpty())
                    m_batch->setText(batch.toString());
                // On where Enter goes from the batch: the quantity, or the packs on a pack line.
                ui::moveFocusByTab(this, m_batch);
            });
        });
    }
    // textEdited fires for typing and not for setText, so showLineTotals can write the quantity
    // and rate back into these boxes without calling recompute again.
    for (QLineEdit* box : {m_qty, m_rate, m_fat, m_packs, m_lose, m_packRate}) {
        if (box)
            connect(box, &QLineEdit::textEdited, this, [this] { recompute(); });
    }
    if (m_tax)
        connect(m_tax, &QLineEdit::textEdited, this, [this] { percentEdited(m_tax, false); });
    if (m_disc)
        connect(m_disc, &QLineEdit::textEdited, this,
                [this] { percentEdited(m_disc, m_config.entry.emptyDiscountKeepsText); });
    const auto add = [this] {
        emit addRequested();
        return true;
    };
    // Enter asks for the line to be added from the last rate the user can type: the pack rate on a
    // pack line, where the loose rate is read-only, else the rate itself. The discount box does
    // the same. The panel only emits the request; taking the line is up to the receiver.
    enterKeys->setHandler(m_packRate ? m_packRate : m_rate, add);
    if (m_disc)
        enterKeys->setHandler(m_disc, add);
    connect(m_add, &QPushButton::clicked, this, [this] { emit addRequested(); });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        clear();
        focusCode();
    });
}

// Signals of the chooser are blocked throughout, so itemChosen does not run: the list is renewed
// and the choice emptied, but m_itemId and the other boxes keep their values until clear() is
// called.
void EntryLinePanel::fillItems()
{
    // The list is read again only when the items have changed meanwhile.
    QSignalBlocker quiet(m_item);
    // An empty signature means the list has not been read yet, so the first call goes on to the
    // full read.
    if (!m_itemsSignature.isEmpty() && itemRowsSignature(m_connection) == m_itemsSignature) {
        m_item->clearChoice();
        return;
    }
    const db::RecordSet rows = itemRows(m_connection);
    m_itemsSignature = db::rowsSignature(rows, QStringLiteral("ItemID"), QStringLiteral("ItemName"));
    if (rows.isEmpty()) {
        m_item->clearRows();
        m_item->setEditText(QString());
        return;
    }
    m_item->setRowSource(rows, QStringLiteral("ItemName"), QStringLiteral("ItemID"));
}

// Opens or closes the line for typing. The derived boxes are switched off in both states.
void EntryLinePanel::setEntryState(bool entering)
{
    for (QWidget* w : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_item), static_cast<QWidget*>(m_batch),
                       static_cast<QWidget*>(m_qty), static_cast<QWidget*>(m_bonus), static_cast<QWidget*>(m_rate),
                       static_cast<QWidget*>(m_tax), static_cast<QWidget*>(m_disc), static_cast<QWidget*>(m_add),
                       static_cast<QWidget*>(m_clear), static_cast<QWidget*>(m_fat),
                       static_cast<QWidget*>(m_expiry), static_cast<QWidget*>(m_packs), static_cast<QWidget*>(m_lose),
                       static_cast<QWidget*>(m_packRate)})
        if (w)
            w->setEnabled(entering);
    m_amount->setEnabled(false);
    if (m_lineTotal)
        m_lineTotal->setEnabled(false);
    if (m_netQty)
        m_netQty->setEnabled(false);
    for (QLineEdit* box : {m_pSize, m_packCost, m_looseCost})
        if (box)
            box->setEnabled(false);
    // The loop above has just enabled the rate with the others. On a pack line it is worked out
    // from other boxes, so it is switched off again, and this has to come after the loop.
    if (m_packRate)
        m_rate->setEnabled(false);
}

// Returns the panel to an empty line with quantity 1 and batch ".".
void EntryLinePanel::clear()
{
    // Sent while m_takenBack still holds the row, so the receiver can fetch it with
    // releaseTakenBack; clear() does not drop it. Whoever has already used the row must release it
    // before calling clear(), or it is reported as returned.
    if (m_takenBack)
        emit takenBackReturned();
    // Without the flag, emptying a focused code box would run codeEdited and emptying the chooser
    // would run itemChosen.
    m_filling = true;
    m_code->clear();
    m_item->clearChoice();
    m_item->setEditText(QString());
    m_filling = false;
    // Must come before the boxes are emptied: it writes "0" into the rate and works out the
    // amount, and either text left behind would make inUse() report a line in progress.
    resetItem();
    setBoxText(m_batch, QStringLiteral("."));
    m_qty->setText(QStringLiteral("1"));
    for (QLineEdit* box : {m_bonus, m_rate, m_amount, m_tax, m_disc, m_lineTotal, m_fat, m_packs, m_lose, m_packRate,
                           m_packCost, m_looseCost})
        if (box)
            box->clear();
    setBoxText(m_pSize, QStringLiteral("1"));
    // A line carries an expiry only when one is typed for it.
    if (m_expiry)
        m_expiry->setNull();
    if (m_netQty)
        m_netQty->setText(QStringLiteral("1"));
    m_itemId = 0;
    m_itemTitle.clear();
}

bool EntryLinePanel::codeTyped() const { return !m_code->text().trimmed().isEmpty(); }

// The quantity and batch are left out because clear() puts "1" and "." there, so they hold text
// even on an untouched line.
bool EntryLinePanel::inUse() const
{
    return !m_code->text().trimmed().isEmpty() || !m_item->currentText().trimmed().isEmpty() ||
           !m_rate->text().trimmed().isEmpty() || !m_amount->text().trimmed().isEmpty();
}

// Reads the boxes as they stand and changes none of them; showLineTotals depends on this, as it
// calls line() after every edit. Without an item the line comes back with itemId 0.
TradeLine EntryLinePanel::line() const
{
    TradeLine l;
    l.itemId = m_itemId;
    l.code = m_code->text().trimmed();
    // The remembered title comes first, and the chooser's text serves only when no item has been
    // settled.
    l.title = m_itemTitle.isEmpty() ? m_item->currentText().trimmed() : m_itemTitle;
    l.batchNo = m_batch ? m_batch->text().trimmed() : QString();
    l.qty = leadingNumber(m_qty->text());
    if (m_config.entry.model == LineModel::Fat14) {
        // The typed quantity; the line model derives the net one from it and the fat.
        l.fQty = l.qty;
        l.fat = m_fat ? leadingNumber(m_fat->text()) : 0;
    }
    l.bonus = boxNumber(m_bonus);
    l.rate = leadingNumber(m_rate->text());
    if (m_packRate) {
        l.pSize = boxNumber(m_pSize);
        l.packs = boxNumber(m_packs);
        l.lose = boxNumber(m_lose);
        l.packRate = boxNumber(m_packRate);
        l.expiry = m_expiry->value().toDate();
    }
    l.taxPercent = boxNumber(m_tax);
    l.discPercent = boxNumber(m_disc);
    // On a pack line the quantity and rate read above are merely the last ones shown; what
    // computeLine leaves in them goes back to the boxes through showLineTotals.
    computeLine(m_config.entry.model, l, settings::appSettings().gDecimal);
    return l;
}

// Puts a grid row back into the boxes for editing and remembers its place. A row still held from
// before is overwritten without takenBackReturned, so it must be settled first.
void EntryLinePanel::takeBack(const TradeLine& row, int index)
{
    m_takenBack = TakenBack{row, index};
    m_filling = true;
    m_code->setText(row.code);
    {
        // The item may no longer be listed (discontinued): the line keeps it.
        QSignalBlocker quiet(m_item);
        m_item->setBoundValue(row.itemId);
        if (!m_item->hasChoice())
            m_item->setEditText(row.title);
    }
    m_filling = false;
    // Set by hand because itemChosen was kept from running above.
    m_itemId = row.itemId;
    m_itemTitle = row.title;
    // Run first for the stock and hints. It also writes the item's current rate, and on some
    // screens batch and discount, which the row's own values below must then overwrite.
    fillFromItem(row.itemId);
    // Written again because fillFromItem may have replaced it with the item's present code, or
    // with nothing when the item is gone.
    m_code->setText(row.code);
    setBoxText(m_batch, row.batchNo.trimmed());
    const bool fat = m_config.entry.model == LineModel::Fat14;
    // In a fat line row.qty is the net quantity. Put into this box it would have the fat applied a
    // second time, so the typed quantity is used.
    m_qty->setText(plainNumber(fat ? row.fQty : row.qty));
    setBoxText(m_bonus, plainNumber(row.bonus));
    if (m_fat)
        m_fat->setText(plainNumber(row.fat));
    m_rate->setText(plainNumber(row.rate));
    if (m_packRate) {
        m_pSize->setText(plainNumber(row.pSize));
        m_packs->setText(numberOrEmpty(row.packs));
        m_lose->setText(numberOrEmpty(row.lose));
        m_packRate->setText(plainNumber(row.packRate));
        // An invalid date becomes a null value, which shows as no expiry.
        m_expiry->setValue(row.expiry.isValid() ? QVariant(row.expiry) : QVariant());
    }
    setBoxText(m_tax, numberOrEmpty(row.taxPercent));
    setBoxText(m_disc, numberOrEmpty(row.discPercent));
    recompute();
}

std::optional<EntryLinePanel::TakenBack> EntryLinePanel::releaseTakenBack()
{
    std::optional<TakenBack> row = std::move(m_takenBack);
    // Moving from an optional leaves it engaged, so without this reset the next clear() would
    // still report a row as taken back.
    m_takenBack.reset();
    return row;
}

// Keeps the held row's place right while other rows go. Held at 5, removing row 2 makes it 4;
// removing row 5 or 7 leaves it at 5.
void EntryLinePanel::rowRemoved(int index)
{
    if (m_takenBack && m_takenBack->index > index)
        --m_takenBack->index;
}

void EntryLinePanel::focusCode()
{
    if (m_code->isEnabled())
        m_code->setFocus(Qt::OtherFocusReason);
}

// Null when the line model builds no box of that name.
QWidget* EntryLinePanel::control(const QString& name) const { return findChild<QWidget*>(name); }

// Looks the item up after each change of the code and passes the result to the chooser, whose
// choiceChanged signal then runs itemChosen to fill or reset the line.
void EntryLinePanel::codeEdited(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty()) {
        m_item->clearChoice();
        return;
    }
    const bool barcode = m_config.entry.code == CodeBox::Barcode;
    const qint64 id = catalogue::findItemID(m_connection, barcode ? QString() : code, QStringLiteral("1"),
                                            barcode ? code : QString());
    // No item: the chooser is emptied without searching its list for none,
    // and left alone when it is empty already (a barcode typed or scanned
    // character by character finds nothing until its last one).
    if (id > 0) {
        m_item->setBoundValue(id);
    } else if (m_item->hasChoice() || !m_item->currentText().isEmpty()) {
        m_item->clearChoice();
    } else {
        // Nothing changes in the chooser on this branch, so no signal would bring itemChosen to do
        // the reset.
        m_itemId = 0;
        m_itemTitle.clear();
        resetItem();
    }
}

// An emptied choice needs no recompute, since resetItem shows the totals itself.
void EntryLinePanel::itemChosen()
{
    if (m_filling)
        return;
    if (!m_item->hasChoice()) {
        m_itemId = 0;
        m_itemTitle.clear();
        resetItem();
        return;
    }
    m_itemId = m_item->boundValue().toLongLong();
    m_itemTitle = m_item->currentText().trimmed();
    fillFromItem(m_itemId);
    // The rates were written with setText, which does not trigger the boxes' own recalculation.
    recompute();
}

// Writes the item's stock, code, rates and hints but works out no totals; both callers follow it
// with recompute. A missing item gives empty facts, which most fills show as a rate of "0".
void EntryLinePanel::fillFromItem(qint64 itemId)
{
    const settings::AppSettings& s = settings::appSettings();
    const catalogue::StockSettings stock = catalogue::stockSettingsOf(s);
    m_stock->setText(catalogue::stockBalanceText(m_connection, stock, itemId, s.gWorkDate, s.gSessionID, true));
    const std::optional<ItemFacts> facts = itemFacts(m_connection, itemId);
    // Read only by the fills that show it.
    const auto lastRate = [&] { return catalogue::lastSaleRate(m_connection, itemId, m_party); };
    const QString code = facts ? (m_config.entry.code == CodeBox::Barcode ? facts->barCode : facts->itemCode) : QString();
    // The box the user is typing in keeps its text, but an item code typed
    // with leading zeros ("007") shows as the item's own code.
    const bool typing = m_code->hasFocus();
    // With "007" typed and the item code "7", both read as 7 but the texts differ, so the box
    // changes to "7". A focused barcode box is not touched.
    if (!typing || (m_config.entry.code == CodeBox::ItemCode && !code.isEmpty() &&
                    leadingNumber(m_code->text()) == leadingNumber(code) && m_code->text() != code)) {
        // The box may have the focus here, and without the flag the new text would start
        // codeEdited again.
        const bool wasFilling = std::exchange(m_filling, true);
        m_code->setText(code);
        m_filling = wasFilling;
    }
    auto rateText = [](const std::optional<double>& rate) { return rate ? plainNumber(*rate) : QString(); };
    // In ItemFacts pRate is the cost of a pack and pRate2 that of a loose unit, as fillPack shows
    // them. Unit sales and purchases start from the "2" rates, orders from the others. Last rates
    // and discounts also depend on m_party.
    switch (m_config.entry.fill) {
    case ItemFill::SaleUnit:
        setBoxText(m_batch, catalogue::lastBatchNo(m_connection, itemId));
        setBoxText(m_disc, plainNumber(catalogue::lastDiscount(m_connection, itemId, m_party)));
        m_rate->setText(facts ? rateText(facts->sRate2) : QStringLiteral("0"));
        showHints(lastRate(), facts ? rateText(facts->pRate2) : QString());
        break;
    case ItemFill::SaleOrder:
        m_rate->setText(facts ? rateText(facts->sRate) : QStringLiteral("0"));
        showHints(lastRate(), facts ? rateText(facts->pRate) : QString());
        break;
    case ItemFill::PurchaseUnit:
        m_rate->setText(facts ? rateText(facts->pRate2) : QStringLiteral("0"));
        showHints(QString(), QString());
        break;
    case ItemFill::StockAverage:
        m_rate->setText(plainNumber(catalogue::avgPurchaseRate(m_connection, s.gSessionID, itemId)));
        showHints(QString(), QString());
        break;
    case ItemFill::SalePack:
        setBoxText(m_batch, catalogue::lastBatchNo(m_connection, itemId));
        m_rate->setText(facts ? rateText(facts->sRate2) : QString());
        showHints(QString(), QString());
        fillPack(facts);
        if (m_config.entry.packLastDiscount)
            setBoxText(m_disc, numberOrEmpty(catalogue::lastDiscount(m_connection, itemId, m_party)));
        break;
    case ItemFill::PurchasePack:
        // A loose rate the item has not set leaves the box as it was.
        if (!facts)
            m_rate->setText(QStringLiteral("0"));
        else if (facts->pRate2)
            m_rate->setText(plainNumber(*facts->pRate2));
        showHints(QString(), QString());
        fillPack(facts);
        break;
    }
}

void EntryLinePanel::showHints(const QString& lastRate, const QString& cost)
{
    m_lastRateHint->setText(QStringLiteral("Date : ") + lastRate);
    m_costHint->setText(m_config.entry.costHintPrefix + cost);
    if (m_saleRateHint)
        m_saleRateHint->setText(m_config.entry.saleRateHintPrefix + lastRate);
}

// Takes the item's figures off the line but keeps the typed quantity, bonus and percentages. It
// leaves m_itemId alone, so callers have to zero it themselves.
void EntryLinePanel::resetItem()
{
    setBoxText(m_batch, QStringLiteral("."));
    // A focused box holds the code being typed, which must survive a search that finds nothing.
    if (!m_code->hasFocus())
        m_code->clear();
    m_rate->setText(QStringLiteral("0"));
    setBoxText(m_pSize, QStringLiteral("1"));
    setBoxText(m_packRate, QStringLiteral("0"));
    for (QLineEdit* box : {m_packCost, m_looseCost})
        if (box)
            box->clear();
    m_stock->clear();
    showHints(QString(), QString());
    showLineTotals();
}

// Limits a typed percentage: 150 becomes 100, while 100 itself stays. Zero or less empties the box
// unless keepEmptyText is set, and even then the next recompute clears it.
void EntryLinePanel::percentEdited(QLineEdit* box, bool keepEmptyText)
{
    const double percent = leadingNumber(box->text());
    if (percent > 100)
        box->setText(QStringLiteral("100"));
    else if (percent <= 0 && !keepEmptyText)
        box->clear();
    showLineTotals();
}

void EntryLinePanel::recompute()
{
    for (QLineEdit* percent : {m_disc, m_tax}) {
        if (percent && leadingNumber(percent->text()) <= 0)
            percent->clear();
    }
    showLineTotals();
}

// The quantity and rate are written back only on a pack line, where they are derived. On other
// lines the user types them, and rewriting would spoil a half-typed figure such as "2.".
void EntryLinePanel::showLineTotals()
{
    const TradeLine l = line();
    m_amount->setText(plainNumber(l.amount));
    setBoxText(m_lineTotal, plainNumber(l.net));
    if (m_netQty)
        m_netQty->setText(plainNumber(l.qty));
    if (m_packRate) {
        m_qty->setText(plainNumber(l.qty));
        m_rate->setText(plainNumber(l.rate));
    }
}

// The test on m_itemId keeps the title of a taken-back row whose item is no longer listed: the
// chooser has no choice then, but the line still has its item. The event is passed on in every
// case, so the chooser handles its focus as usual.
bool EntryLinePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Emptied as a chooser left unchosen is (DataCombo::emptyWhenLeftUnchosen),
    // unless the code box found the line's item.
    if (watched == m_item && event->type() == QEvent::FocusOut && !m_item->hasChoice() && m_itemId == 0 &&
        !ui::focusLeavesForAWhile(m_item, static_cast<QFocusEvent*>(event)))
        m_item->setEditText(QString());
    return QFrame::eventFilter(watched, event);
}

} // namespace orvex::trade
