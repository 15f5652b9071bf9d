/*
 * Builds the header of a trade document from the screen's configuration and moves its values
 * between the widgets and a DocumentHeaderValue. build makes the controls the configuration asks
 * for and arrange lays them out, so the optional members stay null on some screens and the other
 * methods test them before use. Controls that follow entry or browse mode are collected in
 * m_entryControls as they are made, and setEntryState switches them together. A document comes in
 * through show or applySource and goes out through value. A choice by the user reaches the screen
 * as partyChanged, while the salesman and fourth choosers are refilled through fillRows so that
 * stored values can still be shown.
 */
#include "HeaderPanel.h"

#include "BoxFilters.h"
#include "PanelLayout.h"
#include "TradeQueries.h"
#include "accounts/AccountNumbers.h"
#include "accounts/AccountPicker.h"
#include "common/LookupLists.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QEvent>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace orvex::trade {

namespace {

// The parent accounts are read from the settings once, when build makes the picker, so a later
// change of these settings does not reach a panel that already exists.
QList<qint64> partyParents()
{
    const settings::AppSettings& s = settings::appSettings();
    return {s.gCustomerParentAccount, s.gSupplierParentAccount};
}

// Gives the chooser its rows, with one column shown as text and another as the bound key. With no
// rows the typed text is emptied too, so that no name is left standing over an empty list.
void fillChooser(ui::DataCombo* chooser, const db::RecordSet& rows, const QString& text, const QString& key)
{
    // Blocked until the function returns, so replacing the list does not look like a choice to the
    // handlers connected to the chooser.
    QSignalBlocker quiet(chooser);
    if (rows.isEmpty()) {
        chooser->clearRows();
        chooser->setEditText(QString());
        return;
    }
    chooser->setRowSource(rows, text, key);
}

} // namespace

// The connection and the configuration are kept as references and must outlive the panel.
// enterKeys is used without a null test while building, so it must be a real object.
HeaderPanel::HeaderPanel(db::Connection& connection, const ScreenConfig& config, ui::EnterMovesFocus* enterKeys,
                         QWidget* parent)
    : QFrame(parent), m_connection(connection), m_config(config)
{
    setObjectName(QStringLiteral("Frame2"));
    build(enterKeys);
}

// Makes a chooser whose lookup request runs the given function and takes over the key it returns.
// The chooser also joins m_entryControls here, so callers only have to place it in a cell.
ui::DataCombo* HeaderPanel::addChooser(const QString& name, const QString& caption, std::function<QVariant()> lookup)
{
    auto* chooser = new ui::DataCombo(this);
    chooser->setObjectName(name);
    chooser->setProperty("caption", caption);
    chooser->setLookupEnabled(true);
    fitChooser(chooser);
    // The function is copied into the connection, as it is called long after addChooser has
    // returned. A null or empty result leaves the present choice alone.
    connect(chooser, &ui::DataCombo::lookupRequested, this, [chooser, lookup] {
        ui::guarded([&] {
            const QVariant chosen = lookup();
            if (!chosen.isNull() && !chosen.toString().isEmpty())
                chooser->setBoundValue(chosen);
        });
    });
    // A text that names no row does not stay once the focus has left.
    chooser->emptyWhenLeftUnchosen();
    m_entryControls << chooser;
    return chooser;
}

// Creates the controls in a fixed order but only collects their cells. The places on screen come
// from the configured rows, which arrange can follow only when every cell exists.
void HeaderPanel::build(ui::EnterMovesFocus* enterKeys)
{
    const HeaderConfig& h = m_config.header;
    // Each control's cell, laid in the configured rows at the end.
    std::vector<Cell> cells;
    // Makes a label whose access key leads to the given control. placeBelow, in contrast, makes a
    // plain label without a buddy.
    const auto caption = [this](const QString& text, QWidget* buddy) {
        QLabel* label = ui::namedLabel(this, QString(), text);
        label->setBuddy(buddy);
        return label;
    };
    // The first control in the list gives the cell its name for the configured rows, so the list
    // must not be empty and its order matters.
    const auto cell = [&](QLabel* label, const QList<QWidget*>& controls, int stretch = 0, QWidget* grows = nullptr) {
        cells.push_back(Cell{label, controls, stretch, grows});
    };
    auto placeBelow = [&](const QString& text, QWidget* control, int stretch = 0) {
        cell(ui::namedLabel(this, QString(), text), {control}, stretch);
    };

    m_date = new ui::DateEdit(this);
    m_date->setObjectName(QStringLiteral("dtp_Date"));
    QLabel* dateLabel = ui::namedLabel(this, QStringLiteral("lbl_Date"), h.dateCaption);
    dateLabel->setBuddy(m_date);
    cell(dateLabel, {m_date});
    m_entryControls << m_date;

    m_number = ui::namedLineEdit(this, QStringLiteral("txt_VNo"), 10);
    m_number->setAlignment(Qt::AlignCenter);
    applyBoxFilter(m_number, BoxFilter::Strict);
    ui::selectAllOnFocus(m_number);
    fitCode(m_number);
    m_go = ui::namedButton(this, QStringLiteral("cmd_GO"), QStringLiteral("&?"));
    // In a dialog an auto-default button can be pressed by Enter, which would start a jump while
    // the user is only moving through the boxes.
    m_go->setAutoDefault(false);
    fitCaption(m_go);
    cell(caption(h.numberCaption, m_number), {m_number, m_go});

    m_accountNo = ui::namedLineEdit(this, QStringLiteral("txt_AccountNo"), 12);
    m_accountNo->setAlignment(Qt::AlignCenter);
    applyBoxFilter(m_accountNo, BoxFilter::Strict);
    ui::selectAllOnFocus(m_accountNo);
    fitCode(m_accountNo);
    m_account = new ui::DataCombo(this);
    m_account->setObjectName(QStringLiteral("dbc_Account"));
    fitChooser(m_account);
    // The party's access key leads to its number box, where a party is picked from the keyboard.
    QLabel* partyLabel = caption(h.partyCaption, m_accountNo);
    // Without a caption of its own the number box shares one cell with the party's title, and rows
    // can name that cell only as txt_AccountNo. With one, there are two cells, and rows can place
    // txt_AccountNo and dbc_Account apart.
    if (h.partyNumberCaption.isEmpty()) {
        cell(partyLabel, {m_accountNo, m_account}, 3, m_account);
    } else {
        // The number box now has its own label, so the party's access key moves to the title
        // chooser.
        partyLabel->setBuddy(m_account);
        cell(caption(h.partyNumberCaption, m_accountNo), {m_accountNo});
        cell(partyLabel, {m_account}, 3);
    }
    m_entryControls << m_accountNo << m_account;
    m_picker = new accounts::AccountPicker(
        m_connection, m_accountNo, m_account,
        accounts::PartyList{h.parties == PartyList::CustomersAndSuppliers ? partyParents() : QList<qint64>{}, {}});
    connect(m_picker, &accounts::AccountPicker::accountChanged, this, [this] { partyEdited(); });
    // F1 or Enter in the number: the next control by whether a party was found.
    const auto afterPartyNumber = [this] {
        // With a party found, the focus goes to the control the configuration names; with none, to
        // the title chooser, to pick one there. An empty or unknown name gives null, and the
        // result is then false because no focus was moved.
        QWidget* next = m_picker->hasAccount() ? control(m_config.header.focusAfterPartyLookup) : m_account;
        if (next && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    };
    enterKeys->setHandler(m_accountNo, afterPartyNumber);
    // The same steps serve the lookup signal and the Enter handler; the signal ignores the
    // returned value.
    connect(m_picker, &accounts::AccountPicker::numberLookedUp, this, afterPartyNumber);

    m_balance = ui::namedLabel(this, QStringLiteral("lbl_Balance"), QStringLiteral("Balance"));
    cell(nullptr, {m_balance}, 1);
    // The label is made on every screen and merely hidden where it is not wanted, because clear
    // and showBalance use it without a null test.
    m_balance->setVisible(h.balanceLabel);
    if (h.licenceLabel) {
        m_licence = ui::namedLabel(this, QStringLiteral("lbl_Lisc"), QStringLiteral("License No."));
        cell(nullptr, {m_licence}, 1);
    }

    if (h.remarksBox) {
        m_remarks = ui::namedLineEdit(this, QStringLiteral("txt_Remarks"), 100);
        ui::selectAllOnFocus(m_remarks);
        fitFigure(m_remarks, true);
        placeBelow(QStringLiteral("Remarks"), m_remarks, 2);
        m_entryControls << m_remarks;
    }
    if (h.refNo) {
        m_refNo = addTextBox(QStringLiteral("txt_RefNo"), *h.refNo);
        fitCode(m_refNo, true);
        placeBelow(h.refNo->caption, m_refNo, 2);
    }
    if (h.source) {
        // "PI-" and the number must fit the 20 places of SVoucherNo.
        m_sourceNo = ui::namedLineEdit(this, QStringLiteral("txt_SVNo"), 17);
        m_sourceNo->setAlignment(Qt::AlignCenter);
        fitCode(m_sourceNo);
        m_load = ui::namedButton(this, QStringLiteral("Cmd_GoSV"), h.source->loadCaption);
        m_load->setAutoDefault(false);
        fitCaption(m_load);
        cell(ui::namedLabel(this, QString(), h.source->caption), {m_sourceNo, m_load}, 1);
        connect(m_load, &QPushButton::clicked, this, [this] { emit loadRequested(); });
        m_entryControls << m_sourceNo << m_load;
    }
    // The delivery chooser is made only together with the booking chooser, and value relies on
    // this when it reads both under one test. The two share one lookup function.
    if (h.salesmen) {
        const auto salesmanLookup = [this] {
            return common::searchAccountByTitle(m_connection, 0, {},
                                                {settings::appSettings().gSalemanParentAccount});
        };
        m_bookedBy = addChooser(QStringLiteral("dbc_BookedBy"), QStringLiteral("Booked By Name"), salesmanLookup);
        placeBelow(QStringLiteral("Booked By Name"), m_bookedBy, 1);
        if (h.deliveredBy) {
            m_deliveredBy =
                addChooser(QStringLiteral("dbc_DeliveredBy"), QStringLiteral("Delivered By Name"), salesmanLookup);
            placeBelow(QStringLiteral("Delivered By Name"), m_deliveredBy, 1);
        }
    }
    if (h.billNo) {
        m_billNo = ui::namedLineEdit(this, QStringLiteral("txt_BillNo"), h.billNo->maxLength);
        m_billNo->setAlignment(Qt::AlignCenter);
        applyBoxFilter(m_billNo, h.billNo->filter);
        ui::selectAllOnFocus(m_billNo);
        fitCode(m_billNo);
        placeBelow(h.billNo->caption, m_billNo);
        m_entryControls << m_billNo;
        // refNoEntered calls fillFromRefNo without testing it, so the handler is set only where
        // the configuration supplies that function.
        if (m_config.fillFromRefNo)
            enterKeys->setHandler(m_billNo, [this] { return refNoEntered(); });
    }
    if (h.customerName) {
        m_customerName = addTextBox(QStringLiteral("txt_CustomerName"), *h.customerName);
        placeBelow(h.customerName->caption, m_customerName, 2);
    }
    if (h.fatherName) {
        m_fatherName = addTextBox(QStringLiteral("txt_FatherName"), *h.fatherName);
        placeBelow(h.fatherName->caption, m_fatherName, 2);
    }
    // One member serves both kinds of chooser, under different object names. fillRows must
    // therefore ask the configuration which kind it holds, and with neither kind m_fourth stays
    // null.
    if (h.fourth == FourthChooser::Transporter) {
        m_fourth = addChooser(QStringLiteral("dbc_Trans"), QStringLiteral("Transporter Name :"), [this] {
            return common::searchAccountByTitle(m_connection, 0, {},
                                                {settings::appSettings().gTransporterParentAccount});
        });
        placeBelow(QStringLiteral("Transporter Name :"), m_fourth, 2);
    } else if (h.fourth == FourthChooser::Category) {
        m_fourth = addChooser(QStringLiteral("dbc_Cat"), QStringLiteral("Category"),
                              [this] { return common::searchCombo(m_connection, {0}); });
        placeBelow(QStringLiteral("Category"), m_fourth, 2);
    }
    ui::colourBoxes(this, m_config.fieldColour);
    arrange(std::move(cells));
}

// Takes cells out of the list as the rows name them. For example, rows of dtp_Date, txt_VNo and
// then txt_Remarks give two lines, and a licence cell that is not named is added at the end of the
// second. A name without a cell is skipped, so rows may name optional controls that this screen
// lacks.
void HeaderPanel::arrange(std::vector<Cell> cells)
{
    const HeaderConfig& h = m_config.header;
    // Looks at the first control of each cell only: cmd_GO finds nothing, because it is the second
    // control in the cell of txt_VNo.
    const auto named = [&cells](const QString& name) {
        return std::find_if(cells.begin(), cells.end(),
                            [&name](const Cell& c) { return c.controls.front()->objectName() == name; });
    };
    // Load named as a cell of its own stands apart from its number box.
    if (const auto source = named(QStringLiteral("txt_SVNo"));
        source != cells.end() && std::any_of(h.rows.begin(), h.rows.end(), [](const QStringList& row) {
            return row.contains(QStringLiteral("Cmd_GoSV"));
        })) {
        // Must come before the push_back below, which may move the vector's storage and leave
        // source pointing nowhere.
        source->controls.removeAll(m_load);
        // As wide as the box it stands under.
        m_load->setMinimumWidth(m_sourceNo->minimumWidth());
        cells.push_back(Cell{nullptr, {m_load}, 0, nullptr});
    }
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    std::vector<CellRow> laid;
    // The cell is handed to the row before it is erased, since erasing ends the iterator. As it
    // leaves the list, a name given twice places its control only once.
    const auto place = [&](CellRow& row, std::vector<Cell>::iterator it) {
        row.add(it->caption, it->controls, it->stretch, it->grows);
        cells.erase(it);
    };
    for (const QStringList& names : h.rows) {
        laid.emplace_back(rows);
        for (const QString& name : names)
            if (const auto it = named(name); it != cells.end())
                place(laid.back(), it);
    }
    // A cell no row names ends the last row.
    if (laid.empty())
        laid.emplace_back(rows);
    // Taking the first remaining cell each time keeps the order in which build made them.
    while (!cells.empty())
        place(laid.back(), cells.begin());
}

// Makes a text box with the configured length and filter and enrols it for entry mode. The caller
// still has to place it in a cell.
QLineEdit* HeaderPanel::addTextBox(const QString& name, const TextField& field)
{
    QLineEdit* box = ui::namedLineEdit(this, name, field.maxLength);
    applyBoxFilter(box, field.filter);
    ui::selectAllOnFocus(box);
    fitFigure(box, true);
    m_entryControls << box;
    return box;
}

// Uses the number in the bill box to fill in the walk-in customer's details, then moves on to the
// customer name. Returns true only when it has moved the focus itself, and false where that box is
// absent or disabled.
bool HeaderPanel::refNoEntered()
{
    if (!m_billNo->text().trimmed().isEmpty()) {
        // The return inside leaves only this inner function, so the focus moves on below even when
        // no earlier document is found.
        ui::guarded([this] {
            const std::optional<WalkInFill> fill = m_config.fillFromRefNo(m_connection, m_billNo->text());
            if (!fill)
                return;
            // What the user typed stays: only empty boxes take the earlier names.
            const auto fillEmpty = [](QLineEdit* box, const QString& text) {
                if (box && box->text().trimmed().isEmpty())
                    box->setText(text);
            };
            // Either box may be absent on this screen, which fillEmpty allows for. The category is
            // held to the same rule: it is set only when nothing is chosen and the found one is
            // above 0.
            fillEmpty(m_customerName, fill->customerName);
            fillEmpty(m_fatherName, fill->fatherName);
            if (m_fourth && !m_fourth->hasChoice() && fill->category > 0)
                m_fourth->setBoundValue(fill->category);
        });
    }
    if (m_customerName && m_customerName->isEnabled()) {
        m_customerName->setFocus(Qt::TabFocusReason);
        m_customerName->selectAll();
        return true;
    }
    return false;
}

// Each chooser's value is read before its list is replaced and chosen again afterwards. Suppose
// salesman 57 is chosen but no longer in use: KeepShown lists and keeps him, while ForNew leaves
// him out, finds no choice and takes the first salesman listed. The fourth chooser is never given
// a first row by default.
void HeaderPanel::fillChoosers(ChooserFill fill)
{
    const qint64 party = m_picker->accountNo();
    {
        QSignalBlocker quiet(m_account);
        m_picker->populateIfChanged();
    }
    if (party > 0) {
        // The party is the same as before the refill, so choosing it again must not run the
        // handlers for a changed party.
        QSignalBlocker quiet(m_account);
        m_account->setBoundValue(party);
    }
    const bool keepShown = fill == ChooserFill::KeepShown;
    for (ui::DataCombo* chooser : {m_bookedBy, m_deliveredBy, m_fourth}) {
        if (!chooser)
            continue;
        // Must be read before fillRows, which leaves nothing chosen. A null value counts as 0,
        // meaning no choice.
        const QVariant shown = chooser->boundValue();
        const qint64 chosen = shown.isNull() ? 0 : shown.toLongLong();
        const db::RecordSet rows = fillRows(chooser, keepShown && chosen > 0 ? QList<qint64>{chosen} : QList<qint64>{});
        if (chosen > 0)
            chooser->setBoundValue(chosen);
        // A new document starts with the first salesman; the one being
        // edited keeps what it holds, none included.
        if (!keepShown && chooser != m_fourth && !chooser->hasChoice() && !rows.isEmpty())
            chooser->setBoundValue(rows.value(0, QStringLiteral("AccountNo")));
    }
}

// Picks the query by which chooser is passed: salesmen for either salesman chooser, otherwise
// categories or transporters as configured. The chooser must not be null. The rows are returned so
// that fillChoosers can take the first one.
db::RecordSet HeaderPanel::fillRows(ui::DataCombo* chooser, const QList<qint64>& kept)
{
    const settings::AppSettings& s = settings::appSettings();
    const bool categories = chooser == m_fourth && m_config.header.fourth == FourthChooser::Category;
    db::RecordSet rows;
    if (chooser != m_fourth)
        rows = salesmanRows(m_connection, s.gSalemanParentAccount, kept);
    else if (categories)
        rows = categoryRows(m_connection, kept);
    else
        rows = accounts::partyRows(m_connection, {{s.gTransporterParentAccount}, {}, kept});
    // Categories are keyed by ComboID and accounts by AccountNo; the bound value is what value
    // later stores, so the key column must match the kind of chooser.
    fillChooser(chooser, rows, categories ? QStringLiteral("ComboName") : QStringLiteral("AccountTitle"),
                categories ? QStringLiteral("ComboID") : QStringLiteral("AccountNo"));
    return rows;
}

// Tries the list as it stands first and queries the database again only when the value is not in
// it. An absent chooser is ignored, which lets show and applySource call this on every screen.
void HeaderPanel::choose(ui::DataCombo* chooser, qint64 value)
{
    if (!chooser)
        return;
    if (value <= 0) {
        chooser->clearChoice();
        chooser->setEditText(QString());
        return;
    }
    chooser->setBoundValue(value);
    if (chooser->hasChoice())
        return;
    // A person or category no longer in use still shows where it is stored.
    fillRows(chooser, {value});
    chooser->setBoundValue(value);
}

// The number box and its jump button follow their own rule, so they are not in m_entryControls.
// While browsing both are enabled. While entering without jumpWhileEntering the button is off, and
// the number is either disabled or, with numberStopWhileEntering, enabled but read-only: it can
// take the focus but not be changed.
void HeaderPanel::setEntryState(bool entering)
{
    for (QWidget* w : std::as_const(m_entryControls))
        w->setEnabled(entering);
    const bool jump = !entering || m_config.header.jumpWhileEntering;
    const bool numberStop = entering && !jump && m_config.header.numberStopWhileEntering;
    m_number->setEnabled(jump || numberStop);
    m_number->setReadOnly(numberStop);
    m_go->setEnabled(jump);
}

// The salesman and fourth choosers are not touched here; fillChoosers deals with them. With
// keepPartyOnNew the party, its balance and its licence stay as a group.
void HeaderPanel::clear(const QDate& workDate)
{
    m_date->setDate(workDate);
    m_number->clear();
    if (!m_config.header.keepPartyOnNew) {
        // Both blockers last to the end of this block, so emptying the two party controls does not
        // run the handlers for an edited party.
        QSignalBlocker quietNumber(m_accountNo);
        QSignalBlocker quietParty(m_account);
        m_accountNo->clear();
        m_account->clearChoice();
        m_account->setEditText(QString());
        m_balance->clear();
        if (m_licence)
            m_licence->clear();
    }
    if (m_remarks)
        m_remarks->clear();
    if (m_billNo)
        m_billNo->clear();
    for (QLineEdit* box : {m_customerName, m_fatherName, m_refNo})
        if (box)
            box->clear();
    if (m_sourceNo)
        m_sourceNo->clear();
}

// Controls this screen lacks leave their fields at the defaults, and a chooser without a choice
// gives 0. The number is trimmed, while remarks, bill number and names are taken exactly as typed.
DocumentHeaderValue HeaderPanel::value() const
{
    DocumentHeaderValue v;
    v.date = m_date->date();
    v.number = m_number->text().trimmed();
    v.party = m_picker->accountNo();
    if (m_bookedBy) {
        v.bookedBy = m_bookedBy->hasChoice() ? m_bookedBy->boundValue().toLongLong() : 0;
        v.deliveredBy = m_deliveredBy && m_deliveredBy->hasChoice() ? m_deliveredBy->boundValue().toLongLong() : 0;
    }
    if (m_fourth)
        v.trans = m_fourth->hasChoice() ? m_fourth->boundValue().toLongLong() : 0;
    if (m_remarks)
        v.remarks = m_remarks->text();
    if (m_billNo)
        v.billNo = m_billNo->text();
    if (m_customerName)
        v.customerName = m_customerName->text();
    if (m_fatherName)
        v.fatherName = m_fatherName->text();
    // The reference number is stored in the customerName field, and show fills the box from the
    // same field. The two must change together.
    if (m_refNo)
        v.customerName = m_refNo->text();
    // No number typed: no source at all.
    if (m_sourceNo && !m_sourceNo->text().trimmed().isEmpty())
        v.sourceNo = docKind(m_config.header.source->kind).prefix + QLatin1Char('-') + m_sourceNo->text().trimmed();
    return v;
}

// Choosers go through choose, so a person or category no longer in use is still listed for an old
// document. The balance is not part of the header value and is set through showBalance.
void HeaderPanel::show(const DocumentHeaderValue& header)
{
    m_date->setDate(header.date);
    m_number->setText(header.number);
    presetParty(header.party);
    if (m_remarks)
        m_remarks->setText(header.remarks);
    if (m_billNo)
        m_billNo->setText(header.billNo);
    if (m_customerName)
        m_customerName->setText(header.customerName);
    if (m_fatherName)
        m_fatherName->setText(header.fatherName);
    if (m_refNo)
        m_refNo->setText(header.customerName);
    showSourceNo(header.sourceNo);
    choose(m_bookedBy, header.bookedBy);
    choose(m_deliveredBy, header.deliveredBy);
    choose(m_fourth, header.trans);
}

QString HeaderPanel::sourceText() const { return m_sourceNo ? m_sourceNo->text() : QString(); }

// Undoes the joining done in value: with the prefix SI, "SI-12" is shown as "12" and goes out as
// "SI-12" again. The configured source is read only after the box is known to exist, because build
// makes the box only when a source is configured.
void HeaderPanel::showSourceNo(const QString& sourceNo)
{
    if (!m_sourceNo)
        return;
    const QString head = docKind(m_config.header.source->kind).prefix + QLatin1Char('-');
    m_sourceNo->setText(sourceNo.startsWith(head) ? sourceNo.mid(head.size()) : sourceNo);
}

// Date and party are always taken over, the bill number and the choosers only when billAndPeople
// is set. An empty source number leaves the typed one standing, and remarks and walk-in names are
// not touched.
void HeaderPanel::applySource(const DocumentHeaderValue& source, const SourceFields& fields)
{
    if (!source.sourceNo.isEmpty())
        showSourceNo(source.sourceNo);
    m_date->setDate(source.date);
    presetParty(source.party);
    if (!fields.billAndPeople)
        return;
    if (m_billNo)
        m_billNo->setText(source.billNo);
    choose(m_bookedBy, source.bookedBy);
    choose(m_deliveredBy, source.deliveredBy);
    choose(m_fourth, source.trans);
}

void HeaderPanel::showBalance(std::optional<double> balance)
{
    // The test is whether a balance is given, not whether it is zero: a balance of 0 is still
    // shown as a number.
    m_balance->setText(balance ? ui::plainNumber(*balance) : QString());
}

// Blanks alone count as empty.
bool HeaderPanel::partyNumberEmpty() const { return m_accountNo->text().trimmed().isEmpty(); }

void HeaderPanel::setNumber(const QString& number) { m_number->setText(number); }

QString HeaderPanel::numberText() const { return m_number->text(); }

void HeaderPanel::setRemarks(const QString& remarks)
{
    if (m_remarks)
        m_remarks->setText(remarks);
}

// Sets the party from the program rather than from typing; an account of 0 or below means no
// party. The number box and the title chooser are both set so that they agree.
void HeaderPanel::presetParty(qint64 account)
{
    {
        // Writing the number must not set off the handlers that respond to typing in the box.
        QSignalBlocker quiet(m_accountNo);
        m_accountNo->setText(account > 0 ? QString::number(account) : QString());
    }
    if (account > 0)
        m_account->setBoundValue(account);
    else
        m_account->clearChoice();
    refreshPartyLabels(false);
}

qint64 HeaderPanel::party() const { return m_picker->accountNo(); }

// Searches all child widgets by object name, so the names given in build are also the keys used by
// the configuration; renaming one breaks its row or focus setting. Returns null for an empty or
// unknown name.
QWidget* HeaderPanel::control(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return findChild<QWidget*>(name);
}

void HeaderPanel::partyEdited()
{
    // The labels are refreshed before the signal, so whoever receives partyChanged finds the
    // licence of the new party already shown.
    refreshPartyLabels(true);
    emit partyChanged();
}

// Returns early without a licence label, which also saves the database query. Without a party the
// label is emptied.
void HeaderPanel::refreshPartyLabels(bool)
{
    if (!m_licence)
        return;
    const qint64 party = m_picker->accountNo();
    m_licence->setText(party > 0 ? accounts::liscNoText(m_connection, party) : QString());
}

} // namespace orvex::trade
