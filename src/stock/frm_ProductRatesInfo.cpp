/*
 * Lists the rates of items narrowed by group, company or item, lets the sale rate be changed by a
 * percentage or by typing, and writes all listed rows back. Changing a chooser empties the grid,
 * so the rows on screen belong to the current choices. showItemRates() fills the grid and
 * m_listedEmpty side by side, and updateItemRates() reads both by row number, so they must grow
 * and shrink together. filter() feeds both the list and the printed report, which queries the
 * database again instead of reading the grid.
 */
#include "frm_ProductRatesInfo.h"

#include "ItemPicker.h"
#include "ItemRates.h"
#include "ItemToolChecks.h"
#include "catalogue/ItemQueries.h"
#include "common/LookupLists.h"
#include "platform/db/Connection.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::stock {

namespace {

const char* const kMenuKey = "mnuItemRateView";

// The order must match the headings given to listPane and the cells given to addRow. ColId is
// declared with width 0 but carries the item ID that saving and searching rely on.
enum Col { ColId = 0, ColNo, ColCode, ColName, ColPRate, ColSRate, ColStock, ColInUnit, ColPRate2, ColSRate2 };

ui::DataCombo* chooser(QWidget* parent, const char* name)
{
    auto* combo = new ui::DataCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->emptyWhenLeftUnchosen();
    return combo;
}

// Replaces a chooser's rows without emitting its signals: choiceChanged from the group or company
// chooser would run populateItems and clearGrid again in the middle of loading. With no rows the
// text is emptied too, so no earlier title stays behind.
void fill(ui::DataCombo* combo, const db::RecordSet& rows, const QString& shown, const QString& key)
{
    QSignalBlocker quiet(combo);
    if (rows.isEmpty()) {
        combo->clearRows();
        combo->setEditText(QString());
    } else {
        combo->setRowSource(rows, shown, key);
    }
}

// Gives no value when nothing is chosen, which callers treat as no restriction; an ID of 0 would
// instead be taken as a real key to match.
std::optional<qint64> chosen(const ui::DataCombo* combo)
{
    if (!combo->hasChoice())
        return std::nullopt;
    return combo->boundValue().toLongLong();
}

} // namespace

// Creates the widgets, then the cell editor, then the event filters, and connects the signals
// last. No list is loaded here; that waits for activate().
frm_ProductRatesInfo::frm_ProductRatesInfo(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_ProductRatesInfo"));
    setWindowTitle(QStringLiteral("Product Sale Rate Updations"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    QLabel* heading = ui::screenHeading(this, QStringLiteral("Product Sale Rate Updations"));

    m_group = chooser(this, "dbc_Group");
    m_company = chooser(this, "dbc_Company");
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("txt_ItemCode"));
    ui::selectAllOnFocus(m_code);
    m_item = chooser(this, "dbc_Item");
    ItemPickerOptions options;
    options.codeLookup = true;
    // The picker ties the code field and the item chooser together. Its itemChanged and
    // codeLookedUp signals are what this screen listens to, not the two widgets directly.
    m_picker = new ItemPicker(connection, m_code, m_item, options);
    m_percent = new QLineEdit(this);
    m_percent->setObjectName(QStringLiteral("txt_DiscPercent"));
    m_percent->setAccessibleName(QStringLiteral("Percent"));
    ui::selectAllOnFocus(m_percent);
    ui::installNumberFilter(m_percent, ui::NumberFilter::Strict);
    // Room for any sensible raise ("250", "12.5"): longer figures only make
    // rates no item may have.
    m_percent->setMaxLength(6);
    m_orderBy = new QCheckBox(QStringLiteral("Order By Title"), this);
    m_orderBy->setObjectName(QStringLiteral("chk_OrderBy"));
    auto* zeroBalance = new QCheckBox(QStringLiteral("Show Zero Open."), this);
    zeroBalance->setObjectName(QStringLiteral("Chk_ShowZeroBalance"));
    m_show = ui::namedButton(this, QStringLiteral("cmd_ShowReport"), QStringLiteral("Sho&w Data"));
    m_update = ui::namedButton(this, QStringLiteral("Cmd_Update"), QStringLiteral("&Update"));
    m_print = ui::namedButton(this, QStringLiteral("Cmd_Print"), QStringLiteral("&Print"));
    m_close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));

    const ui::ListPane list = ui::listPane(
        this,
        {QStringLiteral("ID"), 0, 1, QStringLiteral("S.No"), 700, 4, QStringLiteral("Item Code"), 1000, 4,
         QStringLiteral("Item Name"), 4000, 1, QStringLiteral("Pack-P-Rate "), 1500, 4, QStringLiteral("Pack-S-Rate"),
         1500, 4, QStringLiteral("Stock"), 0, 1, QStringLiteral("InUnit"), 1200, 4, QStringLiteral("L-P-Rate"), 1200, 4,
         QStringLiteral("L-S-Rate"), 1200, 4},
        1.3);
    m_grid = list.grid;
    m_grid->setWordWrap(true);
    // The current cell is shown, not the whole row: a keyboard user sees
    // which column a key will change.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui::CellEditorConfig config;
    // The sale rate is the one column listed here, so the other cells stay as showItemRates()
    // wrote them.
    config.columns = {{ColSRate, 10, ui::NumberFilter::Strict, Qt::AlignCenter}};
    config.escapeClosesEditor = true;
    // A rate is typed straight onto its cell: the first digit is part of it.
    config.openingKeyTyped = true;
    // Must exist before the filters are installed, because eventFilter() uses m_editor for
    // whatever event it sees. Qt also calls the most recently installed filter first, so
    // installing ours afterwards puts it ahead of filters set up during this construction.
    m_editor = new ui::GridCellEditor(m_grid, config, m_update, "txt_Grid");
    // Seen before the editor's own handling: a focus that goes to Update
    // writes the typed rate rather than dropping it.
    m_editor->editor()->installEventFilter(this);
    m_grid->installEventFilter(this);

    const ui::StatusPane status = ui::statusPane(this);
    m_status = status.panel;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Group"), this), 0, 0);
    fields->addWidget(m_group, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Company"), this), 0, 2);
    fields->addWidget(m_company, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Code :"), this), 1, 0);
    fields->addWidget(m_code, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Item : "), this), 1, 2);
    fields->addWidget(m_item, 1, 3);
    fields->addWidget(m_percent, 1, 4);
    fields->addWidget(m_orderBy, 0, 4);
    fields->addWidget(zeroBalance, 0, 5);
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_show, m_update, m_print, m_close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addWidget(list.frame, 1);
    layout->addLayout(buttons);
    layout->addWidget(status.bar);
    setTabOrder(m_group, m_company);
    setTabOrder(m_company, m_code);
    setTabOrder(m_code, m_item);
    setTabOrder(m_item, m_percent);
    setTabOrder(m_percent, m_orderBy);
    setTabOrder(m_orderBy, zeroBalance);
    setTabOrder(zeroBalance, m_show);
    setTabOrder(m_show, m_grid);
    setTabOrder(m_grid, m_update);
    setTabOrder(m_update, m_print);
    setTabOrder(m_print, m_close);
    resize(ui::twipsToPixels(15000), ui::twipsToPixels(8500));

    // An item picked earlier may lie outside the new group, so code and item are emptied before
    // the item list is reloaded. Their signals are blocked meanwhile, which is why clearGrid() is
    // called directly and not left to itemChanged.
    connect(m_group, &ui::DataCombo::choiceChanged, this, [this] {
        ui::guarded([this] {
            {
                QSignalBlocker quiet(m_code);
                m_code->clear();
            }
            {
                QSignalBlocker quiet(m_item);
                m_item->clearChoice();
                m_item->setEditText(QString());
            }
            populateItems();
            clearGrid();
        });
    });
    connect(m_company, &ui::DataCombo::choiceChanged, this, [this] {
        ui::guarded([this] {
            {
                QSignalBlocker quiet(m_item);
                m_item->clearChoice();
                m_item->setEditText(QString());
            }
            populateItems();
            clearGrid();
        });
    });
    // Rows listed for another item must not stay on screen, or Update would write them.
    connect(m_picker, &ItemPicker::itemChanged, this, [this] { clearGrid(); });
    connect(m_picker, &ItemPicker::codeLookedUp, this, [this] { codeEntered(); });
    connect(m_show, &QPushButton::clicked, this, [this] { ui::guarded([this] { showItemRates(); }); });
    connect(m_update, &QPushButton::clicked, this, [this] { updateItemRates(); });
    // The button is off while the report is prepared, so a second click cannot start another one.
    // guarded returns after a failure as well, so the button comes back on.
    connect(m_print, &QPushButton::clicked, this, [this] {
        m_print->setEnabled(false);
        ui::guarded([this] { printItemRates(); });
        m_print->setEnabled(true);
    });
    connect(m_close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, m_close);
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    // Enter in the code field does the same as a finished lookup, so codeEntered() decides where
    // the focus goes.
    enter->setHandler(m_code, [this] {
        codeEntered();
        return true;
    });
}

void frm_ProductRatesInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::activateFromFirstShow(this, m_shown, [this] { activate(); });
}

// Does the one-time setup on the first successful activation and puts the focus on the code field
// on later ones too. m_activated is set only after initForm() has finished, so a failed query is
// tried again at the next activation.
void frm_ProductRatesInfo::activate()
{
    if (!m_activated) {
        bool keep = true;
        ui::guarded([&] {
            keep = itemToolCanStart(m_connection,
                                    QStringLiteral("No Items is  Defined. Please First Make At least One Item."));
            if (keep) {
                initForm();
                m_activated = true;
            }
        });
        // The close is posted to the event loop so that it happens after this activation has
        // returned.
        if (!keep) {
            QTimer::singleShot(0, this, [this] { ui::closeScreen(this); });
            return;
        }
    }
    if (m_code->isEnabled())
        m_code->setFocus(Qt::OtherFocusReason);
}

void frm_ProductRatesInfo::initForm()
{
    fill(m_group,
         m_connection.query(QStringLiteral("SELECT GroupID, GroupName FROM Groups WHERE Discontinue = 0 AND Type = 1"
                                           " ORDER BY GroupName")),
         QStringLiteral("GroupName"), QStringLiteral("GroupID"));
    fill(m_company,
         m_connection.query(
             QStringLiteral("SELECT CompanyID, CompanyName FROM Company WHERE Discontinue = 0 ORDER BY CompanyName")),
         QStringLiteral("CompanyName"), QStringLiteral("CompanyID"));
    // Comes after the two fills because it reads the choices of the group and company choosers.
    populateItems();
    m_status->setText(QStringLiteral("Items Purchase Sales Rates Updation Information..."));
}

// Reloads the item chooser for the chosen group and company. The fixed first condition lets each
// further one simply start with AND, and the values must be added in the order of their question
// marks: group 3 with company 7 gives GroupID = ? AND CompanyID = ? with the values 3, 7.
void frm_ProductRatesInfo::populateItems()
{
    QString sql = QStringLiteral("SELECT ItemID, ItemName FROM Items WHERE Discontinue = 0");
    QVariantList params;
    if (const auto group = chosen(m_group)) {
        sql += QStringLiteral(" AND GroupID = ?");
        params << *group;
    }
    if (const auto company = chosen(m_company)) {
        sql += QStringLiteral(" AND CompanyID = ?");
        params << *company;
    }
    fill(m_item, m_connection.query(sql + QStringLiteral(" ORDER BY ItemName, ItemID"), params),
         QStringLiteral("ItemName"), QStringLiteral("ItemID"));
}

// Hides the editor first, since its cell is about to go. One row remains, the heading, and
// m_listedEmpty is emptied in the same step so that its entries never describe rows that are gone.
void frm_ProductRatesInfo::clearGrid()
{
    m_editor->hide();
    m_grid->setRows(1);
    m_listedEmpty.clear();
}

// Collects the choices as they stand now. The percentage is left out and passed separately to
// listItemRates, so the printed report does not get it.
RateFilter frm_ProductRatesInfo::filter() const
{
    RateFilter f;
    f.groupId = chosen(m_group);
    f.companyId = chosen(m_company);
    f.itemId = chosen(m_item);
    f.orderByName = m_orderBy->isChecked();
    return f;
}

// Called after a code lookup and on Enter. A known item is listed at once; otherwise the user is
// sent on to choose one by name.
void frm_ProductRatesInfo::codeEntered()
{
    if (m_picker->hasItem()) {
        ui::guarded([this] { showItemRates(); });
    } else if (m_item->isEnabled()) {
        m_item->setFocus(Qt::TabFocusReason);
    }
}

void frm_ProductRatesInfo::showItemRates()
{
    m_grid->setVisible(true);
    const double percent = ui::leadingNumber(m_percent->text());
    // Emptied before the query, so if that throws, the grid and m_listedEmpty are both empty and
    // still agree.
    clearGrid();
    const std::vector<RateRow> rows = listItemRates(m_connection, filter(), percent);
    int number = 0;
    for (const RateRow& row : rows) {
        // The cells follow the order of Col. Stock is a fixed "0" here, not a figure read from the
        // database.
        m_grid->addRow({QString::number(row.itemId), QString::number(++number), rateText(row.code), row.name,
                        rateText(row.purchaseRate), rateText(row.listedSaleRate), QStringLiteral("0"),
                        rateText(row.inUnit), rateText(row.loosePurchaseRate), rateText(row.looseSaleRate)});
        // Remembers which rates were null in the database, because rateWriteOf needs to know that
        // besides the cell's text. Exactly one entry is added per grid row.
        m_listedEmpty.emplace_back(row.purchaseRate.isNull(), row.listedSaleRate.isNull());
    }
    if (!rows.empty()) {
        // Scrolls a long list to its end: 30 items make 31 rows with the heading, so row 9 goes to
        // the top and rows 9 to 30, the last 22, follow from there.
        if (m_grid->rows() > 23)
            m_grid->setTopRow(m_grid->rows() - 22);
        m_status->setText(QStringLiteral("Total Records Found....") + QString::number(rows.size()));
    }
    if (m_company->isEnabled())
        m_company->setFocus(Qt::OtherFocusReason);
}

// Saves every listed row, edited or not, so rates changed by the percentage are written as well.
// All rows are checked before the question is asked, and updateRates gets them in one call.
void frm_ProductRatesInfo::updateItemRates()
{
    // A rate still being typed is part of what the user asked to save.
    if (!m_editor->commit())
        return;
    // A row count of 1 is just the heading.
    if (m_grid->rows() <= 1) {
        ui::messages().info(QStringLiteral("Sorry, No Data Found to update..."), QString());
        if (m_code->isEnabled())
            m_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool allowed = false;
    if (!ui::guarded([&] {
            allowed = settings::checkRight(m_connection, QString::fromLatin1(kMenuKey), settings::RightsAction::Edit);
        }) ||
        !allowed)
        return;
    std::vector<RateWrite> writes;
    for (int row = 1; row < m_grid->rows(); ++row) {
        // Grid rows count from 1 below the heading while m_listedEmpty counts from 0, so row 1
        // uses entry 0.
        const auto [purchaseEmpty, saleEmpty] = m_listedEmpty.at(std::size_t(row - 1));
        writes.push_back(rateWriteOf(m_grid->textMatrix(row, ColId).toLongLong(), m_grid->textMatrix(row, ColCode),
                                     m_grid->textMatrix(row, ColName), m_grid->textMatrix(row, ColPRate), purchaseEmpty,
                                     m_grid->textMatrix(row, ColSRate), saleEmpty, m_grid->textMatrix(row, ColInUnit)));
        // Refused before the question: nothing is written.
        if (const auto refusal = rateWriteRefusal(writes.back())) {
            ui::messages().critical(*refusal + QStringLiteral("\nNothing has been written."), QString());
            m_grid->setFocus(Qt::OtherFocusReason);
            // setCurrentCell counts without the heading, unlike textMatrix: a refused row 3 is
            // index 2 here. The user lands on the sale rate, the cell that can be corrected.
            m_grid->setCurrentCell(row - 1, ColSRate);
            return;
        }
    }
    if (!ui::messages().question(QStringLiteral("Are you sure you want to update selected Items Rates information...\n") +
                                     QStringLiteral("%1 Item(s) will be written.").arg(writes.size()),
                                 QString(), ui::DefaultButton::Yes)) {
        if (m_code->isEnabled())
            m_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Keeps its minus one when updateRates throws, which tells a failure from a count of zero.
    int written = -1;
    // Committed before anything is said; a failure keeps the grid as it is.
    ui::guarded([&] { written = updateRates(m_connection, writes); });
    if (written < 0)
        return;
    ui::messages().info(QStringLiteral("Items Infomration has been successfully updated....\n") +
                            QStringLiteral("%1 Item(s) Updated.").arg(written),
                        QString());
    // Lists the rows again to show what is now stored. This has its own guarded block because the
    // rates are already saved, and a failure here must not look like a failed save.
    ui::guarded([this] {
        {
            // Setting the text would otherwise signal a change and could start another code
            // lookup.
            QSignalBlocker quiet(m_code);
            m_code->setText(m_picker->hasItem() ? catalogue::itemCodeOf(m_connection, m_picker->itemId()) : QString());
        }
        // Must be emptied before the list is read again, or the raise would be applied on top of
        // itself: 100 raised by 10 percent is saved as 110 and would then be listed as 121.
        m_percent->clear();
        showItemRates();
    });
}

void frm_ProductRatesInfo::printItemRates()
{
    if (!settings::checkRight(m_connection, QString::fromLatin1(kMenuKey), settings::RightsAction::Print))
        return;
    const settings::AppSettings& s = settings::appSettings();
    // Text in a chooser counts only when it is a real choice, so a half-typed name does not reach
    // the caption.
    const QString caption = rateReportCaption(m_company->hasChoice() ? m_company->currentText() : QString(),
                                              m_item->hasChoice() ? m_item->currentText() : QString(), s.gWorkDate);
    const db::RecordSet rows = rateReportRows(m_connection, filter());
    // Checked before a report is created, so an empty result ends with a message and no viewer
    // opens.
    if (rows.isEmpty()) {
        ui::messages().info(QStringLiteral("No Data Found To Preview Report...."), QStringLiteral("Preview Report"));
        return;
    }
    auto report = reportlib::gReports().rpt_ItemList();
    report->setDataSource(rows);
    report->discardSavedData();
    report->setReportTitle(QStringLiteral("Item Purchase Sale Rate Updation Report"));
    report->setParameter(1, s.gCompanyName);
    report->setParameter(2, caption);
    report->setParameter(3, s.gLetterHeadFooter);
    // The report is handed over to the viewer here and must not be used afterwards.
    report::showInViewer(std::move(report), 120);
}

// Runs on F1 in the grid. It looks only among the rows already listed and does not change the
// filter.
void frm_ProductRatesInfo::findItemInGrid()
{
    const QVariant found = common::searchItemByName(m_connection);
    // Row 0 is the heading, so 0 can stand for nothing found.
    const int row = found.isNull() ? 0 : m_grid->findRow(ColId, QString::number(found.toLongLong()));
    if (row > 0) {
        m_grid->setRow(row);
        // The grid selects single cells, so the whole row has to be marked through the selection
        // model. The old selection is removed first, and the model's index is one less than the
        // grid row.
        m_grid->clearSelection();
        m_grid->selectionModel()->select(m_grid->model()->index(row - 1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_grid->setTopRow(row);
    } else if (m_grid->rows() > 21) {
        // With 30 items listed, 31 rows with the heading, a failed search puts row 11 at the top.
        m_grid->setTopRow(m_grid->rows() - 20);
    }
}

bool frm_ProductRatesInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the receiver.
    // Only a move to Update commits here; the event then goes on to the editor's own handling.
    if (watched == m_editor->editor() && event->type() == QEvent::FocusOut && m_editor->isOpen() &&
        QApplication::focusWidget() == m_update)
        m_editor->commit();
    // Coming into the grid shows the cell a key will change: the sale rate of
    // the first item when no cell was current yet.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_grid->rows() > 1) {
        // Index 0 is the first item, not the heading. A current cell that has lost its selection
        // is selected again, so it is visible which cell the keys act on.
        if (!m_grid->currentIndex().isValid())
            m_grid->setCurrentCell(0, ColSRate);
        else if (!m_grid->selectionModel()->isSelected(m_grid->currentIndex()))
            m_grid->selectionModel()->select(m_grid->currentIndex(), QItemSelectionModel::ClearAndSelect);
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ui::guarded([this] { findItemInGrid(); });
        // Returning true ends the event here, so the grid does not handle F1 as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvex::stock
