/*
 * Puts a trade document's header, entry line, grid and totals on one screen set up by a
 * ScreenConfig, and moves the document between these panels and the store. The constructor hands
 * the navigator to the base screen and builds the panels; the methods after it fill, clear and
 * lock them as records and modes change. While entering, changes to the lines, the party or the
 * typed totals end in recalculate(), and the m_totals it leaves is what documentValue() hands on
 * for saving. While browsing, m_shown holds the loaded document and its stored amounts stand.
 */
#include "TradeDocumentScreen.h"

#include "EntryLinePanel.h"
#include "HeaderPanel.h"
#include "LineGrid.h"
#include "LockRule.h"
#include "PostingPlan.h"
#include "StockCheck.h"
#include "TotalsPanel.h"
#include "TradeQueries.h"
#include "Validation.h"
#include "accounts/DocumentNumbers.h"
#include "catalogue/ItemQueries.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/CaptionNames.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RightsWords.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace orvex::trade {

namespace {

const settings::AppSettings& settingsNow() { return settings::appSettings(); }

void say(const Refusal& refusal)
{
    if (refusal.icon == MessageIcon::Critical)
        ui::messages().critical(refusal.text, refusal.title);
    else
        ui::messages().info(refusal.text, refusal.title);
}

} // namespace

// The navigator is built from the store's table, key and statement, so m_store has to be declared
// before m_navigator in the class: members are initialised in declaration order, whatever the
// order written here.
TradeDocumentScreen::TradeDocumentScreen(db::Connection& connection, const ScreenConfig& config, QWidget* parent)
    : ui::RecordEntryScreen(config.texts, [] {
          ui::RecordEntryOptions o;
          o.navigationButtons = true;
          o.printButton = true;
          o.cancelShowsLatest = false;
          o.confirmEdit = true;
          return o;
      }(), parent),
      m_connection(connection), m_config(config), m_store(connection, config.storeConfig()),
      m_navigator(connection, m_store.navigatorTable(), m_store.navigatorKey(), m_store.navigatorSql())
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    // A document's many boxes fit a maximised main window in a smaller font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    ui::setBackgroundPicture(this, config.backgroundPicture);
    // The parameters belong to the statement the store gave the navigator, and are set before
    // setSource() hands the navigator to the base.
    m_navigator.state().baseParams = m_store.navigatorParams();
    // A kind holds tens of thousands of documents: counted on load and after writes only.
    m_navigator.state().countOnLoadOnly = true;
    setSource(&m_navigator);
    build();
}

TradeDocumentScreen::~TradeDocumentScreen() = default;

// Creates the parts first, then connects them, and only then calls arrange() and setTabChain(),
// which use the finished parts and find some of them by object name.
void TradeDocumentScreen::build()
{
    m_header = new HeaderPanel(m_connection, m_config, enterKeys(), this);
    m_entry = new EntryLinePanel(m_connection, m_config, enterKeys(), this);
    auto* gridFrame = new QFrame(this);
    gridFrame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new ui::FlexGrid(gridFrame);
    grid->setObjectName(QStringLiteral("Grid"));
    GridSchema schema = gridSchema(m_config.entry.model);
    // The configuration may name a column role this entry model does not have; columnOf() is then
    // negative and the width is skipped. The widths go in before the schema is moved into the
    // LineGrid.
    for (const auto& [role, width] : m_config.entry.columnWidths) {
        if (const int col = schema.columnOf(role); col >= 0)
            schema.columns[static_cast<std::size_t>(col)].widthTwips = width;
    }
    m_lines = new LineGrid(grid, m_config.entry.model, std::move(schema), m_config.entry.cellEditing, newButton());
    if (m_config.entry.gridColour.isValid())
        ui::colourCells(grid, m_config.entry.gridColour);
    connect(m_lines, &LineGrid::lineEdited, this, [this] { recalculate(); });
    ui::GridRowActions rowActions;
    rowActions.takeBack = [this](int row) { takeBackRow(row); };
    rowActions.remove = [this](int row) { removeRow(row); };
    m_lines->setRowActions(std::move(rowActions), gridFrame);
    m_totalsPanel = new TotalsPanel(m_config, this);

    // The print options in a row of their own under the command buttons.
    auto* commands = static_cast<QHBoxLayout*>(commandFrame()->layout());
    m_search = ui::namedButton(commandFrame(), QStringLiteral("cmd_Search"), QStringLiteral("Searc&h"));
    m_search->setAutoDefault(false);
    // Stays off until modeChanged() finds the screen browsing with something to search.
    m_search->setEnabled(false);
    // Inserting at the Print button's index puts Search directly before Print.
    commands->insertWidget(commands->indexOf(printButton()), m_search);
    m_printOptions = new QFrame(this);
    m_printOptions->setObjectName(QStringLiteral("FramePrintOptions"));
    m_autoPrint = new QCheckBox(QStringLiteral("Auto Print"), m_printOptions);
    m_autoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    m_style = new QComboBox(m_printOptions);
    m_style->setObjectName(QStringLiteral("cbo_PrintStyle"));
    ui::nameBox(m_style, QStringLiteral("Print Style"));
    m_style->addItems(m_config.print.styles);
    const auto option = [this](const QString& name, const QString& caption) {
        auto* box = new QCheckBox(caption, m_printOptions);
        box->setObjectName(name);
        return box;
    };
    // An option the configuration leaves out is not created, so the code that reads these boxes
    // tests the pointer first.
    if (m_config.print.hideCompany)
        m_hideCompany = option(m_config.print.hideCompanyName, m_config.print.hideCompanyCaption);
    if (m_config.print.hidePrvsBalance)
        m_hidePrvs = option(QStringLiteral("Chk_HidePrvsBalance"), QStringLiteral("Hide Prvs"));
    if (m_config.print.hideRateOption)
        m_hideRate = option(QStringLiteral("Chk_HideRate"), QStringLiteral("Hide Rate"));
    if (m_config.print.withoutRateOption)
        m_withoutRate = option(QStringLiteral("Chk_Rate"), QStringLiteral("Without Rate"));
    // The options and Close in a row of their own under the commands, in
    // the order Tab visits them after Print.
    auto* options = new QHBoxLayout(m_printOptions);
    // Close leaves the command row because printOptionOrder() includes it: the loop below adds it
    // to the options row, which also makes it a child of m_printOptions.
    commandFrame()->layout()->removeWidget(closeButton());
    for (QWidget* w : printOptionOrder())
        options->addWidget(w);
    options->addStretch(1);

    connect(m_entry, &EntryLinePanel::addRequested, this, [this] { ui::guarded([this] { addLine(); }); });
    // A line given back unchanged returns to the index it was taken from, not to the end of the
    // grid. If the entry panel holds none, nothing is inserted and the totals stay.
    connect(m_entry, &EntryLinePanel::takenBackReturned, this, [this] {
        if (auto row = m_entry->releaseTakenBack()) {
            m_lines->insert(row->index, row->line);
            recalculate();
        }
    });
    // Qt counts table rows from 0 and takeBackRow() counts them from 1, so a double click on the
    // first row, reported as 0, is passed on as 1.
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ui::guarded([&] { takeBackRow(row + 1); }); });
    connect(m_totalsPanel, &TotalsPanel::typedChanged, this, [this] { recalculate(); });
    connect(m_header, &HeaderPanel::partyChanged, this, [this] { ui::guarded([this] { partyChanged(); }); });
    connect(m_header->jumpButton(), &QPushButton::clicked, this, [this] { ui::guarded([this] { jump(); }); });
    connect(m_header, &HeaderPanel::loadRequested, this, [this] { ui::guarded([this] { loadSource(); }); });
    arrange();
    setTabChain();
}

void TradeDocumentScreen::arrange()
{
    const auto tight = [](QLayout* layout, int margin, int spacing) {
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(spacing);
    };
    // Frame1 is found by the object name build() gave it, so the two names must stay the same.
    auto* items = new QVBoxLayout(named(QStringLiteral("Frame1")));
    tight(items, 0, 2);
    items->addWidget(m_entry);
    // The stretch of 1 gives the grid the spare height; the entry line and the key hint keep their
    // own.
    items->addWidget(m_lines->grid(), 1);
    items->addWidget(m_lines->rowKeys()->hint());
    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    body->addWidget(named(QStringLiteral("Frame1")), 1);
    body->addWidget(m_totalsPanel);
    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("Frame3"));
    auto* bottomRows = new QVBoxLayout(bottom);
    tight(bottomRows, 0, 0);
    auto* bottomRow = new QHBoxLayout;
    tight(bottomRow, 0, 0);
    bottomRow->addWidget(navigationFrame());
    bottomRow->addWidget(commandFrame(), 1);
    bottomRows->addLayout(bottomRow);
    bottomRows->addWidget(m_printOptions);
    // The print options already have their layout from build(), which is why arrange() runs after
    // it.
    for (QFrame* frame : {navigationFrame(), commandFrame(), m_printOptions})
        tight(frame->layout(), 2, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 0);
    layout->setSpacing(2);
    layout->addWidget(ui::screenHeading(this, m_config.heading));
    layout->addWidget(m_header);
    layout->addLayout(body, 1);
    layout->addWidget(bottom);
    layout->addWidget(statusBar());
    // The size is given in twips: at 15 twips to the pixel it comes to 981 by 589 pixels.
    resize(ui::twipsToPixels(14715), ui::twipsToPixels(8835));
}

// Collects the widgets into one list and links each to the next. Names that find no widget are
// left out, so one sequence serves configurations with different controls.
void TradeDocumentScreen::setTabChain()
{
    QList<QWidget*> chain;
    // Skips widgets already in the chain: setTabOrder() moves its second widget behind the first,
    // so a repeat would pull a widget away from its earlier place.
    auto take = [&](QWidget* container) {
        for (QWidget* w : ui::tabOrder(container))
            if (!chain.contains(w))
                chain << w;
    };
    // Header controls in the configured order, then the entry line, the grid,
    // the totals, the navigation and the commands.
    for (const QString& name : m_config.header.focusOrder)
        if (QWidget* w = m_header->control(name))
            chain << w;
    take(m_entry);
    chain << m_lines->grid();
    for (QWidget* w : m_totalsPanel->focusOrder())
        chain << w;
    for (const char* name : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_New", "cmd_Edit", "cmd_Delete",
                             "cmd_Search", "cmd_Print"})
        if (QWidget* w = named(QString::fromLatin1(name)))
            chain << w;
    chain << printOptionOrder() << m_totalsPanel->focusOrder(true);
    // The pairs run from front to back, each fixing one place behind the last: a chain A, B, C is
    // linked as A to B, then B to C.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Gives the configured names first, in their order, then whatever they did not mention in the
// built-in order. With "cbo_PrintStyle" alone configured, the style box comes first, then Auto
// Print and the rest. Both the layout and the Tab chain use this list, so they agree.
QList<QWidget*> TradeDocumentScreen::printOptionOrder() const
{
    QList<QWidget*> order;
    const auto take = [&](QWidget* w) {
        // Drops options that were not created, and those the configured pass has already placed.
        if (w && !order.contains(w))
            order << w;
    };
    QList<QWidget*> own{m_autoPrint, m_style, m_hideCompany, m_hidePrvs, m_hideRate, closeButton(), m_withoutRate};
    for (const QString& name : m_config.print.optionOrder) {
        for (QWidget* w : std::as_const(own))
            if (w && w->objectName() == name)
                take(w);
    }
    for (QWidget* w : std::as_const(own))
        take(w);
    return order;
}

// Configured names may be empty, meaning no widget. They give null here, since findChild() could
// otherwise match a widget nobody asked for.
QWidget* TradeDocumentScreen::named(const QString& name) const
{
    return name.isEmpty() ? nullptr : findChild<QWidget*>(name);
}

// 0 stands for no document; the stock and balance queries are given it when there is no document
// to leave out.
qint64 TradeDocumentScreen::shownId() const { return m_shown ? m_shown->id : 0; }

// The start check comes first: when it refuses, the screen shows the reason, asks to be closed and
// returns before any chooser is filled or the base loads records.
void TradeDocumentScreen::loadRecords()
{
    const settings::AppSettings& s = settingsNow();
    if (const auto refusal = startRefusal(m_connection, s.gSalemanParentAccount, m_config.header.requireBookedBy)) {
        ui::messages().info(*refusal);
        closeLater();
        return;
    }
    // Only kinds with the sale money set take the sale style; all others take the purchase style.
    m_style->setCurrentIndex(m_config.docKind().money == MoneySet::Sale ? s.gDefaultSalePrintStyle
                                                                         : s.gDefaultPurchasePrintStyle);
    m_autoPrint->setChecked(s.gAutoPrintSales);
    if (m_hideCompany)
        m_hideCompany->setChecked(s.gAutoHideCompanyName);
    if (m_hidePrvs)
        m_hidePrvs->setChecked(s.gHidePrvsBalance);
    m_header->fillChoosers(HeaderPanel::ChooserFill::ForNew);
    // The item list waits for New or Edit: the entry line is hidden while browsing.
    ui::RecordEntryScreen::loadRecords();
}

void TradeDocumentScreen::setFieldsEditable(bool editable)
{
    m_header->setEntryState(editable);
    m_entry->setEntryState(editable);
    m_entry->setVisible(editable);
    m_totalsPanel->setEntryState(editable);
    m_lines->setEditing(editable);
}

void TradeDocumentScreen::clearFields()
{
    // The result is ignored on purpose: a line taken back for change is dropped here, not returned
    // to a grid that is about to be emptied.
    m_entry->releaseTakenBack();
    m_header->clear(settingsNow().gWorkDate);
    m_entry->clear();
    m_lines->clear();
    m_totalsPanel->clear(m_config.totals.rules.addLess ? settingsNow().gAddLess : 0);
    // Must come before recalculate(), which returns at once while browsing with a document in
    // m_shown and would leave the old document's totals on the screen.
    m_shown.reset();
    recalculate();
}

void TradeDocumentScreen::fillFields()
{
    // Set before the panels are filled, so that a recalculate() set off by filling them while
    // browsing leaves the stored amounts alone. If the document cannot be loaded, m_shown is empty
    // and the panels are not touched.
    m_shown = m_store.load(m_navigator.currentKey());
    if (!m_shown)
        return;
    const LoadedDocument& d = *m_shown;
    m_lines->setLines(d.lines);
    m_header->show(d.header);
    m_totalsPanel->setTyped(d.totals, DiscountMaster::Amount);
    // The test for 0 keeps a document without a party from matching a kind whose cash party is 0
    // too.
    m_totalsPanel->setCashParty(d.header.party == m_config.docKind().cashParty && d.header.party != 0);
    // The stored amounts stand; the count is the lines'.
    Totals shown = d.totals;
    shown.count = static_cast<int>(d.lines.size());
    m_totals = shown;
    m_totalsPanel->show(shown);
    m_prvBalance = d.prvBalance;
    m_header->showBalance(d.prvBalance);
    m_entry->setParty(d.header.party);
    // Replaces the balance stored with the document. While browsing no document is left out of the
    // query, unlike during an edit.
    if (m_config.header.currentBalanceOnShow)
        refreshBalance();
}

void TradeDocumentScreen::recordShown()
{
    // The buttons again from the rights, now that the shown document is known
    // and its lock can be judged.
    setMode(mode());
}

// Auto Print prints the document just saved, and only when it is the one
// shown: never another one shown later or instead.
void TradeDocumentScreen::savedRecordShown(qint64 key)
{
    if (m_autoPrint->isChecked() && key > 0 && m_shown && m_shown->id == key)
        printShown(true);
}

void TradeDocumentScreen::modeChanged(Mode mode)
{
    const bool entering = mode != Browse;
    // In Edit the New button carries out the save, so it follows the right to edit rather than the
    // right to add.
    if (mode == Edit)
        newButton()->setEnabled(ui::rightsAllow(rights(), ui::RightsAction::Edit));
    m_search->setEnabled(!entering && (m_navigator.recordCount() > 0 || m_navigator.state().tableCount != 0));
    if (!entering && m_shown) {
        const LockFacts facts = lockFacts();
        const EditPermission p = editPermission(facts, rights());
        // Combined with the state the button already has, so the lock can only take away what the
        // rights gave and never switches a button on.
        editButton()->setEnabled(editButton()->isEnabled() && p.edit);
        deleteButton()->setEnabled(deleteButton()->isEnabled() && p.remove);
        // Keeps the first word of the status and replaces the rest with the reason: "A B C"
        // becomes "A" and the reason. Running it again gives the same text, so the reason does not
        // pile up.
        if (!facts.sameFamily)
            setStatusText(statusText().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + p.reason);
    }
}

// Never refuses; it serves to refill the choosers and the item list before a new document is
// entered.
bool TradeDocumentScreen::newRefused()
{
    m_header->fillChoosers(HeaderPanel::ChooserFill::ForNew);
    m_entry->fillItems();
    return false;
}

void TradeDocumentScreen::prepareNewRecord()
{
    const settings::AppSettings& s = settingsNow();
    const DocKind& kind = m_config.docKind();
    // Orders are numbered within the session, other kinds within the current numbering scope.
    const QString number = kind.isOrder()
                               ? accounts::nextOrderNo(m_connection, kind.prefix, s.gSessionID)
                               : accounts::nextVoucherNo(m_connection, kind.prefix, accounts::currentNumberingScope());
    m_header->setNumber(number);
    m_header->setRemarks(baseRemark(kind, number));
    // The configured party goes before the kind's cash party, and 0 means none: a preset of 12
    // with cash party 7 gives 12, a preset of 0 gives 7. It is used only where the screen presets
    // a party and gShowParty is on.
    const qint64 preset = m_config.header.presetParty != 0 ? m_config.header.presetParty : kind.cashParty;
    if (m_config.header.presetCashParty && s.gShowParty != 0 && preset != 0)
        m_header->presetParty(preset);
    // Called even without a preset, so that the entry line, the cash rule, the balance and the
    // totals all start from the party the header now holds.
    partyChanged();
}

void TradeDocumentScreen::beginEdit()
{
    // The number box may hold a number typed to jump to: the document keeps its own.
    if (m_shown)
        m_header->setNumber(m_shown->header.number);
    m_header->fillChoosers(HeaderPanel::ChooserFill::KeepShown);
    m_entry->fillItems();
    m_entry->clear();
    // While entering, the balance is the party's without this document.
    refreshBalance();
    m_entry->focusCode();
}

// In Edit the focus starts on the entry line. For a new document it depends on whether a party is
// preset, and falls back to the item code when the configured name is empty or finds no widget.
QWidget* TradeDocumentScreen::firstField() const
{
    if (mode() == Edit)
        return m_entry->control(m_config.entry.editFocus);
    const bool preset = m_config.header.presetCashParty && settingsNow().gShowParty != 0;
    const QString name = preset ? m_config.header.newFocusPreset : m_config.header.newFocus;
    QWidget* w = named(name);
    return w ? w : m_entry->control(QStringLiteral("txt_ItemCode"));
}

// Passes the header's party on to the entry line and the totals. The cash flag is set before
// recalculate(), so that the new totals are shown under the new party's rule. While browsing, the
// balance shown with the document is left as it is.
void TradeDocumentScreen::partyChanged()
{
    const qint64 party = m_header->party();
    m_entry->setParty(party);
    m_totalsPanel->setCashParty(party != 0 && party == m_config.docKind().cashParty);
    if (mode() != Browse)
        refreshBalance();
    recalculate();
}

void TradeDocumentScreen::refreshBalance()
{
    const qint64 party = m_header->party();
    // Stays 0 for stock kinds and for a document without a party, so the last party's balance is
    // not carried over.
    m_prvBalance = 0;
    if (party > 0 && !m_config.docKind().isStock()) {
        // An edited document is left out, since otherwise its own amount would count as part of
        // the balance before it.
        m_prvBalance = m_store.previousBalance(party, saveContext(), mode() == Edit ? shownId() : 0);
        m_header->showBalance(m_prvBalance);
    } else {
        // A number that names no party shows 0; no number, nothing.
        m_header->showBalance(m_header->partyNumberEmpty() ? std::nullopt : std::optional<double>(0));
    }
}

void TradeDocumentScreen::recalculate()
{
    TotalsRules rules = m_config.totals.rules;
    // The decimals come from the settings at each call, not from the screen's configuration.
    rules.decimals = settingsNow().gDecimal;
    // A stored document keeps the amounts it was saved with, even if computing them again under
    // today's rules or decimals would give others.
    if (mode() == Browse && m_shown)
        return;
    m_totals = computeTotals(m_lines->lines(), m_totalsPanel->typed(), rules);
    m_totalsPanel->show(m_totals);
}

SaveContext TradeDocumentScreen::saveContext() const
{
    const settings::AppSettings& s = settingsNow();
    SaveContext c;
    c.accounts = kindAccounts(m_config.docKind(), s);
    c.sessionId = s.gSessionID;
    c.nextVNo = s.gNextVNo;
    c.workDate = s.gWorkDate;
    c.decimals = s.gDecimal;
    // Only setting 2 puts the stock test inside the save, where short stock stops it. Setting 1
    // asks its questions beforehand in stockAllowsAllRows(), and for other values shortStockStops
    // is left unset.
    if (m_config.stock == StockTest::OnOutgoing && s.gCheckStockQTY == 2)
        c.shortStockStops = catalogue::stockSettingsOf(s);
    return c;
}

DocumentValue TradeDocumentScreen::documentValue() const
{
    DocumentValue v;
    v.header = m_header->value();
    // Without a remarks box nobody can type remarks, so they are made from the kind and the number
    // the document has now.
    if (!m_config.header.remarksBox)
        v.header.remarks = baseRemark(m_config.docKind(), v.header.number);
    v.lines = m_lines->lines();
    // These are the totals last computed, not computed again here, so a change to the lines or
    // typed values must have gone through recalculate() first.
    v.totals = m_totals;
    return v;
}

// Returns true when there was something to refuse, so callers can stop at once. The focus moves
// after the message has been shown, and only to a widget that is enabled and visible.
bool TradeDocumentScreen::refuse(const std::optional<Refusal>& refusal)
{
    if (!refusal)
        return false;
    say(*refusal);
    if (QWidget* w = named(refusal->focus); w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
    return true;
}

// Checks the typed line, then the stock, and changes the grid only when both pass. A refusal
// leaves the entry line as typed.
void TradeDocumentScreen::addLine()
{
    const TradeLine line = m_entry->line();
    const settings::AppSettings& s = settingsNow();
    EntryCheck check;
    check.model = m_config.entry.model;
    check.line = line;
    check.grid = &m_lines->lines();
    check.allowDuplicate = s.gAllowDuplicateInSystemVouchers;
    check.qtyFocus = m_config.entry.qtyFocus;
    check.rateFocus = m_config.entry.rateFocus;
    if (refuse(checkEntry(check)))
        return;
    if (m_config.stock == StockTest::OnOutgoing && s.gCheckStockQTY != 0) {
        // The unsaved rows count as well: with a balance of 10 and 4 taken by other rows of this
        // item, the new line is judged against 6. In Edit the stored document is left out of the
        // balance, as its rows are already in the grid and would count twice.
        const double available =
            catalogue::stockBalance(m_connection, catalogue::stockSettingsOf(s), s.gSessionID, line.itemId,
                                    m_header->value().date, true, mode() == Edit ? shownId() : 0) -
            takenByOtherRows(m_lines->lines(), line.itemId);
        const StockVerdict verdict = stockVerdict(s.gCheckStockQTY, available, stockNeeded(line), line.title);
        // The question is put only for an Ask verdict, and its default is No, so a hasty Enter
        // does not add the line.
        const bool refused = verdict.kind == StockVerdict::Refuse ||
                             (verdict.kind == StockVerdict::Ask && !ui::messages().question(verdict.text, QString(), ui::DefaultButton::No));
        if (verdict.kind == StockVerdict::Refuse)
            ui::messages().critical(verdict.text);
        if (refused) {
            if (QWidget* item = m_entry->control(QStringLiteral("dbc_Item")); item->isEnabled())
                item->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // If the line was taken back from the grid, the held original is dropped, or it could return
    // beside its changed version. The changed line goes to the end, not to its old place.
    m_entry->releaseTakenBack();
    m_lines->append(line);
    recalculate();
    m_entry->clear();
    m_entry->focusCode();
}

// Moves a grid line to the entry line for change. Rows that hold no line are ignored, and an entry
// line in use must be cleared first, so that its contents are not overwritten.
void TradeDocumentScreen::takeBackRow(int row)
{
    if (mode() == Browse || m_lines->indexOfRow(row) < 0)
        return;
    if (m_entry->inUse()) {
        ui::messages().info(QStringLiteral("First Clear the above entry...."));
        return;
    }
    // Read before takeRow(), after which the row no longer stands for this line. The entry panel
    // keeps the index so that the line can go back there.
    const int index = m_lines->indexOfRow(row);
    m_entry->takeBack(m_lines->takeRow(row), index);
    recalculate();
    if (m_config.entry.takeBackFocusesCode)
        m_entry->focusCode();
}

void TradeDocumentScreen::removeRow(int row)
{
    const int index = m_lines->indexOfRow(row);
    if (mode() == Browse || index < 0)
        return;
    // A reference into the grid's lines, valid only until takeRow() below; the title is therefore
    // read for the question first.
    const TradeLine& line = m_lines->lines()[static_cast<std::size_t>(index)];
    if (!ui::messages().question(
            QStringLiteral("Are you sure you want to Remove the Selected Entry...\n[ %1 ]").arg(line.title),
            QStringLiteral("Remove Confirmation"), ui::DefaultButton::Yes))
        return;
    m_lines->takeRow(row);
    // The entry panel may hold a line taken back with its old index, and a removal above that
    // place shifts it.
    m_entry->rowRemoved(index);
    recalculate();
    ui::FlexGrid* grid = m_lines->grid();
    // Selects the line that moved up into the removed row, or the last one if none did: after
    // removing row 5, with rows() now 5, row 4 is selected.
    grid->setRow(std::min(row, grid->rows() - 1));
    if (grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
}

// Returning false keeps the entry open. A typed item code is cleared first, whichever way the
// cancel came. Esc then only moves to the configured target while that is usable, so it does not
// cancel there; a cancel by other means goes through.
bool TradeDocumentScreen::beforeCancel()
{
    if (m_entry->codeTyped()) {
        m_entry->clear();
        m_entry->focusCode();
        return false;
    }
    if (cancelledByEsc()) {
        if (QWidget* target = named(m_config.header.escTarget); target && target->isEnabled() && target->isVisible()) {
            target->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// The rights are applied before the screen is handed out, so the caller never holds one without
// them. The screen and the rights check share the process connection.
QWidget* openTradeScreen(const QString& objectName)
{
    const ScreenConfig& config = screenConfig(objectName);
    auto* screen = new TradeDocumentScreen(db::processConnection(), config);
    settings::gateByRights(*screen, db::processConnection(), config.docKind().rightsKey);
    return screen;
}

} // namespace orvex::trade
