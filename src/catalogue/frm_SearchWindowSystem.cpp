/*
 * Lets a user narrow a list of items and pick one, then passes the item and its group to a handler
 * given at construction. Group, company and rack choices shape the SQL for both the item list and
 * the grid. A typed code is first turned into a choice in the item combo, and the grid query reads
 * that choice, not the code text. The constructor only builds and connects the parts; the first
 * queries run from the show event. Where code changes a combo itself, signals are mostly blocked
 * so that the change handlers do not run in turn.
 */
#include "frm_SearchWindowSystem.h"

#include "ItemQueries.h"

#include "platform/db/Connection.h"
#include "platform/ui/CallerLink.h"
#include "platform/ui/CaptionNames.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenParts.h"
#include "platform/db/TextOrder.h"
#include "common/LookupLists.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::catalogue {

namespace {

const QString kCaption = QStringLiteral("Search Window - Items Informations");

ui::DataCombo* chooser(QWidget* parent, const char* name)
{
    auto* c = new ui::DataCombo(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->emptyWhenLeftUnchosen();
    return c;
}

// The chosen row's key as a list for the lookup filters; empty when none.
QList<qint64> chosenKeys(const ui::DataCombo* c)
{
    if (!c->hasChoice())
        return {};
    return {c->boundValue().toLongLong()};
}

} // namespace

// The connection is kept as a reference, so it must outlive the window.
frm_SearchWindowSystem::frm_SearchWindowSystem(db::Connection& connection, QWidget* callingObject, PickHandler onPick)
    : QWidget(nullptr), m_connection(connection), m_caller(nullptr), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("frm_SearchWindowSystem"));
    // Closing also schedules the deletion of the object, so the window must be created with new,
    // and code that runs after a close should rely on local copies rather than members.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    // Its close box, a log off or a restore may take the caller away while
    // the window is open: the window goes with it.
    m_caller = new ui::CallerLink(this, callingObject);

    auto* heading = new QLabel(kCaption, this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_group = chooser(this, "dbc_Group");
    m_company = chooser(this, "dbc_Company");
    m_rack = chooser(this, "dbc_Rack");
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("txt_ItemCode"));
    m_item = chooser(this, "dbc_Item");
    m_item->setLookupEnabled(true);
    m_show = ui::namedButton(this, "cmd_Show", QStringLiteral("Sho&w"));
    m_clear = ui::namedButton(this, "cmd_Clear", QStringLiteral("C&lear"));
    m_cancel = ui::namedButton(this, "Cmd_Cancel", QStringLiteral("&Cancel"));

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Group "), this), 0, 0);
    filters->addWidget(m_group, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Company "), this), 0, 2);
    filters->addWidget(m_company, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("Rack "), this), 0, 4);
    filters->addWidget(m_rack, 0, 5);
    filters->addWidget(new QLabel(QStringLiteral("Item Code  Item Name "), this), 1, 0);
    filters->addWidget(m_code, 1, 1);
    filters->addWidget(m_item, 1, 2, 1, 4);
    // One caption for two boxes: a screen reader names each by its part.
    ui::nameBox(m_code, QStringLiteral("Item Code"));
    ui::nameBox(m_item, QStringLiteral("Item Name"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_show);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_cancel);

    m_grid = new ui::FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // Each column takes three values: title, width and alignment. The ID, GID, CID and RID columns
    // have width 0, so they carry keys without showing them. The order must match the SELECT in
    // fillItemGrid, and chooseItem reads columns 0 (item) and 3 (group) by position.
    ui::setGridHeader(*m_grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 1000, 4,
                                QStringLiteral("Item Name"), 5000, 1, QStringLiteral("GID"), 0, 1,
                                QStringLiteral("Group"), 2200, 1, QStringLiteral("CID"), 0, 1,
                                QStringLiteral("Company"), 2200, 1, QStringLiteral("RID"), 0, 1,
                                QStringLiteral("Rack"), 2000, 1, QStringLiteral("Unit"), 1200, 4});
    m_grid->setWordWrap(true);
    // Row 0 is the header, so one row means an empty grid.
    m_grid->setRows(1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_statusBar);

    // A new group, company or rack makes the earlier item choice stale, so the code and the item
    // rows go before the list is read again. Clearing the code box from here does not emit
    // textEdited, so codeTyped does not run.
    for (ui::DataCombo* filter : {m_group, m_company, m_rack}) {
        connect(filter, &ui::DataCombo::choiceChanged, this, [this] {
            m_code->clear();
            m_item->clearRows();
            ui::guarded([this] { refillItemList(); });
        });
    }
    // The focus test tells a user emptying the item combo from a change made elsewhere. Without
    // it, a choice dropped while the user types in the code box could wipe the text being typed.
    connect(m_item, &ui::DataCombo::choiceChanged, this, [this] {
        if (m_item->hasFocus() && !m_item->hasChoice())
            m_code->clear();
    });
    connect(m_item, &ui::DataCombo::lookupRequested, this, [this] {
        ui::guarded([this] {
            // The lookup gets the same three choices that narrow the item list, each as a list of
            // one key or an empty list.
            common::ItemFilter filter;
            filter.groupIds = chosenKeys(m_group);
            filter.companyIds = chosenKeys(m_company);
            filter.rackIds = chosenKeys(m_rack);
            m_item->setBoundValue(common::searchItemByName(m_connection, filter));
        });
    });
    // textEdited fires for the user's typing only, not for setText or clear, so the code can be
    // changed from the program without a database search.
    connect(m_code, &QLineEdit::textEdited, this, [this] { ui::guarded([this] { codeTyped(); }); });
    // F1 opens the code search only from a box that is empty or holds just blanks; with a code
    // already typed it does nothing.
    ui::onKey(m_code, Qt::Key_F1, [this] {
        if (!m_code->text().trimmed().isEmpty())
            return;
        ui::guarded([this] {
            const QVariant code = common::searchItemByCode(m_connection);
            m_code->setText(code.isNull() ? QString() : code.toString());
            // setText does not emit textEdited, so the item choice has to be brought in line with
            // the new code by hand.
            codeTyped();
            if (m_show->isEnabled())
                m_show->setFocus(Qt::OtherFocusReason);
        });
    });
    connect(m_show, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { fillItemGrid(); });
        // Moving the focus here also ends Show's turn as the default button, so the next Enter
        // picks a row instead of running the query again.
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_clear, &QPushButton::clicked, this, &frm_SearchWindowSystem::clearAll);
    connect(m_cancel, &QPushButton::clicked, this, &frm_SearchWindowSystem::closeWindow);
    // The click signal counts item rows from 0, while chooseItem counts the header as row 0: a
    // click on the first item arrives as 0 and is passed on as 1. The key handlers below pass
    // m_grid->row() unchanged because it already counts the header.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { chooseItem(row + 1); });

    ui::escapeCloses(this, m_cancel);
    m_enter = ui::EnterMovesFocus::install(this);
    ui::defaultUntilFocused(m_enter, m_show, m_grid);
    // Enter in the code box goes straight to Show when the code has found an item; otherwise it
    // goes to the item name, so the user can search that way.
    m_enter->setHandler(m_code, [this] {
        if (m_item->hasChoice())
            m_show->setFocus(Qt::OtherFocusReason);
        else
            m_item->setFocus(Qt::OtherFocusReason);
        return true;
    });
    m_enter->setHandler(m_grid, [this] {
        chooseItem(m_grid->row());
        return true;
    });
    ui::onKey(m_grid, Qt::Key_Space, [this] { chooseItem(m_grid->row()); });

    resize(ui::twipsToPixels(15000), ui::twipsToPixels(9000));
}

// Covers a window destroyed without a close event. After an ordinary close, closeEvent has already
// called release, so release has to tolerate a second call.
frm_SearchWindowSystem::~frm_SearchWindowSystem() { m_caller->release(); }

QString frm_SearchWindowSystem::statusText() const { return m_status->text(); }

bool frm_SearchWindowSystem::showIsDefault() const { return m_enter->defaultButton() == m_show; }

void frm_SearchWindowSystem::closeWindow() { ui::closeScreen(this); }

void frm_SearchWindowSystem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The combos are filled here and not in the constructor, so a window that is built but not
    // shown reads nothing from the database.
    const auto setUp = [this] {
        ui::centerForm(this);
        ui::guarded([this] { fillCombo(); });
        m_status->setText(QStringLiteral("Ready"));
        return true;
    };
    ui::activateFromFirstShow(this, m_shown, setUp, [this] {
        if (m_code->isEnabled())
            m_code->setFocus(Qt::OtherFocusReason);
    });
}

void frm_SearchWindowSystem::closeEvent(QCloseEvent* event)
{
    // The close is accepted without conditions, so the caller can be let go before the event is
    // answered.
    m_caller->release();
    event->accept();
}

void frm_SearchWindowSystem::fillCombo()
{
    // The name and id passed in must be columns of the SELECT, as they serve both for sorting and
    // as the combo's shown and key columns. The key as second sort column keeps rows with equal
    // names in a fixed order.
    const auto fill = [this](ui::DataCombo* c, const char* sql, const char* name, const char* id) {
        // Without the block, filling a combo could fire choiceChanged and reload the item list for
        // each of the three; one reload at the end is enough.
        const QSignalBlocker block(c);
        const QString shown = QString::fromLatin1(name);
        const QString key = QString::fromLatin1(id);
        c->setRowSource(m_connection.query(QString::fromLatin1(sql) + QStringLiteral(" ORDER BY ")
                                           + db::textOrder(m_connection, shown) + QStringLiteral(", ") + key),
                        shown, key);
    };
    fill(m_group, "SELECT GroupID, GroupName FROM Groups WHERE Discontinue = 0", "GroupName", "GroupID");
    fill(m_company, "SELECT CompanyID, CompanyName FROM Company WHERE Discontinue = 0", "CompanyName", "CompanyID");
    fill(m_rack, "SELECT RackID, RackName FROM Rack WHERE Discontinue = 0", "RackName", "RackID");
    refillItemList();
}

namespace {

// " AND GroupID = ?" and the like for each filter with a choice.
QString filterConditions(const QList<std::pair<const char*, const ui::DataCombo*>>& filters, QVariantList& params)
{
    // The text starts with AND, so the caller's SQL must already have a WHERE. With group 3 and
    // rack 7 chosen and no company, the result is " AND GroupID = ? AND RackID = ?" and params
    // gains 3, then 7. Text and values grow in the same pass, which keeps each value in step with
    // its placeholder.
    QString sql;
    for (const auto& [column, c] : filters) {
        // A combo without a choice adds no condition, so it means any value and not "none".
        if (!c->hasChoice())
            continue;
        sql += QStringLiteral(" AND ") + QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << c->boundValue().toLongLong();
    }
    return sql;
}

} // namespace

void frm_SearchWindowSystem::refillItemList()
{
    QVariantList params;
    // filterConditions fills params while this text is built, so the query can run only after this
    // statement.
    const QString sql = QStringLiteral("SELECT ItemID, ItemName FROM vw_Items WHERE Discontinue = 0") +
                        filterConditions({{"GroupID", m_group}, {"CompanyID", m_company}, {"RackID", m_rack}}, params) +
                        QStringLiteral(" ORDER BY ") + db::textOrder(m_connection, QStringLiteral("ItemName")) +
                        QStringLiteral(", ItemID");
    const QSignalBlocker block(m_item);
    m_item->setRowSource(m_connection.query(sql, params), QStringLiteral("ItemName"), QStringLiteral("ItemID"));
}

void frm_SearchWindowSystem::codeTyped()
{
    // The item choice follows the code silently. If signals got through, the combo's own handler
    // could react to a change that came from the code box.
    const QSignalBlocker block(m_item);
    const QString typed = m_code->text().trimmed();
    if (typed.isEmpty()) {
        m_item->clearChoice();
        return;
    }
    // The code is searched with its outer blanks removed, so " 12 " looks for "12"; the box keeps
    // the text as typed. An id of 0 stands for no match and drops any earlier item choice.
    const qint64 id = findItemID(m_connection, typed, QString(), QString());
    if (id == 0)
        m_item->clearChoice();
    else
        m_item->setBoundValue(id);
}

void frm_SearchWindowSystem::fillItemGrid()
{
    QVariantList params;
    // The test on ItemID gives the added conditions a WHERE to follow. Unlike refillItemList, this
    // query has no Discontinue test. A code that matched no item leaves the item combo without a
    // choice, so the rows are then narrowed by group, company and rack alone.
    QString sql = QStringLiteral("SELECT ItemID, ItemCode, ItemName, GroupID, GroupName, CompanyID, CompanyName,"
                                 " RackID, RackName, InUnit FROM vw_Items WHERE ItemID > 0") +
                  filterConditions({{"GroupID", m_group}, {"CompanyID", m_company}, {"RackID", m_rack},
                                    {"ItemID", m_item}},
                                   params) +
                  QStringLiteral(" ORDER BY ") + db::textOrder(m_connection, QStringLiteral("ItemName")) +
                  QStringLiteral(", ItemID");
    // The query runs before the grid is emptied, so if it throws, the earlier rows and status stay
    // in place.
    const db::RecordSet rows = m_connection.query(sql, params);
    m_grid->setRows(1);
    m_status->setText(QString::number(rows.recordCount()) + QStringLiteral(" Items Found."));
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QVariant value = rows.value(r, c);
            if (value.isNull())
                cells << QString();
            else if (c == 9)
                cells << QString::number(value.toDouble(), 'g', 15);
            else
                cells << value.toString();
        }
        m_grid->addRow(cells);
    }
}

void frm_SearchWindowSystem::clearAll()
{
    m_grid->setRows(1);
    for (ui::DataCombo* c : {m_group, m_company, m_rack}) {
        // Blocked so that clearing three combos does not reload the item list three times.
        const QSignalBlocker block(c);
        c->clearChoice();
    }
    m_code->clear();
    {
        const QSignalBlocker block(m_item);
        m_item->clearChoice();
    }
    // Has to follow the clearing of all three filters, since it reads their choices; run earlier,
    // it would leave the list narrowed.
    ui::guarded([this] { refillItemList(); });
    m_status->setText(QStringLiteral("Ready..."));
}

void frm_SearchWindowSystem::chooseItem(int row)
{
    // Row 0 is the header and an empty grid has no other row, so Enter or Space there picks
    // nothing.
    if (row < 1 || row >= m_grid->rows())
        return;
    bool ok = false;
    const qint64 itemId = m_grid->textMatrix(row, 0).toLongLong(&ok);
    if (!ok)
        return;
    m_selectedId = itemId;
    // An empty group cell gives 0 here, and the pick still goes ahead; only an unreadable item id
    // stops it.
    const qint64 groupId = m_grid->textMatrix(row, 3).toLongLong();
    // The caller's state and the handler are copied before closing, because closing releases the
    // caller and schedules this object's deletion. After closeWindow only locals are used.
    const bool callerOpen = m_caller->callerIsOpen();
    const PickHandler onPick = m_onPick;
    closeWindow();
    // A window may be given an empty handler; calling an empty std::function would throw.
    if (onPick && callerOpen)
        onPick(itemId, groupId);
}

} // namespace orvex::catalogue
