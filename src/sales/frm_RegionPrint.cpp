/*
 * Lists the sale invoices that match a set of filters and lets the user drop rows before the rest
 * are printed in one run. openRegionPrint checks the right and creates the screen, the constructor
 * makes and lays out the controls, and showing it loads the choosers and dates. Show turns the
 * filters into an InvoiceSelection and fills the grid, which from then on is the list itself: the
 * total and the voucher ids are read back from its cells. While m_printing is set, rows cannot be
 * removed and closing only asks the run to stop.
 */
#include "frm_RegionPrint.h"

#include "accounts/AccountPicker.h"
#include "common/LookupLists.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/CaptionNames.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/EscapeKey.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/GridRowKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/BoxFilters.h"
#include "trade/DocKind.h"
#include "trade/PrintFamilies.h"
#include "trade/TradeQueries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::sales {

namespace {

const QString kCaption = QStringLiteral("Region Wise Bluk Invoice Printing");

// Loads a chooser with its signals blocked, so that filling the regions, for instance, does not
// set off the handler that refills the areas. With no rows, both the old rows and the typed text
// are cleared.
void fillChooser(ui::DataCombo* chooser, const db::RecordSet& rows, const QString& text, const QString& key)
{
    QSignalBlocker quiet(chooser);
    if (rows.isEmpty()) {
        chooser->clearRows();
        chooser->setEditText(QString());
        return;
    }
    chooser->setRowSource(rows, text, key);
}

// The bound key of the chosen row, or 0 when nothing is chosen; selection and refillAreas pass
// that 0 on as "no choice".
qint64 chosen(const ui::DataCombo* chooser)
{
    return chooser->hasChoice() ? chooser->boundValue().toLongLong() : 0;
}

// The party list covers customers and suppliers alike, as the accounts under these two parents.
QList<qint64> partyParents()
{
    const settings::AppSettings& s = settings::appSettings();
    return {s.gCustomerParentAccount, s.gSupplierParentAccount};
}

} // namespace

frm_RegionPrint::frm_RegionPrint(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_RegionPrint"));
    setWindowTitle(kCaption);
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    // The controls must exist before arrange puts them into layouts and chains their tab order.
    build();
    arrange();
}

frm_RegionPrint::~frm_RegionPrint() = default;

// Creates the controls and connects their signals; positions are left to arrange. Order matters
// where one object is built on another: the account picker needs the number box and party chooser,
// and the row keys need the grid.
void frm_RegionPrint::build()
{
    m_filterFrame = ui::fieldsFrame(this);
    QWidget* const f = m_filterFrame;
    // Choosers made here are named and also collected in m_filters, together with the other
    // controls of the filter frame.
    auto chooser = [this, f](const char* name) {
        auto* c = new ui::DataCombo(f);
        c->setObjectName(QString::fromLatin1(name));
        m_filters << c;
        return c;
    };
    m_group = chooser("dbc_Group");
    m_item = chooser("dbc_Item");
    m_item->setLookupEnabled(true);
    connect(m_item, &ui::DataCombo::lookupRequested, this, [this] {
        ui::guarded([this] {
            // A null or non-positive id means no item was picked, and the present choice then
            // stays.
            const QVariant id = common::searchItemByName(m_connection, {});
            if (!id.isNull() && id.toLongLong() > 0)
                m_item->setBoundValue(id);
        });
    });
    m_accountNo = ui::namedLineEdit(f, QStringLiteral("txt_AccountNo"), 12);
    ui::selectAllOnFocus(m_accountNo);
    m_filters << m_accountNo;
    m_party = chooser("dbc_AccountTitle");
    // Ties the number box and the party chooser together; the rest of the screen asks the picker
    // for the account, not the two controls.
    m_picker = new accounts::AccountPicker(m_connection, m_accountNo, m_party, accounts::PartyList{partyParents(), {}});
    m_region = chooser("dbc_Region");
    m_area = chooser("dbc_Area");
    connect(m_region, &ui::DataCombo::choiceChanged, this, [this] {
        ui::guarded([this] {
            // The old area belongs to the former region, so its text goes first: fillChooser
            // clears the text itself only when the new region has no areas.
            m_area->setEditText(QString());
            refillAreas();
        });
    });
    m_bookedBy = chooser("dbc_BookedBy");
    // A chooser left with a text that names no row is emptied.
    for (ui::DataCombo* c : {m_group, m_item, m_party, m_region, m_area, m_bookedBy})
        c->emptyWhenLeftUnchosen();

    m_from = new ui::DateEdit(f);
    m_from->setObjectName(QStringLiteral("dtp_From"));
    // Either date may be empty; selection then leaves that end of the range unset.
    m_from->setNullable(true);
    m_to = new ui::DateEdit(f);
    m_to->setObjectName(QStringLiteral("dtp_To"));
    m_to->setNullable(true);
    connect(m_from, &QDateEdit::dateChanged, this, [this] { fromDateChanged(); });
    m_numberFrom = ui::namedLineEdit(f, QStringLiteral("txt_From"), 9);
    m_numberTo = ui::namedLineEdit(f, QStringLiteral("txt_To"), 9);
    for (QLineEdit* box : {m_numberFrom, m_numberTo}) {
        trade::applyBoxFilter(box, trade::BoxFilter::PointTolerant);
        ui::selectAllOnFocus(box);
    }
    m_filters << m_from << m_to << m_numberFrom << m_numberTo;

    m_style = new QComboBox(f);
    m_style->setObjectName(QStringLiteral("Cbo_Style"));
    ui::nameBox(m_style, QStringLiteral("Print Style"));
    m_hideCompany = new QCheckBox(QStringLiteral("Hide Company"), f);
    m_hideCompany->setObjectName(QStringLiteral("Chk_HideCompany"));
    m_destination = new QComboBox(f);
    m_destination->setObjectName(QStringLiteral("cbo_PrintTo"));
    m_destination->addItems({QStringLiteral("Printer"), QStringLiteral("Viewer"), QStringLiteral("PDF File")});
    m_filters << m_style << m_hideCompany << m_destination;

    m_show = ui::namedButton(this, QStringLiteral("cmd_Show"), QStringLiteral("Sho&w"));
    m_print = ui::namedButton(this, QStringLiteral("cmd_Print"), QStringLiteral("&Print invoices"));
    m_close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    m_stop = ui::namedButton(this, QStringLiteral("cmd_Stop"), QStringLiteral("&Stop"));
    for (QPushButton* b : {m_show, m_print, m_close, m_stop})
        b->setAutoDefault(false);
    m_stop->setVisible(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prg_Print"));
    // Shows a count in place of a percentage, such as "3 / 20" for the third of twenty.
    m_progress->setFormat(QStringLiteral("%v / %m"));
    m_progress->setVisible(false);
    m_runText = ui::namedLabel(this, QStringLiteral("lbl_PrintRun"), QString());

    // Caption, width in twips and alignment (1 left, 4 centre) of each column.
    const QVariantList header{QStringLiteral("VID"),       0,    1, QStringLiteral("Sr #"),       600,  4,
                              QStringLiteral("Sale Date"), 1500, 4, QStringLiteral("Sale V.No"),  1500, 4,
                              QStringLiteral("Party Name"), 6000, 1, QStringLiteral("Net Amount"), 1500, 4};
    // Column 0 has no width and carries the voucher id that listedIds reads; column 5 holds the
    // net amount that calcListTotal adds up. Moving a column in the header means changing those
    // indices and the order of cells in showInvoiceList.
    const ui::ListPane list = ui::listPane(this, header, 1.3);
    m_grid = list.grid;
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_total = ui::namedLineEdit(this, QStringLiteral("txt_NetAmount"), 20);
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setText(QStringLiteral("0"));

    connect(m_show, &QPushButton::clicked, this, [this] {
        // Show stays disabled while the list is being read, so it cannot be started twice, and it
        // comes back only if no print run is on.
        m_show->setEnabled(false);
        ui::guarded([this] { showInvoiceList(); });
        m_show->setEnabled(!m_printing);
    });
    connect(m_print, &QPushButton::clicked, this, [this] { ui::guarded([this] { printListedInvoices(); }); });
    connect(m_close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    // Only raises a flag; the button does not itself interrupt an invoice. closeEvent raises the
    // same flag.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
    // Qt counts data rows from 0 while removeRow counts from 1, with the heading as row 0: a
    // double-click on the first invoice arrives as 0 and is passed on as 1.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (!m_printing)
            ui::guarded([&] { removeRow(row + 1); });
    });
    // Delete on a row removes it, as the double-click does.
    ui::GridRowActions rowActions;
    // The row is passed on unchanged, so here it must already count from 1.
    rowActions.remove = [this](int row) {
        if (!m_printing)
            removeRow(row);
    };
    rowActions.rowNoun = QStringLiteral("invoice");
    m_rowKeys = new ui::GridRowKeys(m_grid, std::move(rowActions), this);
    m_rowKeys->setEnabled(true);

    // Esc is Close; during a run it stops the run.
    ui::onEscape(this, [this] {
        // m_printing is read when the key is pressed, so one handler serves both states. A
        // disabled target makes Esc do nothing.
        QPushButton* target = m_printing ? m_stop : m_close;
        if (target->isEnabled())
            target->click();
    });

    // Enter moves on; in the party number it goes to the party when none was
    // found, else to Show.
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    // Returns true once it has moved the focus, and false, with the focus untouched, when the
    // target is disabled.
    enter->setHandler(m_accountNo, [this] {
        QWidget* next = m_picker->hasAccount() ? static_cast<QWidget*>(m_show) : m_party;
        if (!next->isEnabled())
            return false;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
}

// Lays out what build created, from top to bottom: heading, filters, buttons, list, key hint and
// total.
void frm_RegionPrint::arrange()
{
    QFrame* filters = m_filterFrame;
    auto* grid = new QGridLayout(filters);
    // Puts a caption in the given column and its control in the next: the item caption at column 2
    // with span 3 has its box over columns 3 to 5. The buddy link makes a caption's Alt key, as in
    // "&A/c No", focus the control.
    auto place = [&](int row, int column, const QString& caption, QWidget* control, int span = 1) {
        QLabel* label = ui::namedLabel(filters, QString(), caption);
        label->setBuddy(control);
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1, 1, span);
    };
    place(0, 0, QStringLiteral("Group :"), m_group);
    place(0, 2, QStringLiteral("Item :"), m_item, 3);
    place(1, 0, QStringLiteral("&A/c No :"), m_accountNo);
    place(1, 2, QStringLiteral("Party Name :"), m_party, 3);
    place(2, 0, QStringLiteral("Region :"), m_region);
    place(2, 2, QStringLiteral("Area :"), m_area);
    place(2, 4, QStringLiteral("Booked By :"), m_bookedBy);
    place(3, 0, QStringLiteral("From :"), m_from);
    place(3, 2, QStringLiteral("To :"), m_to);
    place(3, 4, QStringLiteral("Inv # From :"), m_numberFrom);
    place(4, 4, QStringLiteral("Inv # To :"), m_numberTo);
    // These two explain themselves and take no caption, so they are placed directly in the free
    // cells of row 4.
    grid->addWidget(m_style, 4, 0, 1, 2);
    grid->addWidget(m_hideCompany, 4, 2);
    place(5, 0, QStringLiteral("Print To :"), m_destination);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_runText);
    buttons->addWidget(m_stop);
    buttons->addStretch(0);
    buttons->addWidget(m_show);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(ui::namedLabel(this, QString(), QStringLiteral("Total :")));
    totalRow->addWidget(m_total);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::screenHeading(this, kCaption), 0, Qt::AlignHCenter);
    layout->addWidget(filters);
    layout->addLayout(buttons);
    // The grid already sits inside the pane that listPane made, so the pane is what goes into the
    // layout. Its stretch of 1 gives it the spare height.
    layout->addWidget(m_grid->parentWidget(), 1);
    layout->addWidget(m_rowKeys->hint());
    layout->addLayout(totalRow);
    // At 15 twips to the pixel this is 800 by 560 pixels.
    resize(ui::twipsToPixels(12000), ui::twipsToPixels(8400));

    QList<QWidget*> chain{m_group,      m_item,     m_accountNo,   m_party, m_region, m_area,  m_bookedBy,
                          m_from,       m_to,       m_numberFrom,  m_numberTo, m_style, m_hideCompany,
                          m_destination, m_show,    m_print,       m_close, m_grid};
    // Each call places one control after its predecessor, so the pairs have to be set from first
    // to last.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Loading waits until the window is shown, so constructing the screen runs none of the chooser
// queries. The focus then goes to the party, if it is enabled.
void frm_RegionPrint::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::activateFromFirstShow(
        this, m_shown, [this] { return ui::guarded([this] { initReportForm(); }); },
        [this] {
            if (m_party->isEnabled())
                m_party->setFocus(Qt::OtherFocusReason);
        });
}

// Loads the choosers and sets both dates to the work date. Regions come before areas, because
// refillAreas reads the chosen region.
void frm_RegionPrint::initReportForm()
{
    fillChoosers();
    fillChooser(m_item, itemRows(m_connection), QStringLiteral("ItemName"), QStringLiteral("ItemID"));
    refillAreas();
    const QDate workDate = settings::appSettings().gWorkDate;
    // Keeps fromDateChanged from running, since both ends of the range are set directly here.
    QSignalBlocker quiet(m_from);
    m_from->setDate(workDate);
    m_to->setDate(workDate);
}

// Fills the choosers that do not depend on another choice, and the print styles; items and areas
// are loaded by initReportForm.
void frm_RegionPrint::fillChoosers()
{
    const settings::AppSettings& s = settings::appSettings();
    fillChooser(m_group, groupRows(m_connection), QStringLiteral("GroupName"), QStringLiteral("GroupID"));
    fillChooser(m_region, regionRows(m_connection), QStringLiteral("RegionName"), QStringLiteral("RegionID"));
    {
        // The picker fills the party chooser itself, so the signals are blocked here and not by
        // fillChooser.
        QSignalBlocker quiet(m_party);
        m_picker->populate();
    }
    fillChooser(m_bookedBy, trade::salesmanRows(m_connection, s.gSalemanParentAccount), QStringLiteral("AccountTitle"),
                QStringLiteral("AccountNo"));
    // Emptied first, because addItems appends and a second fill would list the styles twice.
    m_style->clear();
    m_style->addItems(trade::printStyleTexts(trade::PrintFamily::Sales7));
    // The preset is the default sale print style from the settings, passed through effectiveStyle
    // for this print family.
    m_style->setCurrentIndex(trade::effectiveStyle(trade::PrintFamily::Sales7, s.gDefaultSalePrintStyle, 0));
}

// Loads the areas for the chosen region, with 0 passed when no region is chosen.
void frm_RegionPrint::refillAreas()
{
    fillChooser(m_area, areaRows(m_connection, chosen(m_region)), QStringLiteral("AreaName"), QStringLiteral("AreaID"));
}

void frm_RegionPrint::fromDateChanged()
{
    // An empty From empties the To as well, so clearing one box lifts the whole date range.
    if (m_from->isNull()) {
        m_to->setNull();
        return;
    }
    m_to->setEnabled(true);
    // A From after the To carries the To along; any other From (an empty To
    // included) puts the To back on the work date.
    if (!m_to->isNull() && m_from->date() > m_to->date())
        m_to->setDate(m_from->date());
    else
        m_to->setDate(settings::appSettings().gWorkDate);
}

// Gathers the filters as they stand now. Choosers without a choice give 0, and an empty date
// leaves its field as InvoiceSelection starts it.
InvoiceSelection frm_RegionPrint::selection() const
{
    InvoiceSelection s;
    s.group = chosen(m_group);
    s.item = chosen(m_item);
    s.party = m_picker->accountNo();
    s.region = chosen(m_region);
    s.area = chosen(m_area);
    s.bookedBy = chosen(m_bookedBy);
    if (!m_from->isNull())
        s.from = m_from->date();
    if (!m_to->isNull())
        s.to = m_to->date();
    // The cast cuts off a fraction, so a value of 12.5 counts as 12.
    s.numberFrom = static_cast<qint64>(ui::leadingNumber(m_numberFrom->text()));
    s.numberTo = static_cast<qint64>(ui::leadingNumber(m_numberTo->text()));
    return s;
}

// Reads the matching invoices and rebuilds the list from them, bringing back rows the user had
// removed if they still match.
void frm_RegionPrint::showInvoiceList()
{
    const settings::AppSettings& s = settings::appSettings();
    // Leaves only the heading row; without this a second Show would append to the earlier list.
    m_grid->setRows(1);
    const std::vector<ListedInvoice> invoices = listInvoices(m_connection, selection(), s.gCash, s.gDecimal);
    int serial = 0;
    for (const ListedInvoice& invoice : invoices) {
        // The cells follow the header's column order. The net amount is written as a plain number
        // because calcListTotal parses this text again.
        m_grid->addRow({QString::number(invoice.voucherId), QString::number(++serial),
                        invoice.date.toString(QStringLiteral("dd-MMM-yyyy")), invoice.number, invoice.partyName,
                        ui::plainNumber(invoice.netAmount)});
    }
    calcListTotal();
}

// Adds up the rows still in the grid, so it has to run after every change to the list. Row 0 is
// the heading and is skipped.
void frm_RegionPrint::calcListTotal()
{
    std::vector<double> nets;
    for (int row = 1; row < m_grid->rows(); ++row)
        nets.push_back(ui::leadingNumber(m_grid->textMatrix(row, 5)));
    m_total->setText(ui::plainNumber(listTotal(nets, settings::appSettings().gDecimal)));
}

// Takes an invoice off the list after a confirmation; the stored voucher is not touched. Rows
// count from 1, so with three invoices rows() is 4 and 1 to 3 are accepted.
void frm_RegionPrint::removeRow(int row)
{
    if (!ui::messages().question(QStringLiteral("Are you sure Want to Remove Selected Invoice Entry..."), QString(),
                                 ui::DefaultButton::Yes))
        return;
    // Checked after the question, against the rows the grid has once it is answered; this also
    // refuses the heading row.
    if (row < 1 || row >= m_grid->rows())
        return;
    // QTableWidget's own count leaves out the heading, hence one less.
    m_grid->removeRow(row - 1);
    calcListTotal();
    if (m_grid->isEnabled())
        m_grid->setFocus(Qt::OtherFocusReason);
}

// The voucher ids in list order, without the removed rows; empty when only the heading is left.
std::vector<qint64> frm_RegionPrint::listedIds() const
{
    std::vector<qint64> ids;
    for (int row = 1; row < m_grid->rows(); ++row)
        ids.push_back(m_grid->textMatrix(row, 0).toLongLong());
    return ids;
}

void frm_RegionPrint::closeEvent(QCloseEvent* event)
{
    // A run stops between two invoices before the window goes.
    if (m_printing) {
        // The close is refused for now: the stop flag ends the run, and the second flag remembers
        // that the window was meant to close.
        m_stopRequested = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Asks for the Print right under the sale invoice's own key, so whoever may print sale invoices
// may use this screen, and no separate right exists for it here.
bool mayPrintInvoices(db::Connection& connection)
{
    return settings::checkRight(connection, trade::docKind(trade::DocKindId::SaleInvoice).rightsKey,
                                ui::RightsAction::Print);
}

QWidget* openRegionPrint()
{
    db::Connection& connection = db::processConnection();
    // Starts as false, so a check that fails before giving an answer keeps the screen closed.
    bool allowed = false;
    ui::guarded([&] { allowed = mayPrintInvoices(connection); });
    // A refusal gives a null pointer. The new screen has no parent, so the caller has to take it
    // over.
    return allowed ? new frm_RegionPrint(connection) : nullptr;
}

} // namespace orvex::sales
