/*
 * Lists the opening debit and credit of a session's accounts in a grid and lets the current
 * session's figures be typed in and saved in one call. m_mode rules the screen: in Browse a change
 * of session reads the grid again, in Edit the chooser is locked and the typed figures live in the
 * grid alone until updateBalances saves them or cancelEdit drops them. setButtons changes the mode
 * together with the buttons and the cell editor, while setControls empties the grid or locks the
 * chooser. Grid row 0 is the header, so loops over accounts start at 1 and rows() > 1 means that
 * there are accounts.
 */
#include "frm_AccountsOpening.h"

#include "AccountsError.h"
#include "AccountsReports.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/NumberText.h"
#include "OpeningBalances.h"
#include "ScreenStartChecks.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "common/LookupLists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvex::accounts {

namespace {

// Column 0 has width 0 in the header and repeats the account number of column 1. Saving,
// reordering and searching go by this hidden key; the figures stand in columns 3 and 4, as set up
// by setGridHeader.
constexpr int kColKey = 0;
constexpr int kColDebit = 3;
constexpr int kColCredit = 4;
constexpr int kVisibleRows = 20;

// The sign is dropped because the column already tells the side: a stored -250 is shown as 250. A
// null amount gives an empty cell rather than a 0.
QString amountText(const QVariant& value)
{
    return value.isNull() ? QString() : ui::plainNumber(std::fabs(value.toDouble()));
}

// Debit and Credit, opened by a click or a typed key. Left from Debit goes to
// the row's Credit, from Credit to the Debit of the row above; Esc and a
// lost focus drop what was typed.
ui::CellEditorConfig cellEditorConfig()
{
    // Both columns share these settings; the 0 is a filler until the real column numbers are set
    // below.
    const ui::CellEditorColumn amount{0, 18, ui::NumberFilter::Strict, Qt::AlignCenter};
    ui::CellEditorConfig config;
    config.columns = {amount, amount};
    config.columns[0].column = kColDebit;
    config.columns[1].column = kColCredit;
    config.left = ui::LeftMove::ForwardThenUp;
    config.escapeClosesEditor = true;
    config.negativeBecomesZero = true;
    return config;
}

} // namespace

frm_AccountsOpening::frm_AccountsOpening(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_AccountsOpening"));
    setWindowTitle(QString(60, QLatin1Char(' ')) + QStringLiteral("Accounts Opening Balances"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));

    auto* heading = new QLabel(QStringLiteral("Accounts Opening Balances"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_session = new ui::DataCombo(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_orderBy = new QCheckBox(QStringLiteral("Order By Account No"), this);
    m_orderBy->setObjectName(QStringLiteral("Chk_OrderBy"));

    m_grid = new ui::FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    ui::setGridHeader(*m_grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("A/c No"), 1400, 4,
                                QStringLiteral("Account Title"), 6100, 1, QStringLiteral("Debit"), 1950, 4,
                                QStringLiteral("Credit"), 1950, 4});
    m_grid->setHeaderHeightFactor(1.3);
    m_grid->setWordWrap(true);
    m_grid->installEventFilter(this);

    m_netDebit = new QLineEdit(this);
    m_netDebit->setObjectName(QStringLiteral("txt_NetDebit"));
    m_netCredit = new QLineEdit(this);
    m_netCredit->setObjectName(QStringLiteral("txt_NetCredit"));
    m_netDebit->setEnabled(false);
    m_netCredit->setEnabled(false);

    m_edit = ui::namedButton(this, "cmd_Edit", QStringLiteral("&Edit"));
    m_new = ui::namedButton(this, "cmd_New", QStringLiteral("Ne&w"));
    m_print = ui::namedButton(this, "cmd_Print", QStringLiteral("&Print"));
    m_close = ui::namedButton(this, "cmd_Close", QStringLiteral("&Close"));
    m_cellEditor = new ui::GridCellEditor(m_grid, cellEditorConfig(), m_new, "txt_Grid");
    // Typing stays off until setButtons(Edit) turns the editor on.
    m_cellEditor->setEnabled(false);
    // The totals follow each cell as it is written, before anything is saved.
    connect(m_cellEditor, &ui::GridCellEditor::cellWritten, this, [this] { calcTotals(); });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("stb_Message"));
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(m_statusBar);
    m_status->setObjectName(QStringLiteral("stb_Panel1"));
    m_statusBar->addWidget(m_status, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Session :"), this));
    top->addWidget(m_session, 1);
    top->addWidget(m_orderBy);
    auto* totals = new QHBoxLayout;
    auto* totalLabel = new QLabel(QStringLiteral("Total :"), this);
    totalLabel->setObjectName(QStringLiteral("Label10"));
    totals->addStretch(1);
    totals->addWidget(totalLabel);
    totals->addWidget(m_netDebit);
    totals->addWidget(m_netCredit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_edit, m_new, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);
    resize(ui::twipsToPixels(12600), ui::twipsToPixels(8600));

    // A change of session reads the grid again, which would wipe typed figures; hence the test for
    // Browse.
    connect(m_session, &ui::DataCombo::choiceChanged, this, [this] {
        if (m_mode == Browse)
            ui::guarded([this] { loadSession(); });
    });
    // In Browse the grid can simply be read again in the new order. In Edit that would lose
    // unsaved figures, so the existing rows are moved instead.
    connect(m_orderBy, &QCheckBox::toggled, this, [this] {
        ui::guarded([this] {
            if (m_mode == Edit)
                reorderGrid();
            else
                fillGrid();
        });
    });
    connect(m_edit, &QPushButton::clicked, this, [this] { ui::guarded([this] { startEdit(); }); });
    // The button named New serves as Update: setButtons shows it in Edit and hides it in Browse,
    // and a click outside Edit does nothing.
    connect(m_new, &QPushButton::clicked, this, [this] {
        if (m_mode == Edit)
            ui::guardedSave(windowTitle().trimmed(), [this] { updateBalances(); });
    });
    // Print is off while the preview is prepared, so a second click can't start another one.
    // Afterwards it follows the mode instead of being switched on blindly.
    connect(m_print, &QPushButton::clicked, this, [this] {
        m_print->setEnabled(false);
        ui::guarded([this] { printBalances(); });
        m_print->setEnabled(m_mode == Browse);
    });
    // The same button closes the screen in Browse and cancels the edit in Edit; setButtons changes
    // its caption to match. Escape is tied to this button too.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_mode == Browse)
            closeScreen();
        else
            ui::guarded([this] { cancelEdit(); });
    });
    ui::escapeCloses(this, m_close);
    ui::EnterMovesFocus::install(this);
}

QString frm_AccountsOpening::statusText() const { return m_status->text(); }

void frm_AccountsOpening::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const auto setUp = [this] {
        ui::centerForm(this);
        bool keep = true;
        // keep turns false when firstActivation finds that the screen can't start. The close then
        // waits for the event loop through a zero timer, so that the widget isn't closed in the
        // middle of its own show event.
        ui::guarded([&] { keep = firstActivation(); });
        if (!keep)
            QTimer::singleShot(0, this, [this] { closeScreen(); });
        return keep;
    };
    ui::activateFromFirstShow(this, m_shown, setUp, [this] {
        if (m_edit->isEnabled())
            m_edit->setFocus(Qt::OtherFocusReason);
    });
}

// Runs the start-up steps in a fixed order: the check for accounts, the seeding of the session's
// rows, then the chooser and the grid. Seeding must come before showBalances, which would
// otherwise find no rows for a fresh session. Returns false when the screen must not stay open.
bool frm_AccountsOpening::firstActivation()
{
    if (!screenCanStart(m_connection, QStringLiteral("No Accounts is  Defined. Please First Make At least One Account.")))
        return false;
    // A session without opening rows gets its zero rows, whatever other
    // sessions hold.
    seedSessionIfEmpty(m_connection, settings::appSettings().gSessionID);
    m_status->setText(QStringLiteral("Please wait while loading Accounts Information"));
    setControls(1);
    setButtons(Browse);
    fillCombo();
    showBalances();
    return true;
}

void frm_AccountsOpening::fillCombo()
{
    const db::RecordSet rows = currentSessionRows(m_connection);
    if (rows.isEmpty()) {
        m_session->clearRows();
        m_session->setEditText(QString());
        return;
    }
    // Filling the chooser must not set off choiceChanged, which would load the grid from here;
    // firstActivation calls showBalances itself once the chooser is ready.
    QSignalBlocker quiet(m_session);
    m_session->setRowSource(rows, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    // The first row of the query becomes the choice, so the order of currentSessionRows decides
    // which session is shown first.
    m_session->setBoundValue(rows.value(0, QStringLiteral("SessionID")));
}

std::optional<qint64> frm_AccountsOpening::chosenSession() const
{
    if (!m_session->hasChoice())
        return std::nullopt;
    return m_session->boundValue().toLongLong();
}

// setButtons must run before showBalances. It judges Edit by the rows still in the grid, those of
// the session shown before; showBalances then fills the grid and sets Edit by the new rows and the
// session.
void frm_AccountsOpening::loadSession()
{
    if (!m_session->hasChoice())
        return;
    setButtons(Browse);
    showBalances();
    setControls(1);
}

void frm_AccountsOpening::showBalances()
{
    setControls(2);
    m_status->setText(QStringLiteral("Stock Opening Balance of Current ") + m_session->currentText());
    fillGrid();
    const bool any = m_grid->rows() > 1;
    // Only the session the program is working in can be edited. Another listed session is for
    // viewing and printing, so its Edit button stays off even when it has rows.
    const bool current = chosenSession() && *chosenSession() == settings::appSettings().gSessionID;
    m_edit->setEnabled(any && current);
    m_new->setEnabled(any && current);
    m_new->setVisible(false);
    if (!any) {
        m_edit->setEnabled(false);
        m_new->setEnabled(false);
    }
}

// Reads the chosen session from the database and replaces the grid's contents, so anything typed
// and not saved is lost. The editor is hidden first because the cell under it is about to go.
// Without rows just the header remains and both totals stay blank.
void frm_AccountsOpening::fillGrid()
{
    m_cellEditor->hide();
    m_grid->setRows(1);
    m_netDebit->clear();
    m_netCredit->clear();
    const db::RecordSet rows = openingGridRows(m_connection, chosenSession(), m_orderBy->isChecked());
    if (rows.isEmpty())
        return;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString number = rows.value(r, QStringLiteral("AccountNo")).toString();
        m_grid->addRow({number, number, rows.value(r, QStringLiteral("AccountTitle")).toString(),
                        amountText(rows.value(r, QStringLiteral("DrAmount"))),
                        amountText(rows.value(r, QStringLiteral("CrAmount")))});
    }
    // Scrolls to the last twenty accounts when there are more than fit. With 30 accounts rows() is
    // 31 with the header, so the top row becomes 11 and rows 11 to 30 are in view.
    if (m_grid->rows() > kVisibleRows + 1)
        m_grid->setTopRow(m_grid->rows() - kVisibleRows);
    calcTotals();
}

// While editing, the grid holds figures not saved yet: the rows take the
// new order with them rather than being read again.
void frm_AccountsOpening::reorderGrid()
{
    m_cellEditor->hide();
    const db::RecordSet rows = openingGridRows(m_connection, chosenSession(), m_orderBy->isChecked());
    QStringList order;
    for (int r = 0; r < rows.recordCount(); ++r)
        order << rows.value(r, QStringLiteral("AccountNo")).toString();
    // Just the account numbers of the query are used, as the wanted order of the keys; its amounts
    // are ignored in favour of those in the grid.
    m_grid->orderRows(kColKey, order);
    if (m_grid->rows() > kVisibleRows + 1)
        m_grid->setTopRow(m_grid->rows() - kVisibleRows);
    // Comes after the jump to the last rows, so that the cell being worked on is in view wherever
    // its row has moved.
    if (QTableWidgetItem* current = m_grid->currentItem())
        m_grid->scrollToItem(current);
}

void frm_AccountsOpening::calcTotals()
{
    double debit = 0;
    double credit = 0;
    for (int r = 1; r < m_grid->rows(); ++r) {
        // Rounding to three places after every addition keeps binary remainders from building up:
        // 0.1 + 0.2 is 0.30000000000000004 in a double and is brought back to 0.3 before the next
        // row is added.
        debit = ui::roundHalfEven(debit + ui::leadingNumber(m_grid->textMatrix(r, kColDebit)), 3);
        credit = ui::roundHalfEven(credit + ui::leadingNumber(m_grid->textMatrix(r, kColCredit)), 3);
    }
    m_netDebit->setText(ui::plainNumber(debit));
    m_netCredit->setText(ui::plainNumber(credit));
}

// State 2 empties the grid, the totals and the editor's text and leaves the chooser alone. State 1
// opens the session chooser for Browse, state 0 locks it for Edit, and both hide the cell editor.
void frm_AccountsOpening::setControls(int state)
{
    if (state == 2) {
        m_netDebit->clear();
        m_netCredit->clear();
        m_cellEditor->editor()->clear();
        m_grid->setRows(1);
        return;
    }
    m_session->setEnabled(state == 1);
    m_cellEditor->hide();
}

// The one place where m_mode changes. In Browse, Edit is enabled by the presence of rows alone;
// showBalances adds the condition of the current session and therefore has to follow each switch
// back to Browse.
void frm_AccountsOpening::setButtons(Mode mode)
{
    m_mode = mode;
    m_cellEditor->setEnabled(mode == Edit);
    if (mode == Browse) {
        const bool any = m_grid->rows() > 1;
        m_new->setText(QStringLiteral("Ne&w"));
        m_new->setVisible(false);
        m_edit->setEnabled(any);
        m_print->setEnabled(true);
        m_close->setText(QStringLiteral("&Close"));
        m_close->setEnabled(true);
    } else {
        m_edit->setEnabled(false);
        m_new->setText(QStringLiteral("&Update"));
        m_new->setVisible(true);
        m_new->setEnabled(true);
        m_close->setText(QStringLiteral("&Cancel"));
        m_print->setEnabled(false);
    }
}

void frm_AccountsOpening::startEdit()
{
    if (m_mode != Browse)
        return;
    if (m_grid->rows() <= 1) {
        ui::messages().info(QStringLiteral("Please Select The Proper Record."), QStringLiteral("Edit Validation"));
        return;
    }
    if (!ui::messages().question(QStringLiteral("Are you sure you want to Edit this Record..."), QString(),
                                 ui::DefaultButton::Yes))
        return;
    setButtons(Edit);
    // Locks the session chooser, so the session that updateBalances reads when saving is still the
    // one whose figures are in the grid.
    setControls(0);
    if (m_grid->isEnabled())
        m_grid->setFocus(Qt::OtherFocusReason);
}

// Collects the grid, checks it and saves it in one go. While a check fails nothing is saved and
// the mode stays Edit, so the typed figures remain and the editor opens on the refused row.
void frm_AccountsOpening::updateBalances()
{
    const std::optional<qint64> session = chosenSession();
    if (!session)
        return;
    // Every account goes into the list, changed or not; the screen keeps no record of which cells
    // were touched.
    QList<OpeningEntry> entries;
    for (int r = 1; r < m_grid->rows(); ++r) {
        entries.append({static_cast<qint64>(ui::leadingNumber(m_grid->textMatrix(r, kColKey))),
                        ui::leadingNumber(m_grid->textMatrix(r, kColDebit)),
                        ui::leadingNumber(m_grid->textMatrix(r, kColCredit))});
    }
    if (const auto bad = entryWithBadFigure(entries)) {
        ui::messages().critical(bad->text, QStringLiteral("Save Validation"));
        // The refused entry carries an account number, not a row, so the row is looked up by the
        // hidden key column. Row 0 is the header and can't be opened.
        const int row = m_grid->findRow(kColKey, QString::number(bad->entry.accountNo));
        if (row > 0)
            m_cellEditor->showAt(row, bad->credit ? kColCredit : kColDebit);
        return;
    }
    if (const auto both = entryWithBothSides(entries)) {
        ui::messages().critical(bothSidesMessage(*both), QStringLiteral("Save Validation"));
        const int row = m_grid->findRow(kColKey, QString::number(both->accountNo));
        if (row > 0)
            m_cellEditor->showAt(row, kColCredit);
        return;
    }
    // If saving throws, the lines below are skipped: the screen stays in Edit with the typed
    // figures in place. After success showBalances reads the stored figures back into the grid.
    saveOpeningEntries(m_connection, *session, entries);
    setButtons(Browse);
    setControls(1);
    showBalances();
}

// Answering No leaves the edit as it is. Otherwise the typed figures are dropped by reading the
// grid again from the database, after the mode has gone back to Browse.
void frm_AccountsOpening::cancelEdit()
{
    if (!ui::messages().question(QStringLiteral("Cancel the Current Voucher???"), QStringLiteral("Voucher Cancellation"),
                                 ui::DefaultButton::Yes))
        return;
    setButtons(Browse);
    showBalances();
    setControls(1);
    if (m_close->isEnabled())
        m_close->setFocus(Qt::OtherFocusReason);
}

void frm_AccountsOpening::printBalances()
{
    const settings::AppSettings& s = settings::appSettings();
    // Session, order and title are taken from the screen, so the report follows the same choices
    // as the grid.
    const OpeningListHeading heading{chosenSession(), m_orderBy->isChecked(), m_session->currentText(),
                                     datedCaption(s, true)};
    previewReport(openingBalancesReport(m_connection, heading, s), 100);
}

// Lets the clerk pick an account by title and moves the grid to its row. A result that converts to
// 0 matches no row; then, as with an account not in the grid, a long grid goes to its last rows.
void frm_AccountsOpening::lookupAccount()
{
    const QVariant chosen = common::searchAccountByTitle(m_connection, 0);
    const qint64 number = chosen.toLongLong();
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (static_cast<qint64>(ui::leadingNumber(m_grid->textMatrix(r, kColKey))) == number && number != 0) {
            // Two ways of counting meet here: textMatrix and setTopRow count the header as row 0,
            // while setCurrentCell and selectRow start at the first account. Grid row 5 is
            // therefore item row 4.
            m_grid->setCurrentCell(r - 1, kColKey);
            m_grid->selectRow(r - 1);
            m_grid->setTopRow(r);
            return;
        }
    }
    if (m_grid->rows() > kVisibleRows + 1)
        m_grid->setTopRow(m_grid->rows() - kVisibleRows);
}

// F1 on the grid opens the account search, but only while editing a grid with accounts. The key is
// then consumed; other events go on to the base class.
bool frm_AccountsOpening::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_mode == Edit && m_grid->rows() > 1) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1) {
            ui::guarded([this] { lookupAccount(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The screen closes in Browse only, so an edit has to be saved or cancelled first. A start refused
// by firstActivation can still close, since m_mode begins as Browse.
void frm_AccountsOpening::closeEvent(QCloseEvent* event)
{
    if (m_mode != Browse) {
        ui::messages().info(QStringLiteral("Current Entry Must be Save or Cancel ? "), QString());
        event->ignore();
        return;
    }
    event->accept();
}

void frm_AccountsOpening::closeScreen()
{
    ui::closeScreen(this);
}

} // namespace orvex::accounts
