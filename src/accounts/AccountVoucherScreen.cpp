/*
 * Runs the entry screen for one kind of account voucher, on top of the general record screen,
 * which calls the overrides here to load, show, edit and save. The navigator holds the keys of the
 * vouchers that can be browsed, the store reads and writes them, and the lines panel holds the
 * detail rows. m_shown is the voucher last loaded and feeds the lock rule and printing;
 * m_shownNumber is the number a draft is saved with. loadRecords must fix the session before the
 * base class loads, since that session limits which vouchers the screen accepts.
 */
#include "AccountVoucherScreen.h"

#include "LockRule.h"
#include "ScreenStartChecks.h"
#include "VoucherLinesPanel.h"
#include "VoucherPrint.h"
#include "frm_SearchWindowAccounts.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/CaptionNames.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/RightsWords.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

namespace orvex::accounts {

namespace {

const settings::AppSettings& settingsNow() { return settings::appSettings(); }

ui::RecordEntryTexts voucherTexts()
{
    ui::RecordEntryTexts t;
    t.editQuestionTitle = QString();
    t.askCancelAsVoucher();
    t.closeRefusalTitle = QString();
    t.loading = QStringLiteral("Please wait while loading Products Information");
    t.statusPrefix = QStringLiteral("Record:");
    t.newStatusPrefix = QStringLiteral("Record:");
    return t;
}

ui::RecordEntryOptions voucherOptions()
{
    ui::RecordEntryOptions o;
    o.navigationButtons = true;
    o.printButton = true;
    o.cancelShowsLatest = false;
    o.confirmEdit = true;
    return o;
}

// The chooser stays disabled, so its content comes from code: the session is set on loading, on
// showing a voucher and on starting a new one.
ui::DataCombo* displayChooser(QWidget* parent, const char* name)
{
    auto* chooser = new ui::DataCombo(parent);
    chooser->setObjectName(QString::fromLatin1(name));
    chooser->setEnabled(false);
    return chooser;
}

} // namespace

// The navigator starts with a query that has no session condition and parameters to match.
// loadRecords replaces both together once the session is known; changing one alone would leave the
// placeholders and values out of step.
AccountVoucherScreen::AccountVoucherScreen(db::Connection& connection, const VoucherKindConfig& kind, QWidget* parent)
    : ui::RecordEntryScreen(voucherTexts(), voucherOptions(), parent), m_connection(connection), m_kind(kind),
      m_store(connection, kind),
      m_navigator(connection, QStringLiteral("Voucher"), QStringLiteral("VoucherID"), m_store.navigatorSql(false))
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    m_navigator.state().baseParams = m_store.navigatorParams(std::nullopt);
    setSource(&m_navigator);
    build();
}

AccountVoucherScreen::~AccountVoucherScreen() = default;

QWidget* AccountVoucherScreen::buildHeader()
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Frame1"));
    m_session = displayChooser(header, "dbc_Session");
    m_businessUnit = displayChooser(header, "dbc_BusinessUnit");
    m_remarks = ui::namedLineEdit(header, QStringLiteral("txt_RemarksMaster"), 200);
    ui::selectAllOnFocus(m_remarks);
    m_date = new ui::DateEdit(header);
    m_date->setObjectName(QStringLiteral("dtp_Date"));
    // The voucher number is split over two boxes: this one shows the kind's fixed prefix and takes
    // neither typing nor focus, the next one holds the rest.
    m_code = ui::namedLineEdit(header, QStringLiteral("txt_Code"), 4);
    m_code->setText(m_kind.numberPrefix());
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_number = ui::namedLineEdit(header, QStringLiteral("txt_VNo"), 8);
    m_number->setAlignment(Qt::AlignCenter);
    ui::installNumberFilter(m_number, ui::NumberFilter::Strict);
    ui::selectAllOnFocus(m_number);
    m_go = ui::namedButton(header, QStringLiteral("cmd_GO"), QStringLiteral("&Go"));
    m_go->setAutoDefault(false);

    auto* grid = new QGridLayout(header);
    auto label = [&](const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, header);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Session :"), m_session), 0, 0);
    grid->addWidget(m_session, 0, 1);
    grid->addWidget(label(QStringLiteral("Business Unit :"), m_businessUnit), 0, 2);
    grid->addWidget(m_businessUnit, 0, 3, 1, 4);
    grid->addWidget(label(m_kind.remarksLabel, m_remarks), 1, 0);
    grid->addWidget(m_remarks, 1, 1, 1, 6);
    grid->addWidget(label(QStringLiteral("Date :"), m_date), 2, 0);
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(label(m_kind.numberLabel, m_number), 2, 2);
    grid->addWidget(m_code, 2, 3);
    grid->addWidget(m_number, 2, 4);
    grid->addWidget(m_go, 2, 5);
    grid->setColumnStretch(6, 1);
    return header;
}

void AccountVoucherScreen::build()
{
    QWidget* header = buildHeader();
    // The panel gets a function instead of the number itself, so it reads the box's text at the
    // time it asks.
    m_lines = new VoucherLinesPanel(m_connection, m_kind, enterKeys(), [this] { return m_number->text(); }, this);

    // The cast is unchecked and relies on the base class laying out its command frame with a
    // QHBoxLayout.
    auto* commands = static_cast<QHBoxLayout*>(commandFrame()->layout());
    m_searchButton = ui::namedButton(commandFrame(), QStringLiteral("cmd_Search"), QStringLiteral("Searc&h"));
    m_searchButton->setAutoDefault(false);
    commands->insertWidget(commands->indexOf(printButton()), m_searchButton);
    // The print choices stand one above the other beside Print, so that the
    // command row fits a maximised window on a 1024x768 display.
    auto* printChoices = new QVBoxLayout;
    printChoices->setSpacing(2);
    m_autoPrint = new QCheckBox(QStringLiteral("Auto Print"), commandFrame());
    m_autoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    printChoices->addWidget(m_autoPrint);
    // A kind without print styles gets no style box, so each later use of m_style tests the
    // pointer first.
    if (!m_kind.printStyles.isEmpty()) {
        m_style = new QComboBox(commandFrame());
        m_style->setObjectName(QStringLiteral("cbo_PrintStyle"));
        ui::nameBox(m_style, QStringLiteral("Print Style"));
        printChoices->addWidget(m_style);
    }
    // The position of Print is looked up again because inserting Search before it has moved it by
    // one.
    commands->insertLayout(commands->indexOf(printButton()) + 1, printChoices);

    auto* bottom = new QHBoxLayout;
    for (QWidget* frame : {navigationFrame(), commandFrame()})
        frame->layout()->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(navigationFrame());
    bottom->addWidget(commandFrame(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::screenHeading(this, m_kind.heading));
    layout->addWidget(header);
    layout->addWidget(m_lines, 1);
    layout->addLayout(bottom);
    layout->addWidget(statusBar());
    resize(ui::twipsToPixels(14880), ui::twipsToPixels(8700));

    // textEdited fires for typing but not for setText, so showing a stored voucher does not
    // overwrite the line's remarks.
    if (m_kind.copyRemarksToLine)
        connect(m_remarks, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (m_remarks->hasFocus())
                m_lines->setLineRemarks(text.trimmed());
        });
    connect(m_go, &QPushButton::clicked, this, [this] { ui::guarded([this] { jump(); }); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { ui::guarded([this] { openSearch(); }); });
    setTabChain();
}

// Sets the order in which Tab walks the screen by linking each widget to the one before it. The
// base class's buttons are found by object name, so renaming one there breaks the chain here. It
// runs at the end of build, when the widgets created there exist.
void AccountVoucherScreen::setTabChain()
{
    QList<QWidget*> chain{m_session, m_businessUnit, m_remarks, m_date, m_number, m_go};
    chain << m_lines->tabChain();
    for (const char* name : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_New", "cmd_Edit", "cmd_Delete",
                             "cmd_Search", "cmd_Print"})
        chain << findChild<QWidget*>(QString::fromLatin1(name));
    if (m_style)
        chain << m_autoPrint << m_style << closeButton();
    else
        chain << closeButton() << m_autoPrint;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// 0 stands for no voucher shown.
qint64 AccountVoucherScreen::shownId() const { return m_shown ? m_shown->id : 0; }

std::optional<qint64> AccountVoucherScreen::chosenSession() const
{
    if (!m_session->hasChoice())
        return std::nullopt;
    return m_session->boundValue().toLongLong();
}

// Prepares the choosers, then narrows the navigator to the session, and only then lets the base
// class load the records; a base load before that would still use the query without a session.
void AccountVoucherScreen::loadRecords()
{
    if (!screenCanStart(m_connection,
                        QStringLiteral("No Account No is  Defined. Please First Make At least One Account."))) {
        // The base class's loading is skipped, so the screen shows no records before it closes.
        closeLater();
        return;
    }
    const settings::AppSettings& s = settingsNow();
    if (m_style) {
        m_style->clear();
        m_style->addItems(m_kind.printStyles);
        m_style->setCurrentIndex(0);
    }
    const db::RecordSet sessions = m_store.sessionRows();
    if (sessions.isEmpty()) {
        m_session->clearRows();
    } else {
        m_session->setRowSource(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
        // New vouchers are saved under the settings' session: the screen
        // browses that one whenever it is listed, so that a saved voucher is
        // among those shown.
        QVariant chosen = sessions.value(0, QStringLiteral("SessionID"));
        // The first row is the fallback. With sessions 5, 7 and 9 listed, a settings' session of 7
        // is chosen, while one of 8 leaves 5.
        for (int r = 0; r < sessions.recordCount(); ++r) {
            if (sessions.value(r, QStringLiteral("SessionID")).toLongLong() == s.gSessionID)
                chosen = sessions.value(r, QStringLiteral("SessionID"));
        }
        m_session->setBoundValue(chosen);
    }
    m_lines->populateAccounts(s.gCash);
    // The screen's vouchers: its kind in the chosen session, fixed from now on.
    m_baseSession = chosenSession();
    // Both calls depend on whether a session is set, so that the query and its parameters agree.
    m_navigator.state().baseSql = m_store.navigatorSql(m_baseSession.has_value());
    m_navigator.state().baseParams = m_store.navigatorParams(m_baseSession);
    ui::RecordEntryScreen::loadRecords();
    m_autoPrint->setChecked(s.gAutoPrintAccount);
}

// The number box and Go work the opposite way to the entry fields: while browsing they serve to
// jump to a voucher, and during entry the number cannot be changed. Auto Print of a cash voucher
// is left to modeChanged, which also asks whether there are records.
void AccountVoucherScreen::setFieldsEditable(bool editable)
{
    m_lines->setEntryState(editable);
    m_date->setEnabled(editable);
    m_remarks->setEnabled(editable);
    m_number->setEnabled(!editable);
    m_go->setEnabled(!editable);
    if (!m_kind.isCash())
        m_autoPrint->setEnabled(!editable);
    if (m_style)
        m_style->setEnabled(!editable);
    m_lines->placeGrid(editable);
}

// Dropping m_shown first leaves printing and the lock rule without a voucher to act on. The
// session is not cleared.
void AccountVoucherScreen::clearFields()
{
    m_shown.reset();
    m_lines->clear();
    m_date->setDate(settingsNow().gWorkDate);
    m_remarks->clear();
    m_number->clear();
    // print takes index 0 as the plain style and anything else as the logo style, so a cleared
    // screen falls back to the logo.
    if (m_style)
        m_style->setCurrentIndex(1);
}

void AccountVoucherScreen::fillFields()
{
    // When the current key gives no voucher, m_shown ends up empty and the remaining fields are
    // not touched.
    m_shown = m_store.load(m_navigator.currentKey());
    if (!m_shown)
        return;
    const LoadedVoucher& v = *m_shown;
    m_date->setDate(v.date);
    m_session->setBoundValue(v.sessionId);
    if (m_kind.isCash())
        m_businessUnit->setEditText(settingsNow().gCompanyName);
    // The stored number includes the prefix; with a prefix of three characters the box shows the
    // text from the fourth on.
    m_number->setText(v.voucherNo.mid(m_kind.numberPrefix().size()));
    m_remarks->setText(v.remarks);
    m_lines->showRows(v.rows);
}

void AccountVoucherScreen::recordShown()
{
    // The buttons again from the rights, then the lock of the voucher now shown.
    setMode(mode());
    m_lines->placeGrid(mode() != Browse);
    // Only the voucher written is auto-printed, never another one shown instead.
    if (const qint64 written = std::exchange(m_printAfterWrite, 0)) {
        if (m_shown && m_shown->id == written
            && settings::checkRight(m_connection, m_kind.menuKey, ui::RightsAction::Print))
            print(true);
    }
}

// Adjusts the buttons after a change of mode. recordShown sets the same mode again for a newly
// shown voucher, because the lock depends on the voucher as well as on the mode.
void AccountVoucherScreen::modeChanged(Mode mode)
{
    const bool browsing = mode == Browse;
    const bool any = source().recordCount() > 0;
    // An edit is saved by the right to edit.
    if (mode == Edit)
        newButton()->setEnabled(ui::rightsAllow(rights(), ui::RightsAction::Edit));
    m_searchButton->setEnabled(browsing && (any || m_kind.searchWithoutVouchers));
    if (m_kind.isCash())
        m_autoPrint->setEnabled(browsing && any);
    if (browsing && m_shown) {
        LockFacts facts;
        facts.voucherDate = m_shown->date;
        facts.workDate = settingsNow().gWorkDate;
        facts.readOnly = m_shown->readOnly;
        facts.modifyBackDate = settingsNow().gModifyBackDateVouchers;
        facts.readOnlyLocksAnyDay = true;
        const EditPermission p = editPermission(facts, rights());
        // The lock can only take a button away: one already disabled stays disabled even if the
        // voucher itself is free.
        editButton()->setEnabled(editButton()->isEnabled() && p.edit);
        deleteButton()->setEnabled(deleteButton()->isEnabled() && p.remove);
    }
}

// Tells whether the shown voucher is locked, after giving the user the reason. With nothing shown
// there is nothing to refuse.
bool AccountVoucherScreen::lockRefuses()
{
    if (!m_shown)
        return false;
    // Read again from the database, because the voucher may have been changed or deleted since it
    // was shown. If it is gone, m_shown stays empty and the action is refused.
    m_shown = m_store.load(m_shown->id);
    if (!m_shown) {
        ui::messages().info(DocumentGoneError().message());
        return true;
    }
    LockFacts facts;
    facts.voucherDate = m_shown->date;
    facts.workDate = settingsNow().gWorkDate;
    facts.readOnly = m_shown->readOnly;
    facts.modifyBackDate = settingsNow().gModifyBackDateVouchers;
    facts.readOnlyLocksAnyDay = true;
    // Passing both rights leaves the dates and the read-only mark to decide. Deleting is refused
    // by the same test as editing, through p.edit.
    const EditPermission p = editPermission(facts, QStringLiteral("EDIT DELETE"));
    if (p.edit)
        return false;
    ui::messages().info(p.reason);
    return true;
}

bool AccountVoucherScreen::editRefused() { return source().hasRecord() && lockRefuses(); }

bool AccountVoucherScreen::deleteRefused() { return lockRefuses(); }

// Fills the fields for a new voucher from the settings. The number is a proposal kept in
// m_shownNumber, which the draft hands to the store on saving.
void AccountVoucherScreen::prepareNewRecord()
{
    const settings::AppSettings& s = settingsNow();
    m_session->setBoundValue(s.gSessionID);
    m_shownNumber = nextVoucherNo(m_connection, m_kind.prefix, currentNumberingScope());
    m_number->setText(m_shownNumber);
    // The default remarks are made from the number's value, not from the text in the box.
    const QString remarks = m_kind.defaultRemarks(ui::plainNumber(ui::leadingNumber(m_shownNumber)));
    m_remarks->setText(remarks);
    // setText does not fire textEdited, so the line's remarks have to be set here as well.
    m_lines->setLineRemarks(remarks);
    m_date->setDate(s.gWorkDate);
    m_lines->placeGrid(true);
}

void AccountVoucherScreen::beginEdit()
{
    // The number box may hold a number typed to jump to: the voucher keeps its own.
    if (m_shown)
        m_number->setText(m_shown->voucherNo.mid(m_kind.numberPrefix().size()));
    // Taken after the box has been restored; the other way round, a number typed for a jump would
    // go into the draft as the voucher's own.
    m_shownNumber = m_number->text();
    m_lines->clearEntry();
    m_lines->placeGrid(true);
}

// Found by object name, as the box is not created in this class; the result is null if no child
// bears that name.
QWidget* AccountVoucherScreen::firstField() const { return findChild<QWidget*>(QStringLiteral("txt_AccountNo")); }

// Gathers what the rules need from the fields, the lines and the settings, and shows the refusal
// if there is one. True means that the save must stop and the user has been told why.
bool AccountVoucherScreen::voucherRefused()
{
    const settings::AppSettings& s = settingsNow();
    VoucherFacts facts;
    facts.sessionChosen = m_session->hasChoice();
    facts.number = ui::leadingNumber(m_number->text());
    facts.lineCount = int(m_lines->rows().size());
    facts.totals = m_lines->totals();
    facts.date = m_date->date();
    facts.workDate = s.gWorkDate;
    facts.sessionFrom = s.gSessionFrom;
    // The rules see the remarks in the form in which they would be saved, which may differ from
    // the text typed.
    facts.remarks = headerRemarksToSave(m_kind, m_remarks->text());
    facts.takenBackHeld = m_lines->holdsTakenBack();
    const auto refusal = checkVoucher(m_kind, facts);
    if (refusal)
        showRefusal(*refusal, this);
    return refusal.has_value();
}

// The number comes from m_shownNumber and not from the box, so it is the one fixed when entry
// began.
VoucherDraft AccountVoucherScreen::draft() const
{
    VoucherDraft d;
    d.date = m_date->date();
    d.sessionId = m_session->boundValue().toLongLong();
    d.remarks = m_remarks->text();
    d.shownNumber = m_shownNumber;
    d.rows = m_lines->rows();
    return d;
}

// Built at each save, so it carries the settings in force at that moment and not those from when
// the screen was opened.
VoucherSaveContext AccountVoucherScreen::saveContext() const
{
    const settings::AppSettings& s = settingsNow();
    VoucherSaveContext c;
    c.numbering = currentNumberingScope();
    c.cash = {s.gCash, s.gAddEachDetailEntryInAccountVouchers};
    return c;
}

// Checks, saves, then notes the new key for the base class and for printing. The print itself
// waits for recordShown, when the saved voucher is on the screen. A DocumentSaveError is shown and
// returns false; other exceptions pass to the caller.
bool AccountVoucherScreen::insertRecord()
{
    if (voucherRefused())
        return false;
    try {
        const SavedDocument saved = m_store.saveNew(draft(), saveContext());
        setSavedKey(saved.voucherId);
        m_printAfterWrite = m_autoPrint->isChecked() ? saved.voucherId : 0;
    } catch (const DocumentSaveError& error) {
        ui::showLastError(error.message());
        return false;
    }
    return true;
}

bool AccountVoucherScreen::updateRecord()
{
    // The entry rules come first, so a refusal there ends the save with one message. The lock is
    // tested last, on a fresh read just before the write, because it may have changed during the
    // edit.
    if (voucherRefused() || lockRefuses())
        return false;
    try {
        m_store.update(m_navigator.currentKey(), draft(), saveContext());
    } catch (const DocumentSaveError& error) {
        ui::showLastError(error.message());
        return false;
    }
    m_printAfterWrite = m_autoPrint->isChecked() ? m_navigator.currentKey() : 0;
    return true;
}

// Does not test the lock itself; that is the part of deleteRefused, which has to be asked
// beforehand.
void AccountVoucherScreen::deleteRecord() { m_store.remove(m_navigator.currentKey()); }

void AccountVoucherScreen::jump()
{
    if (mode() != Browse)
        return;
    const double number = ui::leadingNumber(m_number->text());
    // Written as a negation so that a value that is not a number is refused along with 0 and
    // negatives.
    if (!(number > 0)) {
        ui::messages().info(QStringLiteral("Invalid Voucher No..."));
        if (m_number->isEnabled())
            m_number->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The search covers the session shown in the chooser, and 0 means that no voucher has the
    // number.
    const qint64 id = m_store.findByNumber(number, m_session->boundValue().toLongLong());
    if (id == 0) {
        ui::messages().info(QStringLiteral("Sorry.. Voucher No Not Found..."));
        if (m_number->isEnabled())
            m_number->setFocus(Qt::OtherFocusReason);
        return;
    }
    navigateTo(id);
    focusNewButton();
}

void AccountVoucherScreen::openSearch()
{
    if (mode() != Browse)
        return;
    // The window does not move the screen itself: it hands the picked key to showPicked through
    // this callback.
    auto* window = new frm_SearchWindowAccounts(m_connection, m_kind.searchMode, this,
                                                [this](qint64 id) { ui::guarded([&] { showPicked(id); }); });
    m_search = window;
    ui::showChildWindow(window);
}

// A voucher of another kind or session (the window's filters allow both) is
// not one of this screen's: the screen says so and stays where it was.
void AccountVoucherScreen::showPicked(qint64 voucherId)
{
    // The pick arrives by callback, some time after openSearch tested the mode, so it is tested
    // again; moving to another voucher during entry would lose what was typed.
    if (mode() != Browse)
        return;
    if (!m_store.belongsHere(voucherId, m_baseSession)) {
        ui::messages().info(QStringLiteral("Sorry.. Voucher No Not Found..."));
        return;
    }
    navigateTo(voucherId);
    focusNewButton();
}

void AccountVoucherScreen::printRecord()
{
    // The earlier state is put back instead of simply enabling the box, which may have been
    // disabled by the mode before printing.
    const bool autoPrintEnabled = m_autoPrint->isEnabled();
    m_autoPrint->setEnabled(false);
    print(m_autoPrint->isChecked());
    m_autoPrint->setEnabled(autoPrintEnabled);
}

// Prints the voucher in m_shown; direct is passed on as given, true for an automatic print and the
// state of the Auto Print box for the Print button.
void AccountVoucherScreen::print(bool direct)
{
    if (!m_shown)
        return;
    VoucherPrintRequest request;
    request.voucherId = m_shown->id;
    request.date = m_date->date();
    // Plain needs a style box standing at its first entry. A kind without the box, or any other
    // entry, prints with the logo.
    request.style = m_style && m_style->currentIndex() == 0 ? VoucherPrintStyle::Plain : VoucherPrintStyle::Logo;
    ui::guarded([&] { printVoucher(m_connection, m_kind, request, direct); });
}

// The screen is created without a parent, so the caller has to place it or delete it. The rights
// are applied to the finished screen under the kind's menu key, before it is handed over.
QWidget* openAccountVoucher(VoucherKind kind)
{
    const VoucherKindConfig& config = voucherKind(kind);
    auto* screen = new AccountVoucherScreen(db::processConnection(), config);
    settings::gateByRights(*screen, db::processConnection(), config.menuKey);
    return screen;
}

} // namespace orvex::accounts
