// The filters that narrow document, item and party reports: lists of
// regions, areas, groups, items, companies, racks, salesmen and categories,
// the party box and list, and the typed boxes.
#include "FilterPanel.h"

#include "FilterLists.h"
#include "ListFill.h"

#include "catalogue/ItemQueries.h"
#include "common/LookupLists.h"
#include "platform/ui/CaptionNames.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QComboBox>
#include <QLineEdit>

namespace orvex::reports {

namespace {

// Both a missing list and a list whose text chooses nothing give an empty text, so half-typed
// words don't pass for a choice.
QString keyText(const ui::DataCombo* list) { return list && list->hasChoice() ? list->currentText() : QString(); }

// The list may be null: readCatalogueFilters passes every list member, and only those the screen's
// entries name are built.
FilterValues::Choice choice(const ui::DataCombo* list)
{
    return {chosenKey(list), keyText(list)};
}

// The text goes out as typed, untrimmed. A box the screen lacks reads the same as an empty one.
QString boxText(const QLineEdit* box) { return box ? box->text() : QString(); }

// An entry holds pointers to members of the settings, not account numbers, so the keys are those
// in the settings at the moment of the call. They keep the entry's order, and an entry without
// parents gives an empty list.
QList<qint64> parentKeys(const FilterSpec& entry)
{
    QList<qint64> keys;
    for (ParentSetting parent : entry.parents)
        keys << settings::appSettings().*parent;
    return keys;
}

} // namespace

// The search is copied into the connection and runs long after the caller has returned, so it must
// capture its data by value or through the panel, not by reference to locals.
void FilterPanel::lookUp(ui::DataCombo* list, const std::function<QVariant()>& search)
{
    list->setLookupEnabled(true);
    connect(list, &ui::DataCombo::lookupRequested, this, [list, search] {
        ui::guarded([&] {
            // A lookup closed without a pick changes nothing.
            const QVariant picked = search();
            // A null value and one whose text is empty both count as no pick. Signals are not
            // blocked here, so the list's own change rule stays free to answer the pick.
            if (!picked.isNull() && !picked.toString().isEmpty())
                list->setBoundValue(picked);
        });
    });
}

// Takes the entries that build doesn't handle itself. The entries can come in any order, so the
// handlers look at the other controls' members when they run, not when they are connected: the
// item lookup finds a group list that was built after it.
void FilterPanel::buildCatalogueFilter(const FilterSpec& entry)
{
    // Puts the list at the entry's first placement. Party and StockAccount make their lists by
    // hand because theirs may stand at the second one.
    auto list = [this, &entry](const char* name) {
        auto* c = new ui::DataCombo(m_frame);
        c->setObjectName(QString::fromLatin1(name));
        c->installEventFilter(this);
        place(c, entry.at);
        return c;
    };
    // The placement is a parameter because NumberRange sets its second box at entry.second.
    auto box = [this](const char* name, int maxLength, ui::NumberFilter rule, const Placement& at) {
        // No maximum: as long as a line edit takes.
        QLineEdit* b = ui::namedLineEdit(m_frame, QString::fromLatin1(name), maxLength > 0 ? maxLength : 32767);
        if (rule != ui::NumberFilter::None)
            ui::installNumberFilter(b, rule);
        place(b, at);
        return b;
    };
    // The rule is a pointer to a member function, so one helper can connect each list to its own
    // handler.
    const auto changed = [this](ui::DataCombo* list, void (FilterPanel::*rule)()) {
        connect(list, &ui::DataCombo::choiceChanged, this, [this, rule] { ui::guarded([&] { (this->*rule)(); }); });
    };
    switch (entry.filter) {
    case Filter::Party: {
        // This points into the configuration and is no copy: initialise reads the parents and
        // plainTitles through it later, so the configuration's entries must stay in place as long
        // as the panel lives.
        m_party = &entry;
        // With listOnly no number box is made and m_accountNo stays unset, which
        // accountListChanged, connectEnter and read allow for. The list then takes the first
        // placement.
        if (!entry.listOnly) {
            // With numberRule the box takes numbers of any length; without it, any text of up to
            // 10 characters.
            m_accountNo = box("txt_AccountNo", entry.numberRule ? 0 : 10,
                              entry.numberRule ? ui::NumberFilter::Strict : ui::NumberFilter::None, entry.at);
            ui::selectAllOnFocus(m_accountNo);
            connect(m_accountNo, &QLineEdit::textEdited, this,
                    [this](const QString& text) { ui::guarded([&] { accountBoxEdited(text); }); });
        }
        m_account = new ui::DataCombo(m_frame);
        m_account->setObjectName(QStringLiteral("dbc_AccountTitle"));
        m_account->installEventFilter(this);
        place(m_account, entry.listOnly ? entry.at : entry.second);
        changed(m_account, &FilterPanel::accountListChanged);
        // Copied into the lookup below, which runs after this call is over. The list's own rows
        // don't use this copy: initialise reads the parents from the settings again.
        const QList<qint64> parents = parentKeys(entry);
        lookUp(m_account, [this, parents] { return common::searchAccountByTitle(m_connection, 0, {}, parents); });
        break;
    }
    case Filter::Region:
        m_region = list("dbc_Region");
        changed(m_region, &FilterPanel::regionChanged);
        break;
    case Filter::Area:
        m_area = list("dbc_Area");
        break;
    case Filter::Group:
        m_group = list("dbc_Group");
        changed(m_group, &FilterPanel::itemNarrowingChanged);
        break;
    case Filter::Item:
        m_item = list("dbc_Item");
        // Named also where it stands captionless beside the item code box.
        ui::nameBox(m_item, QStringLiteral("Item"));
        // Kept for the lookup below and for itemNarrowingChanged. When false, the item list stays
        // whole whatever group, company or rack is chosen.
        m_itemFollows = entry.follows;
        changed(m_item, &FilterPanel::itemListChanged);
        lookUp(m_item, [this] {
            common::ItemFilter filter;
            if (m_itemFollows) {
                // Narrows the lookup by the same three choices as the list itself. With group 4
                // chosen and nothing else, groupIds holds 4 and the other two stay empty.
                for (auto [narrowing, ids] : {std::pair{m_group, &filter.groupIds}, std::pair{m_company, &filter.companyIds},
                                              std::pair{m_rack, &filter.rackIds}}) {
                    if (const auto key = chosenKey(narrowing))
                        *ids << *key;
                }
            }
            return common::searchItemByName(m_connection, filter);
        });
        break;
    case Filter::ItemCode:
        // Free text is accepted here; itemCodeEdited passes it through leadingNumber and
        // plainNumber before it looks for the item.
        m_itemCode = box("txt_ItemCode", 0, ui::NumberFilter::None, entry.at);
        ui::selectAllOnFocus(m_itemCode);
        connect(m_itemCode, &QLineEdit::textEdited, this,
                [this](const QString& text) { ui::guarded([&] { itemCodeEdited(text); }); });
        break;
    case Filter::Company:
        m_company = list("dbc_Company");
        changed(m_company, &FilterPanel::itemNarrowingChanged);
        lookUp(m_company, [this] { return common::searchCompany(m_connection); });
        break;
    case Filter::Rack:
        m_rack = list("dbc_Rack");
        changed(m_rack, &FilterPanel::itemNarrowingChanged);
        lookUp(m_rack, [this] { return common::searchRack(m_connection); });
        break;
    case Filter::BookedBy:
        m_bookedBy = list("dbc_BookedBy");
        break;
    case Filter::DeliveredBy:
        m_deliveredBy = list("dbc_DeliveredBy");
        break;
    case Filter::Category:
        m_category = list("dbc_Cat");
        break;
    case Filter::BillNo:
        m_billNo = box("txt_BillNo", 0, ui::NumberFilter::PointTolerant, entry.at);
        break;
    case Filter::NumberRange:
        m_numberFrom = box("txt_From", 10, ui::NumberFilter::PointTolerant, entry.at);
        m_numberTo = box("txt_To", 10, ui::NumberFilter::PointTolerant, entry.second);
        break;
    case Filter::Batch:
        m_batch = box("txt_BatchNo", 20, ui::NumberFilter::None, entry.at);
        // The event filter is what brings F1 in this box to lookUpFromBox.
        m_batch->installEventFilter(this);
        break;
    case Filter::Phone:
        m_phone = box("txt_Phone", 0, ui::NumberFilter::Strict, entry.at);
        break;
    case Filter::Cell:
        m_cell = box("txt_CellNo", 0, ui::NumberFilter::Strict, entry.at);
        break;
    // Uses the same m_accountNo and m_account as the party, group and ledger filters, so a screen
    // can carry only one of these four; a second would overwrite the pointers of the first.
    // m_stockAccount tells the shared handlers which rules apply.
    case Filter::StockAccount: {
        m_stockAccount = true;
        m_accountNo = box("txt_AccountNo", 0, ui::NumberFilter::Strict, entry.at);
        ui::selectAllOnFocus(m_accountNo);
        m_accountNo->installEventFilter(this);
        connect(m_accountNo, &QLineEdit::textEdited, this,
                [this](const QString& text) { ui::guarded([&] { accountBoxEdited(text); }); });
        m_account = new ui::DataCombo(m_frame);
        m_account->setObjectName(QStringLiteral("dbc_Account"));
        // The title beside the number, under the number's caption.
        ui::nameBox(m_account, ui::captionName(entry.at.label));
        m_account->installEventFilter(this);
        place(m_account, entry.second);
        changed(m_account, &FilterPanel::accountListChanged);
        lookUp(m_account, [this] { return common::searchAccountByTitle(m_connection, 0); });
        break;
    }
    case Filter::StockFilter:
        m_stockFilter = new QComboBox(m_frame);
        m_stockFilter->setObjectName(QStringLiteral("Cbo_All"));
        // The order carries the meaning: readCatalogueFilters hands on the index, from 0 for All
        // Stock to 4 for Zero Stock. An entry put in between would change what the later indexes
        // stand for.
        m_stockFilter->addItems({QStringLiteral("All Stock"), QStringLiteral("Available Stock"),
                                 QStringLiteral("Positive Stock"), QStringLiteral("Negative Stock"),
                                 QStringLiteral("Zero Stock")});
        place(m_stockFilter, entry.at);
        break;
    default:
        break;
    }
}

// Returns true once the key has been dealt with, also when the lookup was closed without a pick,
// so that eventFilter stops the key there. False lets it travel on to the control.
bool FilterPanel::lookUpFromBox(QObject* watched)
{
    // F1 in the stock ledger's account box or in the batch box: the lookup
    // writes the pick into the box; one closed without a pick changes nothing.
    if (m_stockAccount && watched == m_accountNo) {
        ui::guarded([this] {
            const QVariant picked = common::searchAccountByNo(m_connection, 0);
            if (!picked.isNull() && !picked.toString().isEmpty()) {
                // setText doesn't send textEdited, so the title list would not follow by itself;
                // the next line calls the handler directly.
                m_accountNo->setText(picked.toString());
                accountBoxEdited(m_accountNo->text());
            }
            // Also reached after a lookup without a pick. A chosen account leads on to the item
            // code box, otherwise the title list is next. On a screen without an item code box the
            // first case gives null and the focus stays.
            QWidget* next = m_account->hasChoice() ? static_cast<QWidget*>(m_itemCode) : m_account;
            if (next && ui::canTakeFocus(next))
                next->setFocus(Qt::TabFocusReason);
        });
        return true;
    }
    if (m_batch && watched == m_batch) {
        ui::guarded([this] {
            // A chosen item limits the batch search to its own id; otherwise the search gets an
            // empty list.
            QList<qint64> items;
            if (const auto item = chosenKey(m_item))
                items << *item;
            const QVariant picked = common::searchBatchStock(m_connection, items);
            if (!picked.isNull() && !picked.toString().isEmpty())
                m_batch->setText(picked.toString());
        });
        return true;
    }
    return false;
}

// Called by initialise and fit to run again: the rows are queried anew each time and the boxes
// emptied. Each pointer is tested because the screen's entries decide which controls exist.
void FilterPanel::initialiseCatalogueFilters()
{
    const settings::AppSettings& s = settings::appSettings();
    if (m_region)
        fill(m_region, regionRows(m_connection), QStringLiteral("RegionName"), QStringLiteral("RegionID"), false);
    if (m_area)
        fill(m_area, areaRows(m_connection, std::nullopt), QStringLiteral("AreaName"), QStringLiteral("AreaID"), false);
    if (m_group)
        fill(m_group, groupRows(m_connection), QStringLiteral("GroupName"), QStringLiteral("GroupID"), false);
    if (m_company)
        fill(m_company, companyRows(m_connection), QStringLiteral("CompanyName"), QStringLiteral("CompanyID"), false);
    if (m_rack)
        fill(m_rack, rackRows(m_connection), QStringLiteral("RackName"), QStringLiteral("RackID"), false);
    // Comes after group, company and rack: should one of their fills set off itemNarrowingChanged,
    // this fill still has the last word and brings the full list. The areas follow the region for
    // the same reason.
    if (m_item)
        fill(m_item, itemRows(m_connection), QStringLiteral("ItemName"), QStringLiteral("ItemID"), false);
    for (ui::DataCombo* salesmen : {m_bookedBy, m_deliveredBy}) {
        if (salesmen)
            fill(salesmen, salesmanRows(m_connection, s.gSalemanParentAccount), QStringLiteral("AccountTitle"),
                 QStringLiteral("AccountNo"), false);
    }
    if (m_category)
        fill(m_category, categoryRows(m_connection), QStringLiteral("ComboName"), QStringLiteral("ComboID"), false);
    // clear() sends no textEdited, so emptying the item code box doesn't run itemCodeEdited.
    for (QLineEdit* box : {m_itemCode, m_billNo, m_numberFrom, m_numberTo, m_batch, m_phone, m_cell}) {
        if (box)
            box->clear();
    }
    if (m_stockFilter)
        m_stockFilter->setCurrentIndex(0);
}

// Leaves the account controls to read, which calls this. A box the screen lacks reads like one
// left empty, so the values alone don't tell the two apart.
void FilterPanel::readCatalogueFilters(FilterValues& v) const
{
    v.region = choice(m_region);
    v.area = choice(m_area);
    v.group = choice(m_group);
    v.item = choice(m_item);
    v.itemCode = boxText(m_itemCode);
    v.company = choice(m_company);
    v.rack = choice(m_rack);
    v.bookedBy = choice(m_bookedBy);
    v.deliveredBy = choice(m_deliveredBy);
    v.category = choice(m_category);
    v.billNo = boxText(m_billNo);
    v.numberFrom = boxText(m_numberFrom);
    v.numberTo = boxText(m_numberTo);
    v.batch = boxText(m_batch);
    v.phone = boxText(m_phone);
    v.cell = boxText(m_cell);
    // currentIndex is -1 when nothing is selected; raising it to 0 counts that as All Stock.
    v.stockFilter = m_stockFilter ? std::max(0, m_stockFilter->currentIndex()) : 0;
}

void FilterPanel::regionChanged()
{
    // The areas follow the region: its own areas, every area when none.
    if (!m_area)
        return;
    // With region 3 chosen the rows are the areas whose RegionID is 3; without a key areaRows
    // turns to its unnarrowed statement.
    fill(m_area, areaRows(m_connection, chosenKey(m_region)), QStringLiteral("AreaName"), QStringLiteral("AreaID"), false);
}

// Group, company and rack share this rule, and all three keys are read on each change, so they
// combine. Group 2 with rack 5 lists the items that have both; clearing the group then widens the
// list to all of rack 5.
void FilterPanel::itemNarrowingChanged()
{
    if (!m_item || !m_itemFollows)
        return;
    fill(m_item, itemRows(m_connection, {chosenKey(m_group), chosenKey(m_company), chosenKey(m_rack)}),
         QStringLiteral("ItemName"), QStringLiteral("ItemID"), false);
    // The code was that of an item chosen before the refill, so it can't stay beside the new list.
    if (m_itemCode)
        m_itemCode->clear();
}

void FilterPanel::itemCodeEdited(const QString& text)
{
    // The item follows the code box; the box is never rewritten while typed in.
    if (!m_item)
        return;
    // Keeps itemListChanged from answering a change that began in the code box.
    const QSignalBlocker quiet(m_item);
    if (text.trimmed().isEmpty()) {
        m_item->clearChoice();
        return;
    }
    // Runs at each keystroke, so typing 125 looks for 1, then 12, then 125. A number that finds no
    // item clears the list, so the match of the shorter number doesn't stay chosen.
    const qint64 id = catalogue::findItemID(m_connection, ui::plainNumber(ui::leadingNumber(text)), QString(), QString());
    if (id > 0)
        m_item->setBoundValue(id);
    else
        m_item->clearChoice();
}

void FilterPanel::itemListChanged()
{
    // While the box has the focus its text belongs to the user, and the list is the one that
    // follows.
    if (!m_itemCode || m_itemCode->hasFocus())
        return;
    const std::optional<qint64> id = chosenKey(m_item);
    m_itemCode->setText(id ? catalogue::itemCodeOf(m_connection, *id) : QString());
}

} // namespace orvex::reports
