/*
 * Lets the user list items with a label count each and prints them as barcode stickers on a chosen
 * sheet style. Choosing an item proposes a count, addEntry moves the entry into the grid, and
 * takeBack moves a row up again for correction. The grid is the list itself, and the total box
 * holds its sum, which is read back when entries are added and when printing starts. printStickers
 * turns the grid rows into entries, drops those whose barcode does not fit, and hands the rest to
 * the report. The lists are loaded on the first show, not in the constructor.
 */
#include "frm_BarCodePrint.h"

#include "ItemPicker.h"
#include "LabelSheets.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/GridRowKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex::stock {

namespace {

const char* const kMenuKey = "mnuItemsBarCode";

// Follows the column order given to listPane and the values passed to addRow. All three have to
// change together, since takeBack and printStickers read the cells by these numbers.
enum Col { ColId = 0, ColCode, ColName, ColCount };

// Builds the code and count boxes alike: nine characters at most, and selected on focus so that
// typing replaces the old value. They differ in the number filter.
QLineEdit* centredBox(QWidget* parent, const char* name, ui::NumberFilter filter)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(9);
    box->setAlignment(Qt::AlignCenter);
    ui::selectAllOnFocus(box);
    ui::installNumberFilter(box, filter);
    return box;
}

void showNoData()
{
    ui::messages().info(QStringLiteral("No Data Found To Preview Report...."), QStringLiteral("Preview Report"));
}

} // namespace

frm_BarCodePrint::frm_BarCodePrint(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_BarCodePrint"));
    setWindowTitle(QStringLiteral(" Bar Code Stickers Printing"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    QLabel* heading = ui::screenHeading(this, QStringLiteral("Bar Code Stickers Printing"));

    m_group = new ui::DataCombo(this);
    m_group->setObjectName(QStringLiteral("dbc_Group"));
    m_group->emptyWhenLeftUnchosen();
    m_code = centredBox(this, "txt_Code", ui::NumberFilter::Strict);
    m_item = new ui::DataCombo(this);
    m_item->setObjectName(QStringLiteral("dbc_Item"));
    ItemPickerOptions options;
    options.itemType = QStringLiteral("1");
    // Reads the group at the time of the lookup, not at construction, so a code is searched within
    // the group chosen then. Without a choice the filter stays at its defaults.
    options.lookupFilter = [this] {
        common::ItemFilter filter;
        if (m_group->hasChoice())
            filter.groupIds << m_group->boundValue().toLongLong();
        return filter;
    };
    m_picker = new ItemPicker(connection, m_code, m_item, options);
    m_count = centredBox(this, "txt_QtyUsed", ui::NumberFilter::PointTolerant);
    m_add = ui::namedButton(this, QStringLiteral("cmd_AddEntry"), QStringLiteral("&Add "));
    m_clear = ui::namedButton(this, QStringLiteral("cmd_ClearEntry"), QStringLiteral("Clea&r "));
    const ui::ListPane list =
        ui::listPane(this,
                     {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 1050, 4, QStringLiteral("Item Name"), 6050, 1,
                      QStringLiteral("No.Of.Labels"), 1850, 4},
                     1.5);
    m_grid = list.grid;
    m_grid->setWordWrap(true);
    // Space on a list row takes it back, as a click does.
    ui::GridRowActions rowActions;
    rowActions.takeBack = [this](int row) { takeBack(row); };
    rowActions.rowNoun = QStringLiteral("row");
    rowActions.takeBackKey = Qt::Key_Space;
    auto* rowKeys = new ui::GridRowKeys(m_grid, std::move(rowActions), this);
    rowKeys->setEnabled(true);
    m_sheet = new QComboBox(this);
    m_sheet->setObjectName(QStringLiteral("Cbo_Sheet"));
    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("txt_Total"));
    m_total->setAlignment(Qt::AlignCenter);
    // The user cannot type here. calcTotals fills the box, and addEntry and printStickers read the
    // sum from its text.
    m_total->setEnabled(false);
    m_print = ui::namedButton(this, QStringLiteral("cmd_Print"), QStringLiteral("&Print"));
    m_autoPrint = new QCheckBox(QStringLiteral("Auto Print"), this);
    m_autoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    m_company = new QCheckBox(QStringLiteral("Include Company Name in BarCode"), this);
    m_company->setObjectName(QStringLiteral("Chk_Company"));
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("stb_Message"));
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(QStringLiteral("stb_Message_Panel1"));
    statusBar->addWidget(m_status, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Group Name"), this));
    top->addWidget(m_group, 1);
    top->addWidget(m_company);
    top->addWidget(new QLabel(QStringLiteral("Sheet Style"), this));
    top->addWidget(m_sheet);
    top->addWidget(new QLabel(QStringLiteral("Total Labels"), this));
    top->addWidget(m_total);
    top->addWidget(m_autoPrint);
    top->addWidget(m_print);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Code"), this));
    entry->addWidget(m_code);
    entry->addWidget(new QLabel(QStringLiteral("Item Name :"), this));
    entry->addWidget(m_item, 1);
    entry->addWidget(new QLabel(QStringLiteral("No.of Labels"), this));
    entry->addWidget(m_count);
    entry->addWidget(m_add);
    entry->addWidget(m_clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addLayout(entry);
    layout->addWidget(list.frame, 1);
    layout->addWidget(rowKeys->hint());
    layout->addWidget(statusBar);
    // The order is set by hand because the widgets were not created in the order the user works:
    // from group and sheet to the entry line, then the list and the print controls.
    setTabOrder(m_group, m_sheet);
    setTabOrder(m_sheet, m_code);
    setTabOrder(m_code, m_item);
    setTabOrder(m_item, m_count);
    setTabOrder(m_count, m_add);
    setTabOrder(m_add, m_clear);
    setTabOrder(m_clear, m_grid);
    setTabOrder(m_grid, m_print);
    setTabOrder(m_print, m_autoPrint);
    setTabOrder(m_autoPrint, m_company);
    resize(ui::twipsToPixels(13500), ui::twipsToPixels(8000));
    // No Close button: Esc and Ctrl+F4 leave the screen.
    ui::escapeCloses(this);

    connect(m_group, &ui::DataCombo::choiceChanged, this, [this] {
        ui::guarded([this] {
            {
                // The entry belongs to the former group, so it is emptied. The blockers keep code
                // and item from reporting this as a user's change, and they end with the block,
                // before the new item list is loaded.
                QSignalBlocker quietCode(m_code);
                QSignalBlocker quietItem(m_item);
                m_code->clear();
                m_item->clearChoice();
                m_item->setEditText(QString());
                m_count->clear();
            }
            populateItems();
        });
    });
    connect(m_picker, &ItemPicker::itemChanged, this, [this] { ui::guarded([this] { itemChanged(); }); });
    connect(m_add, &QPushButton::clicked, this, [this] { ui::guarded([this] { addEntry(); }); });
    connect(m_clear, &QPushButton::clicked, this, [this] { clearEntry(); });
    // Qt counts the clicked row from 0 without the heading, while takeBack counts the heading as
    // row 0, hence the added 1.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { takeBack(row + 1); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        // Both controls stay off while the run lasts, so a second click during a message or a slow
        // print cannot start another run.
        m_print->setEnabled(false);
        m_autoPrint->setEnabled(false);
        ui::guarded([this] { printStickers(); });
        m_print->setEnabled(true);
        m_autoPrint->setEnabled(true);
    });
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    // Enter in the count box does the work of the Add button. addEntry places the focus itself on
    // each of its paths: on the field at fault, or on the code box after a success.
    enter->setHandler(m_count, [this] {
        ui::guarded([this] { addEntry(); });
        return true;
    });
}

void frm_BarCodePrint::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again. Loading once keeps the listed
    // entries and the chosen sheet style when the screen reappears.
    if (m_shown)
        return;
    m_shown = true;
    ui::centerForm(this);
    // Coming back to this screen's subwindow puts the focus on the code box, as the first show
    // does.
    ui::onSubWindowActivation(this, [this] { m_code->setFocus(Qt::OtherFocusReason); }, ui::ActivationCall::AtOnce);
    ui::guarded([this] { initForm(); });
    m_code->setFocus(Qt::OtherFocusReason);
}

void frm_BarCodePrint::initForm()
{
    m_status->setText(QStringLiteral("Bar Code Stickers Printing Utility..."));
    {
        // Filling the box would otherwise signal index changes for the half-built list.
        QSignalBlocker quiet(m_sheet);
        m_sheet->clear();
        for (const SheetStyle& style : sheetStyles())
            m_sheet->addItem(style.text);
        // Index 1 is the second entry of sheetStyles, so the screen starts with "56".
        m_sheet->setCurrentIndex(1);
    }
    const db::RecordSet groups = m_connection.query(
        QStringLiteral("SELECT GroupID, GroupName FROM Groups WHERE Discontinue = 0 ORDER BY GroupName"));
    // Quiet, so that filling the groups does not run the choiceChanged handler; populateItems is
    // called once below instead.
    QSignalBlocker quiet(m_group);
    if (groups.isEmpty()) {
        m_group->clearRows();
        m_group->setEditText(QString());
    } else {
        m_group->setRowSource(groups, QStringLiteral("GroupName"), QStringLiteral("GroupID"));
    }
    populateItems();
}

// Offers the items that are not discontinued, limited to the chosen group if there is one. The id
// in the sort order gives items of equal name a fixed sequence.
void frm_BarCodePrint::populateItems()
{
    QString sql = QStringLiteral("SELECT ItemID, ItemName FROM vw_Items WHERE Discontinue = 0");
    QVariantList params;
    if (m_group->hasChoice()) {
        sql += QStringLiteral(" AND GroupID = ?");
        params << m_group->boundValue().toLongLong();
    }
    const db::RecordSet items = m_connection.query(sql + QStringLiteral(" ORDER BY ItemName, ItemID"), params);
    // The reload is not a choice by the user, so it must not be signalled as one.
    QSignalBlocker quiet(m_item);
    if (items.isEmpty()) {
        m_item->clearRows();
        m_item->setEditText(QString());
    } else {
        m_item->setRowSource(items, QStringLiteral("ItemName"), QStringLiteral("ItemID"));
    }
}

void frm_BarCodePrint::itemChanged()
{
    // Only items of an item group (type 1) have a code and a count here.
    if (m_picker->hasItem() && !m_code->text().trimmed().isEmpty()) {
        // The proposal is the stock in whole units, and the user can overwrite it. With no stock
        // the value is empty and the box is left blank.
        const QVariant count =
            proposedLabelCount(m_connection, settings::appSettings().gSessionID, m_picker->itemId());
        m_count->setText(count.toString());
        return;
    }
    // Reached when there is no item or no code. The side the user is working on is kept and the
    // other emptied: while the code box has the focus the item goes, otherwise a chosen item stays
    // and the code goes. The blockers stop that clearing from being signalled as a further change.
    m_count->clear();
    if (m_code->hasFocus()) {
        QSignalBlocker quiet(m_item);
        m_item->clearChoice();
        m_item->setEditText(QString());
    } else if (m_picker->hasItem()) {
        QSignalBlocker quiet(m_code);
        m_code->clear();
    }
}

// Empties the entry line without signalling it as a change of item, then returns to the code box
// for the next entry. addEntry ends here after a success.
void frm_BarCodePrint::clearEntry()
{
    {
        QSignalBlocker quietCode(m_code);
        QSignalBlocker quietItem(m_item);
        m_code->clear();
        m_item->clearChoice();
        m_item->setEditText(QString());
    }
    m_count->clear();
    m_code->setFocus(Qt::OtherFocusReason);
}

// The style's text doubles as its limit, so "65" gives 65.
double frm_BarCodePrint::sheetNumber() const
{
    return ui::leadingNumber(m_sheet->currentText());
}

// Shared by addEntry and printStickers, so the limit is worded alike in both places.
void frm_BarCodePrint::refuseOverSheet()
{
    ui::messages().info(QStringLiteral("You can Add only ") + m_sheet->currentText() +
                            QStringLiteral(" No. Of Stickers for this Sheet Style..."),
                        QString());
    m_count->setFocus(Qt::OtherFocusReason);
}

// Checks the entry in a fixed order: item, count, room on the sheet, duplicate. The first failure
// shows its message, moves the focus to the field concerned and leaves both entry and list
// unchanged.
void frm_BarCodePrint::addEntry()
{
    if (!m_picker->hasItem()) {
        ui::messages().info(QStringLiteral("Item Name is Missing"), QString());
        m_item->setFocus(Qt::OtherFocusReason);
        return;
    }
    const double count = ui::leadingNumber(m_count->text());
    if (count <= 0) {
        ui::messages().info(QStringLiteral("Item No. Of Sticker Printing Quantity is Missing"), QString());
        m_count->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A sheet filled exactly is accepted: with style "56" and 50 labels listed, 6 more pass and 7
    // are refused.
    if (sheetNumber() < ui::leadingNumber(m_total->text()) + count) {
        refuseOverSheet();
        return;
    }
    // Row 0 is the heading, so a match in the list has a number above 0. One row per item means a
    // higher count is entered by taking the row back first.
    if (m_grid->findRow(ColId, m_item->boundText()) > 0) {
        ui::messages().info(QStringLiteral("This Product has Been Already Entered..."), QString());
        m_item->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_grid->addRow({m_item->boundText(), m_code->text(), m_item->currentText(), ui::plainNumber(count)});
    // The total has to follow at once, because the next addEntry measures the remaining room by
    // it.
    calcTotals();
    clearEntry();
}

// Moves a list row back into the entry line and removes it from the grid. It refuses while the
// entry line holds anything, since that text would be overwritten and lost.
void frm_BarCodePrint::takeBack(int row)
{
    if (!m_code->text().isEmpty() || !m_item->currentText().isEmpty() || !m_count->text().isEmpty()) {
        ui::messages().info(QStringLiteral("First Clear the above entry...."), QString());
        return;
    }
    // Row 0 is the heading and cannot be taken back. A number outside the list moves nothing, and
    // the total is just computed again.
    if (row >= 1 && row < m_grid->rows()) {
        const QString id = m_grid->textMatrix(row, ColId);
        const QString code = ui::plainNumber(ui::leadingNumber(m_grid->textMatrix(row, ColCode)));
        const QString count = ui::plainNumber(ui::leadingNumber(m_grid->textMatrix(row, ColCount)));
        {
            QSignalBlocker quietCode(m_code);
            QSignalBlocker quietItem(m_item);
            m_code->setText(code);
            m_item->setBoundValue(id.toLongLong());
        }
        // Set after code and item, so the count from the list is what stands in the box and not a
        // proposal from the stock.
        m_count->setText(count);
        // removeRow counts from 0 without the heading, so list row 1 is removed as 0.
        m_grid->removeRow(row - 1);
    }
    calcTotals();
    m_code->setFocus(Qt::OtherFocusReason);
}

// Rounds to two places after each addition, so binary remainders do not build up: 0.1 and 0.2 give
// 0.3 and not 0.30000000000000004. That matters because the sum is compared with the sheet's
// limit.
void frm_BarCodePrint::calcTotals()
{
    double total = 0;
    for (int row = 1; row < m_grid->rows(); ++row)
        total = ui::roundHalfEven(total + ui::leadingNumber(m_grid->textMatrix(row, ColCount)), 2);
    m_total->setText(ui::plainNumber(total));
}

// Checks the right, the limit and the list before any item data is read, then filters the entries
// and builds the report. Each early return leaves the grid as it was, and so does a finished
// print.
void frm_BarCodePrint::printStickers()
{
    if (!settings::checkRight(m_connection, QString::fromLatin1(kMenuKey), settings::RightsAction::Print))
        return;
    // Tested again because the style can change after the entries were added: 60 labels listed
    // under "65" no longer fit once "56" is chosen.
    if (sheetNumber() < ui::leadingNumber(m_total->text())) {
        refuseOverSheet();
        return;
    }
    // The row count includes the heading, so 1 means an empty list.
    if (m_grid->rows() <= 1) {
        showNoData();
        return;
    }
    const SheetStyle* sheet = sheetStyle(m_sheet->currentText());
    if (!sheet)
        return;
    std::vector<LabelEntry> entries;
    for (int row = 1; row < m_grid->rows(); ++row)
        entries.push_back({m_grid->textMatrix(row, ColId).toLongLong(),
                           ui::leadingNumber(m_grid->textMatrix(row, ColCount))});
    // Bars too long for the label would not scan: said before printing, and
    // the other labels are printed.
    const std::vector<UnprintableLabel> refused = unprintableLabels(m_connection, entries, *sheet);
    if (!refused.empty()) {
        ui::messages().warning(unprintableLabelsText(refused, *sheet), QString());
        // Removes the refused items from the local entries alone. Their rows stay in the grid,
        // where the user can still see them or choose another style.
        std::erase_if(entries, [&](const LabelEntry& entry) {
            return std::any_of(refused.begin(), refused.end(),
                               [&](const UnprintableLabel& label) { return label.itemId == entry.itemId; });
        });
        // The warning has already named what is left out, so no second message follows.
        if (entries.empty())
            return;
    }
    const settings::AppSettings& s = settings::appSettings();
    const db::RecordSet rows =
        labelRows(m_connection, entries, *sheet, {s.gBarCode, s.gCompanyName, m_company->isChecked()});
    // Can happen with a filled list: addEntry accepts a count of 0.4, but it rounds to no label.
    if (rows.isEmpty()) {
        showNoData();
        return;
    }
    std::unique_ptr<report::Report> report = reportlib::gReports().make(sheet->design);
    report->setReportTitle(QStringLiteral("Product Barcode Report"));
    report->setDataSource(rows);
    report->discardSavedData();
    // Parameters are set by number, and the design decides what number 1 means. A design with the
    // style number takes the position in the list, counted from 1, so "33" passes 1 and the
    // company name moves to number 2.
    if (sheet->styleNumberParameter) {
        report->setParameter(1, double(m_sheet->currentIndex() + 1));
        report->setParameter(2, s.gCompanyName);
    } else {
        report->setParameter(1, s.gCompanyName);
    }
    // Printing directly uses the report here, and it is destroyed when the method ends. The viewer
    // is given ownership instead, so the report must not be touched after that call.
    if (m_autoPrint->isChecked())
        report->printOut();
    else
        report::showInViewer(std::move(report), report::previewZoomForScreen(120));
}

} // namespace orvex::stock
