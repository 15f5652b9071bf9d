/*
 * Keeps the lines of a voucher in m_rows and mirrors them in the grid, where row 0 is the header
 * and m_rows[i] is shown in grid row i + 1. A keyed line goes from the entry controls through
 * checkEntry() into m_rows and the grid, and the totals are then worked out again from m_rows.
 * Taking a row back moves it out of both into m_takenBack, where it waits until Add replaces it or
 * Clear restores it. The changes keyed by the user depend on m_editable, which setEntryState()
 * sets, and the account chooser is empty of choices until populateAccounts() is called.
 */
#include "VoucherLinesPanel.h"

#include "AccountPicker.h"
#include "Balances.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/GridRowKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace orvex::accounts {

namespace {

using ui::plainNumber;

QLineEdit* numberBox(QWidget* parent, const char* name, ui::NumberFilter filter)
{
    QLineEdit* box = ui::namedLineEdit(parent, QString::fromLatin1(name), 10);
    box->setAlignment(Qt::AlignCenter);
    ui::installNumberFilter(box, filter);
    ui::selectAllOnFocus(box);
    return box;
}

// Accepts null, so the result of findChild() can be passed straight in. isVisible() is also false
// while a parent is hidden, so the focus does not go into the entry line while browsing hides it.
void focusIfEnabled(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

void showRefusal(const VoucherRefusal& refusal, QWidget* root)
{
    switch (refusal.icon) {
    case VoucherRefusal::Icon::Critical:
        ui::messages().critical(refusal.text, refusal.title);
        break;
    case VoucherRefusal::Icon::Information:
    case VoucherRefusal::Icon::Plain:
        ui::messages().info(refusal.text, refusal.title);
        break;
    }
    // The amount box is found by the object name given in build(); if the two names differ,
    // nothing is cleared and no error is raised.
    if (refusal.clearAmount) {
        if (auto* amount = root->findChild<QLineEdit*>(QStringLiteral("txt_Amount")))
            amount->clear();
    }
    // `focus` holds an object name. An empty one leaves the focus where it is, and a name not
    // found under `root` is ignored.
    if (!refusal.focus.isEmpty())
        focusIfEnabled(root->findChild<QWidget*>(refusal.focus));
}

// The connection and the kind are kept by reference and must outlive the panel; the static
// settings from voucherKind() do. `numberText` is called at every add, so the line gets the
// voucher number as it reads at that moment.
VoucherLinesPanel::VoucherLinesPanel(db::Connection& connection, const VoucherKindConfig& kind,
                                     ui::EnterMovesFocus* enterKeys, std::function<QString()> numberText,
                                     QWidget* parent)
    : QFrame(parent), m_connection(connection), m_kind(kind), m_numberText(std::move(numberText))
{
    setObjectName(QStringLiteral("Frame2"));
    build(enterKeys);
}

void VoucherLinesPanel::build(ui::EnterMovesFocus* enterKeys)
{
    m_entryLine = new QWidget(this);
    m_entryLine->setObjectName(QStringLiteral("FrameEntry"));
    auto* line = new QGridLayout(m_entryLine);
    line->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // Puts the caption in row 0 and the control in row 1, then moves on by `span`, so the order of
    // the calls is the order on screen. On the journal the title takes columns 1 to 3, the amount
    // 4, the side 5 and the remarks 6 to 8; on a cash voucher the remarks start at 5.
    auto place = [&](const QString& caption, QWidget* control, int span = 1) {
        line->addWidget(ui::namedLabel(m_entryLine, QString(), caption), 0, column, 1, span);
        line->addWidget(control, 1, column, 1, span);
        column += span;
    };
    m_accountNo = numberBox(m_entryLine, "txt_AccountNo", ui::NumberFilter::Digits);
    place(QStringLiteral("Acc. No."), m_accountNo);
    m_accountTitle = new ui::DataCombo(m_entryLine);
    m_accountTitle->setObjectName(QStringLiteral("dbc_AccountTitle"));
    place(QStringLiteral("Accountt Title"), m_accountTitle, 3);
    m_balance = ui::namedLabel(m_entryLine, QStringLiteral("lbl_Balance"), QStringLiteral("Balance"));
    // Columns 1 to 3 of row 2 lie right under the account title; this position is fixed and does
    // not follow `column`.
    line->addWidget(m_balance, 2, 1, 1, 3);
    m_amount = numberBox(m_entryLine, "txt_Amount", ui::NumberFilter::Strict);
    place(QStringLiteral("Amount"), m_amount);
    // On the cash vouchers m_side stays null, so code that uses it has to test it first.
    if (m_kind.hasSide) {
        m_side = new QComboBox(m_entryLine);
        m_side->setObjectName(QStringLiteral("Cbo_DrorCr"));
        // "Dr" must stay first, because clear() returns to it by index 0.
        m_side->addItems({QStringLiteral("Dr"), QStringLiteral("Cr")});
        place(QStringLiteral("Dr / Cr"), m_side);
    }
    m_remarks = ui::namedLineEdit(m_entryLine, QStringLiteral("txt_RemarksDetail"), 200);
    ui::selectAllOnFocus(m_remarks);
    place(QStringLiteral("Remarks"), m_remarks, 3);
    m_add = ui::namedButton(m_entryLine, QStringLiteral("cmd_AddEntry"), QStringLiteral("&Add "));
    m_clear = ui::namedButton(m_entryLine, QStringLiteral("cmd_ClearEntry"), QStringLiteral("Clea&r "));
    for (QPushButton* b : {m_add, m_clear}) {
        // In a dialog an auto-default button can be pressed by Enter, which here belongs to the
        // handlers set on the entry controls.
        b->setAutoDefault(false);
        line->addWidget(b, 1, column++);
    }

    m_grid = new ui::FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    ui::setGridHeader(*m_grid, m_kind.gridHeader);
    m_grid->setHeaderHeightFactor(1.3);
    m_grid->setWordWrap(true);
    // The row numbers passed to these actions count the header, so the first voucher row is 1;
    // takeBack() and removeRow() subtract 1 to index m_rows.
    ui::GridRowActions rowActions;
    rowActions.takeBack = [this](int row) { takeBack(row); };
    rowActions.remove = [this](int row) { removeRow(row); };
    m_rowKeys = new ui::GridRowKeys(m_grid, std::move(rowActions), this);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    auto total = [&](const char* name, const QString& caption) {
        QLineEdit* box = ui::namedLineEdit(this, QString::fromLatin1(name), 20);
        box->setAlignment(Qt::AlignCenter);
        box->setEnabled(false);
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(box);
        return box;
    };
    // The first box shows the debit total on the journal and the one sum on a cash voucher, where
    // m_netCredit stays null.
    m_netAmount = total("txt_NetAmount", m_kind.hasSide ? QStringLiteral("Total Debit :") : QStringLiteral("Total :"));
    if (m_kind.hasSide)
        m_netCredit = total("txt_NetCredit", QStringLiteral("Total Credit :"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_entryLine);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_rowKeys->hint());
    layout->addLayout(totals);

    // Any number may be looked up, but only the chooser's accounts are chosen.
    m_picker = new AccountPicker(m_connection, m_accountNo, m_accountTitle, PartyList{});
    m_picker->setWholeNumbersOnly(true);
    connect(m_picker, &AccountPicker::accountChanged, this, [this] { ui::guarded([this] { showBalance(); }); });
    connect(m_picker, &AccountPicker::numberLookedUp, this, [this] { moveOnFromAccountNo(); });
    enterKeys->setHandler(m_accountNo, [this] {
        moveOnFromAccountNo();
        return true;
    });
    // The account is tested twice because the lookup may choose one: if it does, the focus goes on
    // to the amount, otherwise it stays on the title.
    enterKeys->setHandler(m_accountTitle, [this] {
        if (!m_picker->hasAccount())
            m_accountTitle->requestLookup();
        if (m_picker->hasAccount())
            focusIfEnabled(m_amount);
        return true;
    });
    // Enter in the last entry field adds the line just as the Add button does, so lines can be
    // keyed one after another without the mouse.
    enterKeys->setHandler(m_remarks, [this] {
        ui::guarded([this] { addLine(); });
        return true;
    });
    connect(m_add, &QPushButton::clicked, this, [this] { ui::guarded([this] { addLine(); }); });
    connect(m_clear, &QPushButton::clicked, this, &VoucherLinesPanel::clearPressed);
    // The table's signal counts rows without the header, hence the + 1: a double-click on the
    // first voucher row arrives as 0 and becomes takeBack(1), which reads m_rows[0].
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { takeBack(row + 1); });
}

QList<QWidget*> VoucherLinesPanel::tabChain() const
{
    QList<QWidget*> chain{m_accountNo, m_accountTitle, m_amount};
    if (m_side)
        chain << m_side;
    chain << m_remarks << m_add << m_clear << m_grid;
    return chain;
}

// The cash account is left out because saving puts it on the opposite side, and a line keyed on it
// would debit and credit the same account. The journal ignores the argument. The list is set
// before populate() so that the filling goes by it.
void VoucherLinesPanel::populateAccounts(qint64 cashAccount)
{
    PartyList list;
    if (m_kind.isCash())
        list.excluded = {cashAccount};
    m_picker->setPartyList(list);
    m_picker->populate();
}

// The grid stays enabled so that rows can be scrolled while browsing. Its double-click signal
// therefore still arrives, which is why the row methods test m_editable themselves.
void VoucherLinesPanel::setEntryState(bool editable)
{
    m_editable = editable;
    // The casts give the list one element type, and the null test below covers m_side on cash
    // vouchers.
    for (QWidget* w : {static_cast<QWidget*>(m_accountNo), static_cast<QWidget*>(m_accountTitle),
                       static_cast<QWidget*>(m_amount), static_cast<QWidget*>(m_side),
                       static_cast<QWidget*>(m_remarks), static_cast<QWidget*>(m_add),
                       static_cast<QWidget*>(m_clear)}) {
        if (w)
            w->setEnabled(editable);
    }
    m_rowKeys->setEnabled(editable);
}

// Forgets a row taken back instead of restoring it, unlike clearPressed(). m_rows and the grid are
// emptied together, and setRows(1) leaves just the header.
void VoucherLinesPanel::clear()
{
    m_takenBack.reset();
    clearEntry();
    if (m_side)
        m_side->setCurrentIndex(0);
    m_remarks->clear();
    m_netAmount->clear();
    if (m_netCredit)
        m_netCredit->clear();
    m_rows.clear();
    m_grid->setRows(1);
}

// Does not touch m_takenBack; whoever calls it decides first whether a held row is dropped or put
// back.
void VoucherLinesPanel::clearEntry()
{
    m_accountNo->clear();
    m_accountTitle->clearChoice();
    m_amount->clear();
}

void VoucherLinesPanel::setLineRemarks(const QString& remarks) { m_remarks->setText(remarks); }

// Replaces the rows already held. With no rows the totals boxes keep their text, as clear() is
// what empties them.
void VoucherLinesPanel::showRows(const std::vector<VoucherRow>& rows)
{
    m_rows = rows;
    m_grid->setRows(1);
    for (const VoucherRow& row : m_rows)
        appendToGrid(row, false);
    if (!m_rows.empty())
        showTotals();
}

// The cell order must match gridHeader of the kind. On a cash voucher the zero-width first cell
// tells the rows apart: account 101 keyed here starts "101", "101", while a loaded row starts "0",
// "101". The journal has "0" in both cases.
QStringList VoucherLinesPanel::gridCells(const VoucherRow& row, bool keyedHere) const
{
    const QString account = QString::number(row.accountNo);
    if (m_kind.hasSide)
        return {QStringLiteral("0"), account, row.title, plainNumber(row.amount), sideText(row.side), row.remarks};
    return {keyedHere ? account : QStringLiteral("0"), account, row.title, plainNumber(row.amount), row.remarks};
}

// Changes the grid alone; the caller has to put the same row into m_rows, or the indexes drift
// apart.
void VoucherLinesPanel::appendToGrid(const VoucherRow& row, bool keyedHere)
{
    m_grid->addRow(gridCells(row, keyedHere));
}

// Reads m_rows and not the grid, so it must run after m_rows has changed.
void VoucherLinesPanel::showTotals()
{
    const VoucherTotals t = totals();
    if (m_kind.hasSide) {
        m_netAmount->setText(plainNumber(t.debit()));
        m_netCredit->setText(plainNumber(t.credit()));
    } else {
        m_netAmount->setText(plainNumber(t.sum()));
    }
}

// Takes the balance at the work date and session of the settings. A missing result shows as zero,
// while having no account blanks the label.
void VoucherLinesPanel::showBalance()
{
    if (!m_picker->hasAccount()) {
        m_balance->clear();
        return;
    }
    const settings::AppSettings& s = settings::appSettings();
    const double balance =
        accountBalance(m_connection, m_picker->accountNo(), s.gWorkDate, s.gSessionID, true).value_or(0);
    m_balance->setText(plainNumber(balance));
}

// A number that found its account leads on to the amount; otherwise the user goes to the title to
// choose one.
void VoucherLinesPanel::moveOnFromAccountNo()
{
    focusIfEnabled(m_picker->hasAccount() ? static_cast<QWidget*>(m_amount) : m_accountTitle);
}

void VoucherLinesPanel::focusAccountNo() { focusIfEnabled(m_accountNo); }

// Collects the entry into `facts` and lets checkEntry() decide before any row is stored. After a
// refusal the line stays for correction, and a row taken back is still held.
void VoucherLinesPanel::addLine()
{
    if (!m_editable)
        return;
    EntryFacts facts;
    facts.accountChosen = m_picker->hasAccount();
    facts.accountNo = m_picker->accountNo();
    facts.amount = voucherAmount(m_amount->text());
    facts.side = m_side ? m_side->currentText() : QString();
    // A row taken back has already left m_rows, so adding it again cannot clash with its own
    // earlier copy.
    facts.rows = &m_rows;
    facts.allowDuplicate = settings::appSettings().gAllowDuplicateInAccountsVouchers;
    facts.remarks = lineRemarks(m_kind, m_remarks->text(), m_numberText());
    if (const auto refusal = checkEntry(m_kind, facts)) {
        showRefusal(*refusal, this);
        return;
    }
    VoucherRow row;
    // The chooser's account is posted, never the typed text.
    row.accountNo = facts.accountNo;
    row.title = m_picker->title();
    row.amount = facts.amount;
    // The journal reads the side from its list, and a cash line gets the fixed side of its kind.
    row.side = m_side ? (facts.side == u"Cr" ? Side::Cr : Side::Dr) : m_kind.rowSide;
    row.remarks = facts.remarks;
    // The corrected line goes to the end, not to its old place: row 2 of 5 comes back as row 5.
    // Dropping the held copy keeps a later Clear from inserting the old version beside it.
    m_takenBack.reset();
    m_rows.push_back(row);
    appendToGrid(row, true);
    scrollForEntry();
    showTotals();
    clearEntry();
    focusAccountNo();
}

// Works only into an empty account and amount, so a half-keyed line is not overwritten. Side and
// remarks are not tested, because they stay filled from one line to the next.
void VoucherLinesPanel::takeBack(int row)
{
    if (!m_editable)
        return;
    if (!m_accountTitle->currentText().isEmpty() || !m_amount->text().isEmpty() || !m_accountNo->text().isEmpty()) {
        ui::messages().info(QStringLiteral("First Clear the above entry...."));
        return;
    }
    const int index = row - 1;
    if (index < 0 || index >= int(m_rows.size()))
        return;
    // This has to be a copy, since the erase below destroys the element and a reference would
    // dangle.
    const VoucherRow taken = m_rows[std::size_t(index)];
    QStringList cells;
    // The cell texts are saved before the grid row goes, so Clear can restore them exactly,
    // including the first cell, which gridCells() could not tell from the row alone.
    for (int col = 0; col < m_grid->cols(); ++col)
        cells << m_grid->textMatrix(row, col);
    m_takenBack = TakenBack{taken, index, cells};
    m_rows.erase(m_rows.begin() + index);
    m_grid->removeRow(index);
    m_accountNo->setText(QString::number(taken.accountNo));
    ui::guarded([&] { m_accountTitle->setBoundValue(taken.accountNo); });
    m_amount->setText(plainNumber(taken.amount));
    if (m_side)
        m_side->setCurrentText(sideText(taken.side));
    m_remarks->setText(taken.remarks);
    showTotals();
    scrollForEntry();
    focusAccountNo();
}

void VoucherLinesPanel::removeRow(int row)
{
    const int index = row - 1;
    if (!m_editable || index < 0 || index >= int(m_rows.size()))
        return;
    // A reference into m_rows that is valid until the erase below; use it for the question only.
    const VoucherRow& doomed = m_rows[std::size_t(index)];
    if (!ui::messages().question(QStringLiteral("Are you sure you want to Remove the Selected Entry...\n[ %1  %2 ]")
                                     .arg(doomed.title, plainNumber(doomed.amount)),
                                 QStringLiteral("Remove Confirmation"), ui::DefaultButton::Yes))
        return;
    m_rows.erase(m_rows.begin() + index);
    m_grid->removeRow(index);
    // Keeps the return place right when an earlier row goes: a held index of 3 becomes 2 after
    // index 1 is removed. Removing index 3 or later leaves it alone, as those rows follow the held
    // one.
    if (m_takenBack && m_takenBack->index > index)
        --m_takenBack->index;
    showTotals();
    // Selects the row that moved up, or the last one: after removing row 5 of 5 the grid has 5
    // rows with its header, and min(5, 4) selects row 4. With no voucher rows left this gives 0.
    m_grid->setRow(std::min(row, m_grid->rows() - 1));
    focusIfEnabled(m_grid);
}

void VoucherLinesPanel::clearPressed()
{
    // The exchange empties m_takenBack as it reads it, so a second press finds nothing to restore
    // and just empties the line.
    if (auto taken = std::exchange(m_takenBack, std::nullopt)) {
        // The limit keeps the insertion at or before the end of m_rows, as vector::insert
        // requires.
        const int index = std::min(taken->index, int(m_rows.size()));
        m_rows.insert(m_rows.begin() + index, taken->row);
        // insertRow() counts without the header and setTextMatrix() with it, hence `index` here
        // and `index + 1` below.
        m_grid->insertRow(index);
        for (int col = 0; col < int(taken->cells.size()); ++col)
            m_grid->setTextMatrix(index + 1, col, taken->cells[col]);
        showTotals();
    }
    clearEntry();
    focusAccountNo();
}

// Call it after the grid has changed, because it goes by the current row count: 18 rows exceed 14,
// so the first visible row becomes 18 - 13 = 5.
void VoucherLinesPanel::scrollForEntry()
{
    const GridPlace& place = m_kind.entryGrid;
    if (m_grid->rows() > place.scrollAbove)
        m_grid->setTopRow(m_grid->rows() - place.topRowBack);
}

// Hiding the entry line gives its space to the grid, which then shows more rows; browsing
// therefore has its own, higher scroll limit.
void VoucherLinesPanel::placeGrid(bool entering)
{
    m_entryLine->setVisible(entering);
    const GridPlace& place = entering ? m_kind.entryGrid : m_kind.browseGrid;
    if (m_grid->rows() > place.scrollAbove)
        m_grid->setTopRow(m_grid->rows() - place.topRowBack);
}

} // namespace orvex::accounts
