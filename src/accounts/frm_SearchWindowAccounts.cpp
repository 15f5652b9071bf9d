/*
 * Lets the user filter vouchers, lists the matches in a grid and passes the chosen voucher's ID to
 * a callback. The constructor builds the widgets and connections; the first show event then
 * supplies the starting filters, which need the settings and the database. Show runs the search,
 * while a changed number or date empties the grid, so rows found with the earlier value can't be
 * picked. Mouse, Enter and Space all end in the same row choice, which closes the window before it
 * calls back. The link to the caller is released on closing and again on destruction.
 */
#include "frm_SearchWindowAccounts.h"

#include "VoucherKinds.h"
#include "VoucherSearch.h"

#include "platform/db/Connection.h"
#include "platform/ui/CallerLink.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::accounts {

namespace {

// Gives the text for both the window title and the heading inside the window. A mode with no
// voucher kind gets the general caption instead of a null dereference.
QString captionOf(int mode)
{
    const VoucherKindConfig* kind = voucherKindOfSearchMode(mode);
    return kind ? kind->searchCaption : QStringLiteral(" Search Window -");
}

// Makes a date box that may be left empty, because an empty date means that the search has no
// limit on that side.
ui::DateEdit* nullableDate(QWidget* parent, const char* name)
{
    auto* date = new ui::DateEdit(parent);
    date->setObjectName(QString::fromLatin1(name));
    date->setNullable(true);
    return date;
}

} // namespace

frm_SearchWindowAccounts::frm_SearchWindowAccounts(db::Connection& connection, int mode, QWidget* callingObject,
                                                   PickHandler onPick)
    : QWidget(nullptr), m_connection(connection), m_mode(mode), m_caller(nullptr),
      m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("frm_SearchWindowAccounts"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(captionOf(mode));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsLarge"));
    // Its close box, a log off or a restore may take the caller away while
    // the window is open: the window goes with it.
    m_caller = new ui::CallerLink(this, callingObject);
    build();
}

// Covers a window destroyed without a close event. After an ordinary close this is a second
// release of the same link.
frm_SearchWindowAccounts::~frm_SearchWindowAccounts() { m_caller->release(); }

// Runs once, from the constructor. The signals are connected here, so the dates set later in
// showEvent already pass through the handlers below.
void frm_SearchWindowAccounts::build()
{
    auto* filters = new QFrame(this);
    filters->setObjectName(QStringLiteral("Frame1"));
    m_session = new ui::DataCombo(filters);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_prefix = ui::namedLineEdit(filters, QStringLiteral("txt_VNo"), 10);
    m_number = ui::namedLineEdit(filters, QStringLiteral("txt_refNo"), 10);
    m_from = nullableDate(filters, "dtp_From");
    m_to = nullableDate(filters, "dtp_To");
    m_clear = ui::namedButton(filters, QStringLiteral("cmd_Clear"), QStringLiteral("C&lear"));
    m_show = ui::namedButton(filters, QStringLiteral("cmd_Show"), QStringLiteral("Sho&w"));
    m_cancel = ui::namedButton(filters, QStringLiteral("Cmd_Cancel"), QStringLiteral("&Cancel"));
    for (QLineEdit* box : {m_prefix, m_number})
        ui::selectAllOnFocus(box);

    auto* grid = new QGridLayout(filters);
    grid->addWidget(new QLabel(QStringLiteral("Session :"), filters), 0, 0);
    grid->addWidget(m_session, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("V. No :"), filters), 0, 3);
    grid->addWidget(m_prefix, 0, 4);
    grid->addWidget(m_number, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Date From :"), filters), 1, 0);
    grid->addWidget(m_from, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Date To :"), filters), 1, 3);
    grid->addWidget(m_to, 1, 4, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_clear, m_show, m_cancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 6);

    auto* results = new QFrame(this);
    results->setObjectName(QStringLiteral("Frame2"));
    m_grid = new ui::FlexGrid(results);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // Each column is given as caption, width and alignment. The ID column has width 0: it keeps
    // the VoucherID in the row for chooseRow to read back without showing it.
    ui::setGridHeader(*m_grid, {QStringLiteral("ID"),      0,    1, QStringLiteral("Session"),       1850, 1,
                                QStringLiteral("V.No"),    1200, 4, QStringLiteral("V.Date"),        1300, 4,
                                QStringLiteral("Amount"),  1100, 4, QStringLiteral("Business Unit"), 2250, 1,
                                QStringLiteral("Remarks"), 2600, 1});
    m_grid->setWordWrap(true);
    m_grid->setHeaderHeightFactor(2);
    auto* resultLayout = new QVBoxLayout(results);
    resultLayout->addWidget(m_grid);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    statusBar->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::screenHeading(this, captionOf(m_mode)));
    layout->addWidget(filters);
    layout->addWidget(results, 1);
    layout->addWidget(statusBar);
    QWidget::setTabOrder(m_session, m_prefix);
    QWidget::setTabOrder(m_prefix, m_number);
    QWidget::setTabOrder(m_number, m_from);
    QWidget::setTabOrder(m_from, m_to);
    QWidget::setTabOrder(m_to, m_clear);
    QWidget::setTabOrder(m_clear, m_show);
    QWidget::setTabOrder(m_show, m_cancel);
    QWidget::setTabOrder(m_cancel, m_grid);

    // Focus moves to the grid after the search, so the keyboard can go straight on to picking a
    // row with Enter or Space.
    connect(m_show, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { fillResultGrid(); });
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_clear, &QPushButton::clicked, this, &frm_SearchWindowAccounts::clearAll);
    connect(m_cancel, &QPushButton::clicked, this, &frm_SearchWindowAccounts::closeWindow);
    connect(m_number, &QLineEdit::textChanged, this, &frm_SearchWindowAccounts::clearResults);
    // An end date is used only together with a start date, so emptying the start empties the end
    // as well.
    connect(m_from, &QDateEdit::dateChanged, this, [this] {
        clearResults();
        if (m_from->isNull())
            m_to->setNull();
    });
    connect(m_to, &QDateEdit::dateChanged, this, &frm_SearchWindowAccounts::clearResults);
    // The table signal counts data rows from 0, while chooseRow counts the header as row 0. A
    // click on the first voucher arrives as 0 and is passed on as 1.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row + 1); });

    ui::escapeCloses(this, m_cancel);
    m_enter = ui::EnterMovesFocus::install(this);
    ui::defaultUntilFocused(m_enter, m_show, m_grid);
    // In the grid, Enter picks the current row instead of moving the focus on. With no voucher row
    // current, chooseRow's range check ignores the key.
    m_enter->setHandler(m_grid, [this] {
        chooseRow(m_grid->row());
        return true;
    });
    ui::onKey(m_grid, Qt::Key_Space, [this] { chooseRow(m_grid->row()); });
    resize(ui::twipsToPixels(11500), ui::twipsToPixels(7500));
}

QString frm_SearchWindowAccounts::statusText() const { return m_status->text(); }

bool frm_SearchWindowAccounts::showIsDefault() const { return m_enter->defaultButton() == m_show; }

void frm_SearchWindowAccounts::closeWindow() { ui::closeScreen(this); }

// The starting values are set on the first show only; m_activated keeps a later show, for instance
// after hiding, from overwriting what the user has entered.
void frm_SearchWindowAccounts::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    ui::centerForm(this);
    const settings::AppSettings& s = settings::appSettings();
    m_from->setDate(s.gSessionFrom);
    m_to->setDate(s.gWorkDate);
    ui::guarded([this] { fillCombo(); });
    m_status->setText(QStringLiteral("Ready"));
    // The prefix depends on the kind of voucher searched for; a mode without a kind starts with an
    // empty prefix.
    const VoucherKindConfig* kind = voucherKindOfSearchMode(m_mode);
    m_prefix->setText(kind ? kind->numberPrefix() : QString());
    clearResults();
}

// Releases the caller here rather than leaving it to the destructor, since WA_DeleteOnClose may
// delete the window only later.
void frm_SearchWindowAccounts::closeEvent(QCloseEvent* event)
{
    m_caller->release();
    event->accept();
}

// Offers the sessions marked current and preselects the one with the highest SessionID, which the
// descending order puts first. With no such session the list is emptied and the search runs
// without a session filter.
void frm_SearchWindowAccounts::fillCombo()
{
    const db::RecordSet rows = m_connection.query(
        QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1 ORDER BY SessionID DESC"));
    // Keeps the combo's own signals quiet while its rows and value are replaced.
    const QSignalBlocker block(m_session);
    if (rows.isEmpty()) {
        m_session->clearRows();
        return;
    }
    m_session->setRowSource(rows, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    m_session->setBoundValue(rows.value(0, QStringLiteral("SessionID")));
}

// One row remains because the header counts as a row.
void frm_SearchWindowAccounts::clearResults() { m_grid->setRows(1); }

// Builds the filter from the boxes, leaving out whatever is empty. An end date is read only when a
// start date is present.
void frm_SearchWindowAccounts::fillResultGrid()
{
    VoucherSearchFilter filter;
    filter.prefix = m_prefix->text();
    filter.number = m_number->text();
    if (m_session->hasChoice())
        filter.sessionId = m_session->boundValue().toLongLong();
    if (!m_from->isNull()) {
        filter.from = m_from->date();
        if (!m_to->isNull())
            filter.to = m_to->date();
    }
    // The search comes before the clearing: if it throws, the earlier rows and the count in the
    // status line stay as they were.
    const db::RecordSet rows = searchVouchers(m_connection, filter, settings::appSettings().gCompanyName);
    clearResults();
    m_status->setText(QString::number(rows.recordCount()) + QStringLiteral(" Items Found."));
    for (int r = 0; r < rows.recordCount(); ++r) {
        m_grid->addRow({rows.value(r, QStringLiteral("VoucherID")).toString(),
                        rows.value(r, QStringLiteral("SessionTitle")).toString(),
                        rows.value(r, QStringLiteral("VoucherNo")).toString(),
                        QLocale::c().toString(rows.value(r, QStringLiteral("VoucherDate")).toDate(),
                                              QStringLiteral("dd-MMM-yyyy")),
                        ui::plainNumber(rows.value(r, QStringLiteral("NetAmount")).toDouble()),
                        rows.value(r, QStringLiteral("BusinessUnitTitle")).toString(),
                        rows.value(r, QStringLiteral("MasterRemarks")).toString()});
    }
}

// The session and the prefix keep their values; only the number, the dates and the results are
// emptied.
void frm_SearchWindowAccounts::clearAll()
{
    clearResults();
    m_number->clear();
    m_to->setNull();
    m_from->setNull();
    m_status->setText(QStringLiteral("Ready..."));
}

// Accepts data rows only. With three vouchers listed rows() is 4, so 1 to 3 pass, while the header
// row 0 and anything from 4 up are ignored. A row whose ID text isn't a number is ignored too, and
// the window stays open.
void frm_SearchWindowAccounts::chooseRow(int row)
{
    if (row < 1 || row >= m_grid->rows())
        return;
    bool ok = false;
    const qint64 id = m_grid->textMatrix(row, 0).toLongLong(&ok);
    if (!ok)
        return;
    m_selectedId = id;
    // Both values are taken before closing: the close event releases the caller link, and the
    // window with its members may be gone afterwards. From there on only locals are used.
    const bool callerOpen = m_caller->callerIsOpen();
    const PickHandler onPick = m_onPick;
    closeWindow();
    // The callback runs last, when this window no longer holds the caller, and is skipped if the
    // caller was already closed or no handler was given.
    if (onPick && callerOpen)
        onPick(id);
}

} // namespace orvex::accounts
