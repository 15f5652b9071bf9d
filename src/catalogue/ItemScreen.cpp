/*
 * Lets the user browse, add, change and delete Items rows within one chosen group, through hooks
 * overridden from RecordEntryScreen. The group chooser decides what is in view: applyScope turns
 * it into the query of m_navigator, which setSource gives to the base class, and fillGrid lists
 * rows by the same condition. A save gathers the boxes in enteredItem, hands them to insertItem or
 * updateItem, and lets refused turn a reported problem into a message. Boxes of the full form stay
 * null in the simple one, so code that touches them must test full() or the pointer, or be
 * connected in the full form alone.
 */
#include "ItemScreen.h"

#include "platform/ui/DesktopPictures.h"
#include "platform/ui/NumberText.h"
#include "frm_SearchWindowSystem.h"

#include "platform/db/Connection.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "platform/ui/UrduLineEdit.h"
#include "common/CheckReferences.h"
#include "common/CodeBoxes.h"
#include "common/LookupLists.h"
#include "platform/ui/UrduKey.h"
#include "platform/db/TextOrder.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::catalogue {

namespace {

ui::RecordEntryTexts itemTexts()
{
    ui::RecordEntryTexts texts;
    texts.editValidationTitle = QStringLiteral("Out of Bound");
    return texts;
}

ui::RecordEntryOptions itemOptions(ItemForm form)
{
    ui::RecordEntryOptions options;
    options.gridRefillRows = 15;
    options.gridInsertRows = 15;
    // The full screen starts editing at once.
    options.confirmEdit = form == ItemForm::Simple;
    return options;
}

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString numberText(const QVariant& value) { return value.isNull() ? QString() : ui::plainNumber(value.toDouble()); }

} // namespace

// The validator restrains typing only: setText from code bypasses it, though the text is still cut
// to maxLength. An empty box and a lone decimal point also pass, so callers can't take the text to
// be a number.
QLineEdit* ItemScreen::numberBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    // Digits and one decimal point: blanks, signs, "$" and "," are refused.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
    ui::selectAllOnFocus(box);
    return box;
}

// m_form is set before the body runs, so full() can choose texts, lengths and widgets throughout.
// The choosers are created here but get their rows in loadRecords.
ItemScreen::ItemScreen(db::Connection& connection, ItemForm form, QWidget* parent)
    : RecordEntryScreen(itemTexts(), itemOptions(form), parent), m_connection(connection), m_form(form),
      m_navigator(connection, QStringLiteral("Items"), QStringLiteral("ItemID"))
{
    setObjectName(full() ? QStringLiteral("frm_ItemsInfo2") : QStringLiteral("frm_ItemsInfo"));
    setWindowTitle(full() ? QStringLiteral(" Item's Information (2)") : QStringLiteral(" Item's Information"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    setSource(&m_navigator);
    // m_group does not exist yet, so this sets the unfiltered query. The group condition is added
    // by later calls, once a group is chosen.
    applyScope();

    auto* heading = ui::screenHeading(this, QStringLiteral("Item's Information"));
    auto* inputs = ui::fieldsFrame(this);
    auto* fields = new QGridLayout(inputs);

    m_group = new ui::DataCombo(inputs);
    m_group->setObjectName(QStringLiteral("dbc_Group"));
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), inputs);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    m_code = numberBox(inputs, "txt_Code", kItemCodeLength);
    m_go = new QPushButton(QStringLiteral("C&ODE"), inputs);
    m_go->setObjectName(QStringLiteral("cmd_GO"));
    // In a dialog, an auto-default button can be pressed by Enter while the user is still in a
    // box; this turns that off.
    m_go->setAutoDefault(false);
    m_searchButton = new QPushButton(QStringLiteral("Searc&h Item Name"), inputs);
    m_searchButton->setObjectName(QStringLiteral("cmd_Search"));
    m_searchButton->setAutoDefault(false);
    m_title = new QLineEdit(inputs);
    m_title->setObjectName(QStringLiteral("txt_Title"));
    m_title->setMaxLength(full() ? 75 : 30);
    m_urdu = new ui::UrduLineEdit(inputs, [](char32_t typed) { return ui::urduKey(typed); });
    m_urdu->setObjectName(QStringLiteral("txt_TitleUrdu"));
    m_urdu->setMaxLength(full() ? 75 : 25);
    // In the full form the pack size feeds calcLooseRates, so typing is limited to a number. The
    // simple form takes any text up to 10 characters, which is why the name, length and
    // select-on-focus that numberBox would have set are repeated below.
    m_inUnit = full() ? numberBox(inputs, "txt_InUnit", 10) : new QLineEdit(inputs);
    if (!full()) {
        m_inUnit->setObjectName(QStringLiteral("txt_InUnit"));
        m_inUnit->setMaxLength(10);
        ui::selectAllOnFocus(m_inUnit);
    }
    m_pRate = numberBox(inputs, "txt_PRate", 9);
    m_sRate = numberBox(inputs, "txt_SRate", 9);
    ui::selectAllOnFocus(m_title);
    ui::selectAllOnFocus(m_urdu);

    int row = 0;
    fields->addWidget(ui::namedLabel(inputs, "lbl_TerminalName", QStringLiteral("Group Name :")), row, 0);
    fields->addWidget(m_discontinue, row++, 2);
    fields->addWidget(m_group, row++, 0, 1, 4);
    if (full()) {
        m_company = new ui::DataCombo(inputs);
        m_company->setObjectName(QStringLiteral("dbc_Company"));
        m_rack = new ui::DataCombo(inputs);
        m_rack->setObjectName(QStringLiteral("dbc_Rack"));
        for (ui::DataCombo* chooser : {m_company, m_rack})
            chooser->setLookupEnabled(true);
        connect(m_company, &ui::DataCombo::lookupRequested, this,
                [this] { m_company->setBoundValue(common::searchCompany(m_connection)); });
        connect(m_rack, &ui::DataCombo::lookupRequested, this,
                [this] { m_rack->setBoundValue(common::searchRack(m_connection)); });
        fields->addWidget(ui::namedLabel(inputs, "lbl_Company", QStringLiteral("Company Name :")), row, 0);
        fields->addWidget(m_company, row++, 1, 1, 3);
        fields->addWidget(ui::namedLabel(inputs, "lbl_Rack", QStringLiteral("Rack Name :")), row, 0);
        fields->addWidget(m_rack, row++, 1, 1, 3);
    }
    fields->addWidget(ui::namedLabel(inputs, "Label5", QStringLiteral("Item Code :")), row, 0);
    fields->addWidget(m_code, row, 1);
    fields->addWidget(m_go, row, 2);
    fields->addWidget(m_searchButton, row++, 3);
    if (full()) {
        m_barCode = new QLineEdit(inputs);
        m_barCode->setObjectName(QStringLiteral("txt_BarCode"));
        m_barCode->setMaxLength(30);
        ui::selectAllOnFocus(m_barCode);
        fields->addWidget(ui::namedLabel(inputs, "lbl_BarCode", QStringLiteral("Item Bar Code :")), row, 0);
        fields->addWidget(m_barCode, row++, 1, 1, 3);
    }
    fields->addWidget(ui::namedLabel(inputs, "lbl_TerminalCode", QStringLiteral("Item Title :")), row, 0);
    fields->addWidget(m_title, row++, 1, 1, 3);
    fields->addWidget(ui::namedLabel(inputs, "Label4", QStringLiteral("Title In Urdu :")), row, 0);
    fields->addWidget(m_urdu, row++, 1, 1, 3);
    fields->addWidget(ui::namedLabel(inputs, "Label2", QStringLiteral("Pack Size :")), row, 0);
    fields->addWidget(ui::namedLabel(inputs, "Label1", full() ? QStringLiteral("Pack Purchase Rate :")
                                                      : QStringLiteral("Purchase Rate :")),
                      row, 1);
    fields->addWidget(ui::namedLabel(inputs, "Label3", full() ? QStringLiteral("Pack Sale Rate :") : QStringLiteral("Sale Rate :")),
                      row++, 2);
    fields->addWidget(m_inUnit, row, 0);
    fields->addWidget(m_pRate, row, 1);
    fields->addWidget(m_sRate, row++, 2);
    if (full()) {
        m_reOrder = numberBox(inputs, "txt_ReOrder", 10);
        m_pRate2 = numberBox(inputs, "txt_PRate2", 9);
        m_sRate2 = numberBox(inputs, "txt_SRate2", 9);
        fields->addWidget(ui::namedLabel(inputs, "lbl_ReOrder", QStringLiteral("Re-Order QTY (in Loose)")), row, 0);
        fields->addWidget(ui::namedLabel(inputs, "lbl_PRate2", QStringLiteral("Loose Purchase Rate :")), row, 1);
        fields->addWidget(ui::namedLabel(inputs, "lbl_SRate2", QStringLiteral("Lose Sale Rate :")), row++, 2);
        fields->addWidget(m_reOrder, row, 0);
        fields->addWidget(m_pRate2, row, 1);
        fields->addWidget(m_sRate2, row++, 2);
        // textEdited is emitted for typing and not for setText, so filling these boxes from a
        // record leaves the stored loose rates as they are. The loose boxes are not connected: a
        // loose rate typed by hand stays until a pack box is typed in again.
        for (QLineEdit* packBox : {m_inUnit, m_pRate, m_sRate})
            connect(packBox, &QLineEdit::textEdited, this, [this, packBox] { recalcLooseRates(packBox); });
    }
    // By now row is one past the last row used, whichever form was built, so spare height collects
    // below the boxes.
    fields->setRowStretch(row, 1);
    setBoxLooks();
    // m_company and m_rack are null in the simple form, hence the test inside the loop.
    for (ui::DataCombo* chooser : {m_group, m_company, m_rack}) {
        if (chooser) {
            chooser->emptyWhenLeftUnchosen();
            // The group lists the items; the company and rack stay as the
            // shown item left them when no item is shown.
            restoreOnCancel(chooser);
        }
    }

    // Each keystroke in the title replaces the whole Urdu title, even one entered by hand, so the
    // Urdu text has to be typed last. Loading a record goes through setText, which does not emit
    // textEdited, and so keeps the stored Urdu title.
    connect(m_title, &QLineEdit::textEdited, m_urdu, &QLineEdit::setText);
    connect(m_group, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { groupChanged(); }); });
    connect(m_go, &QPushButton::clicked, this, [this] { ui::guarded([this] { findByCode(); }); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { ui::guarded([this] { openSearch(); }); });

    const ui::ListPane list = ui::listPane(
        this, {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 1250, 4, QStringLiteral("Item Name"), 5000, 1}, 1.5);
    m_grid = list.grid;
    setGrid(m_grid);
    arrangeScreen(heading, inputs, list.frame, 1, 1);
    for (QFrame* frame : {inputs, commandFrame(), list.frame})
        ui::colourFrame(frame, ui::frameGrey());

    // The chain follows the order of entry, not the layout: Discontinue sits at the top beside the
    // group label but is reached last. The full form's boxes are added under full() because they
    // would be null pointers otherwise.
    QList<QWidget*> order{m_group};
    if (full())
        order << m_company << m_rack;
    order << m_code << m_go << m_searchButton;
    if (full())
        order << m_barCode;
    order << m_title << m_urdu << m_inUnit << m_pRate << m_sRate;
    if (full())
        order << m_reOrder << m_pRate2 << m_sRate2;
    order << newButton() << editButton() << deleteButton() << closeButton() << m_grid << m_discontinue;
    ui::setTabChain(order);

    resize(ui::twipsToPixels(13155), ui::twipsToPixels(8790));
}

void ItemScreen::setBoxLooks()
{
    // The names and sale rates light green, the Urdu title and the purchase
    // rates light yellow, the pack size and the re-order quantity (loose
    // units) light pink; every box but the Urdu one in 12-point bold.
    const QColor green = ui::lightGreen();
    const QColor yellow = ui::lightYellow();
    const QColor pink = ui::lightPink();
    // In the simple form some of these pointers are null; the loop skips them.
    const std::pair<QWidget*, QColor> boxes[] = {
        {m_code, green},   {m_barCode, green}, {m_title, green},   {m_sRate, green},  {m_sRate2, green},
        {m_urdu, yellow},  {m_pRate, yellow},  {m_pRate2, yellow}, {m_inUnit, pink}, {m_reOrder, pink},
    };
    for (const auto& [box, colour] : boxes) {
        if (box)
            ui::colourBox(box, colour);
    }
    // The code box was created with the inputs frame as its parent, so this passes the frame that
    // holds the input boxes.
    ui::boxFonts(m_code->parentWidget(), 12, true);
}

// Rebuilds the navigator's query from the group chosen now, without moving to a record itself;
// callers follow it with showLatestRecord or navigateTo where they need that. Query and parameters
// are replaced together so that placeholders and values match: with group 7 chosen the query ends
// in "WHERE GroupID = ?" and the list holds 7, with no choice both are left without a condition.
void ItemScreen::applyScope()
{
    QString sql = QStringLiteral("SELECT * FROM Items");
    QVariantList params;
    if (m_group && m_group->hasChoice()) {
        sql += QStringLiteral(" WHERE GroupID = ?");
        params << m_group->boundValue();
    }
    m_navigator.state().baseSql = sql;
    m_navigator.state().baseParams = params;
}

// Browse mode is set before the choosers are filled because groupChanged, called near the end,
// returns at once in another mode. The count at the top covers groups of every type, while the
// chooser offers a narrower set, so the chooser can still end up empty; then no record is shown
// from here.
void ItemScreen::loadRecords()
{
    if (m_connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Groups")).toLongLong() == 0) {
        ui::messages().info(QStringLiteral("No Group is Defined. Please First Make At least One Group."));
        closeLater();
        return;
    }
    setStatusText(texts().loading);
    setMode(Browse);
    setFieldsEditable(false);
    // Sorts by name with the id as tie-breaker, so rows of equal name keep a fixed order, and
    // preselects the first row. An empty result leaves the preselection out, since there is no row
    // 0 to read.
    const auto fill = [this](ui::DataCombo* chooser, const QString& sql, const QString& name, const QString& id) {
        const db::RecordSet rows = m_connection.query(sql + QStringLiteral(" ORDER BY ") + db::textOrder(m_connection, name)
                                                      + QStringLiteral(", ") + id);
        // Without the blocker, filling the group chooser could emit choiceChanged and run
        // groupChanged before the fill is complete. loadRecords calls groupChanged itself
        // afterwards.
        const QSignalBlocker block(chooser);
        chooser->setRowSource(rows, name, id);
        if (rows.recordCount() > 0)
            chooser->setBoundValue(rows.value(0, id));
    };
    if (full()) {
        fill(m_company, QStringLiteral("SELECT CompanyID, CompanyName FROM Company WHERE Discontinue = 0"),
             QStringLiteral("CompanyName"), QStringLiteral("CompanyID"));
        fill(m_rack, QStringLiteral("SELECT RackID, RackName FROM Rack WHERE Discontinue = 0"),
             QStringLiteral("RackName"), QStringLiteral("RackID"));
    }
    fill(m_group,
         QStringLiteral("SELECT GroupID, GroupName FROM Groups WHERE Discontinue = 0 AND Type = 1"),
         QStringLiteral("GroupName"), QStringLiteral("GroupID"));
    if (m_group->hasChoice())
        groupChanged();
    focusNewButton();
}

// While a record is being added or edited, choosing a group only changes the group it will be
// saved under, so the view must not move. When browsing, the new query has to be in place before
// showLatestRecord runs.
void ItemScreen::groupChanged()
{
    if (mode() != Browse || !m_group->hasChoice())
        return;
    applyScope();
    showLatestRecord();
}

void ItemScreen::modeChanged(Mode mode)
{
    // Back to browsing, the list and the navigator follow the group chosen
    // now (an item saved into another group is shown in that group).
    if (mode == Browse)
        applyScope();
    // showPickedItem replaces the record shown, so searching is offered only while browsing, and
    // only when the navigator has records.
    m_searchButton->setEnabled(mode == Browse && m_navigator.recordCount() > 0);
}

QWidget* ItemScreen::focusAfterCancel() const { return m_group; }

// The code box works against the others: when browsing it takes a code to look for, and during
// entry it is locked, because the code then comes from prepareNewRecord or beginEdit. The group
// stays enabled in both states, to switch the list or to move the item to another group.
void ItemScreen::setFieldsEditable(bool editable)
{
    m_group->setEnabled(true);
    m_code->setEnabled(!editable);
    m_go->setEnabled(!editable);
    QList<QWidget*> boxes{m_title, m_urdu, m_inUnit, m_pRate, m_sRate, m_discontinue};
    if (full())
        boxes << m_company << m_rack << m_barCode << m_reOrder << m_pRate2 << m_sRate2;
    for (QWidget* box : boxes)
        box->setEnabled(editable);
}

// The number boxes start at 1 rather than empty. The code is blanked here, so prepareNewRecord has
// to run after this for a new item to show its code.
void ItemScreen::clearFields()
{
    common::showCode(m_code, QString(), kItemCodeLength);
    m_title->clear();
    m_urdu->clear();
    QList<QLineEdit*> numbers{m_inUnit, m_pRate, m_sRate};
    if (full()) {
        m_barCode->clear();
        numbers << m_reOrder << m_pRate2 << m_sRate2;
    }
    for (QLineEdit* box : numbers)
        box->setText(QStringLiteral("1"));
    m_discontinue->setChecked(false);
}

// All boxes are set from code, so neither the Urdu copy nor the loose rate calculation is
// triggered. A null Discontinue reads as 0 and leaves the box unticked.
void ItemScreen::fillFields()
{
    const auto field = [this](const char* name) { return m_navigator.field(QString::fromLatin1(name)); };
    common::showCode(m_code, text(field("ItemCode")), kItemCodeLength);
    m_title->setText(text(field("ItemName")));
    m_urdu->setText(text(field("ItemNameUrdu")));
    m_inUnit->setText(numberText(field("InUnit")));
    m_pRate->setText(numberText(field("PRate")));
    m_sRate->setText(numberText(field("SRate")));
    if (full()) {
        m_company->setBoundValue(field("CompanyID"));
        m_rack->setBoundValue(field("RackID"));
        m_barCode->setText(text(field("BarCode")));
        m_reOrder->setText(numberText(field("ReOrder")));
        m_pRate2->setText(numberText(field("PRate2")));
        m_sRate2->setText(numberText(field("SRate2")));
    }
    m_discontinue->setChecked(field("Discontinue").toInt() != 0);
}

// The condition repeats the one in applyScope and must change with it, or the grid would list
// other items than the navigator walks through. Discontinued items are included. The selected
// columns follow the grid's headings: ID, Code, Item Name.
void ItemScreen::fillGrid()
{
    m_grid->setRows(1);
    QString sql = QStringLiteral("SELECT ItemID, ItemCode, ItemName FROM Items");
    QVariantList params;
    if (m_group->hasChoice()) {
        sql += QStringLiteral(" WHERE GroupID = ?");
        params << m_group->boundValue();
    }
    sql += QStringLiteral(" ORDER BY ItemID");
    const db::RecordSet rows = m_connection.query(sql, params);
    for (int r = 0; r < rows.recordCount(); ++r)
        m_grid->addRow({text(rows.value(r, 0)), text(rows.value(r, 1)), text(rows.value(r, 2))});
}

// Works out the next code once and keeps it in m_nextCode, so the number checked here is the
// number prepareNewRecord shows. It must therefore run first. The chosen group is not passed on to
// nextItemCode.
bool ItemScreen::newRefused()
{
    m_nextCode = nextItemCode(m_connection);
    return common::refuseNextCode(m_nextCode, itemCodeCaption(), kItemCodeLength);
}

void ItemScreen::prepareNewRecord()
{
    const QString next = QString::number(m_nextCode);
    common::showCode(m_code, next, kItemCodeLength);
    // The bar code starts as the item code without the formatting of showCode, and can be
    // overwritten by the user.
    if (full())
        m_barCode->setText(next);
}

void ItemScreen::beginEdit()
{
    // The code box may hold a code typed to look for: the item keeps its own.
    common::showCode(m_code, text(m_navigator.field(QStringLiteral("ItemCode"))), kItemCodeLength);
}

QWidget* ItemScreen::firstField() const { return m_title; }

// Passes the texts on as typed; whether they are acceptable is decided by insertItem and
// updateItem. The id is not set here, and in the simple form the full form's members keep the
// defaults of ItemEntry.
ItemEntry ItemScreen::enteredItem() const
{
    ItemEntry entry;
    // A chooser that is absent or has no choice gives an empty optional, so "nothing chosen" can't
    // be mistaken for an id of 0.
    const auto chosen = [](const ui::DataCombo* chooser) -> std::optional<qint64> {
        if (!chooser || !chooser->hasChoice())
            return std::nullopt;
        return chooser->boundValue().toLongLong();
    };
    entry.code = m_code->text();
    entry.name = m_title->text();
    entry.urduName = m_urdu->text();
    entry.inUnit = m_inUnit->text();
    entry.pRate = m_pRate->text();
    entry.sRate = m_sRate->text();
    entry.groupId = chosen(m_group);
    if (full()) {
        entry.barCode = m_barCode->text();
        entry.reOrder = m_reOrder->text();
        entry.pRate2 = m_pRate2->text();
        entry.sRate2 = m_sRate2->text();
        entry.companyId = chosen(m_company);
        entry.rackId = chosen(m_rack);
    }
    entry.discontinue = m_discontinue->isChecked();
    return entry;
}

// Returns true when there was a problem, after showing it; insertRecord and updateRecord negate
// this to report success.
bool ItemScreen::refused(const ItemProblem& problem)
{
    if (!problem.refused())
        return false;
    ui::messages().info(problem.text, problem.title);
    QWidget* box = nullptr;
    switch (problem.field) {
    case ItemField::Group: box = m_group; break;
    case ItemField::Company: box = m_company; break;
    case ItemField::Rack: box = m_rack; break;
    case ItemField::Code: box = m_code; break;
    case ItemField::BarCode: box = m_barCode; break;
    case ItemField::Name: box = m_title; break;
    case ItemField::UrduName: box = m_urdu; break;
    case ItemField::InUnit: box = m_inUnit; break;
    case ItemField::PRate: box = m_pRate; break;
    case ItemField::SRate: box = m_sRate; break;
    case ItemField::ReOrder: box = m_reOrder; break;
    case ItemField::PRate2: box = m_pRate2; break;
    case ItemField::SRate2: box = m_sRate2; break;
    case ItemField::None: break;
    }
    // The box can be null, for a field the simple form lacks or for ItemField::None, and the code
    // box is disabled during entry. In those cases the message alone is shown.
    if (box && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool ItemScreen::insertRecord() { return !refused(insertItem(m_connection, enteredItem(), m_form).problem); }

// The key comes from the navigator and not from a box, so the update hits the record being edited
// even if its group was changed.
bool ItemScreen::updateRecord()
{
    ItemEntry entry = enteredItem();
    entry.id = m_navigator.currentKey();
    return !refused(updateItem(m_connection, entry, m_form).problem);
}

void ItemScreen::deleteRecord() { deleteItem(m_connection, m_navigator.currentKey()); }

bool ItemScreen::deleteRefused()
{
    return common::checkReferences(m_connection, QStringLiteral("Items"), QStringLiteral("ItemID"),
                                  m_navigator.currentKey());
}

// Reads the present loose rates along with the pack values, as calcLooseRates takes all five
// texts. Only the full form connects this, so m_pRate2 and m_sRate2 exist here. The focus test
// restricts it to the box the user is in.
void ItemScreen::recalcLooseRates(QLineEdit* typedIn)
{
    if (mode() == Browse || !typedIn->hasFocus())
        return;
    const LooseRates loose =
        calcLooseRates(m_inUnit->text(), m_pRate->text(), m_sRate->text(), m_pRate2->text(), m_sRate2->text());
    m_pRate2->setText(loose.pRate2);
    m_sRate2->setText(loose.sRate2);
}

// Looks for the typed code within the chosen group only, so an item of another group is reported
// as not found. On success the record is shown and focus goes to the edit button; on failure it
// returns to the code box.
void ItemScreen::findByCode()
{
    if (mode() != Browse)
        return;
    const qint64 code = ui::positiveWholeNumber(m_code->text());
    if (code == 0) {
        ui::messages().info(QStringLiteral("Invalid Item Code..."));
        m_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without a chosen group the search runs with GroupID 0 instead of across all groups.
    const qint64 group = m_group->hasChoice() ? m_group->boundValue().toLongLong() : 0;
    // If a code occurs twice in the group, the item with the lowest ItemID is taken.
    const QVariant found = m_connection.scalar(
        QStringLiteral("SELECT ItemID FROM Items WHERE ItemCode = ? AND GroupID = ? ORDER BY ItemID LIMIT 1"),
        {code, group});
    if (found.isNull()) {
        ui::messages().info(QStringLiteral("Sorry.. Item Code Not Found..."));
        m_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    applyScope();
    navigateTo(found.toLongLong());
    if (editButton()->isEnabled())
        editButton()->setFocus(Qt::OtherFocusReason);
}

frm_SearchWindowSystem* ItemScreen::searchWindow() const { return m_search.data(); }

void ItemScreen::openSearch()
{
    if (mode() != Browse)
        return;
    // The window reports a pick through this callback, which may come after the screen has left
    // Browse; showPickedItem therefore tests the mode again.
    auto* window = new frm_SearchWindowSystem(m_connection, this, [this](qint64 itemId, qint64 groupId) {
        ui::guarded([&] { showPickedItem(itemId, groupId); });
    });
    m_search = window;
    ui::showChildWindow(window);
}

void ItemScreen::showPickedItem(qint64 itemId, qint64 groupId)
{
    if (mode() != Browse)
        return;
    // The group is changed first because navigateTo works on the scoped query. For example, with
    // group 3 chosen and an item of group 7 picked, the chooser moves to 7, groupChanged shows
    // that group's latest record, and navigateTo then goes to the item.
    if (!m_group->hasChoice() || m_group->boundValue().toLongLong() != groupId) {
        const QVariant before = m_group->boundValue();
        {
            // The choice is tried silently: until hasChoice confirms that the group is offered,
            // groupChanged must not run and replace the record shown.
            const QSignalBlocker block(m_group);
            m_group->setBoundValue(groupId);
        }
        if (!m_group->hasChoice()) {
            // A group the chooser does not offer: stay on the item shown.
            const QSignalBlocker block(m_group);
            m_group->setBoundValue(before);
            return;
        }
        groupChanged();
    }
    applyScope();
    navigateTo(itemId);
}

} // namespace orvex::catalogue
