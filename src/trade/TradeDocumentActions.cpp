#include "TradeDocumentScreen.h"

#include "EntryLinePanel.h"
#include "HeaderPanel.h"
#include "LineGrid.h"
#include "LockRule.h"
#include "StockCheck.h"
#include "TradePrint.h"
#include "Validation.h"
#include "accounts/DocumentSave.h"
#include "catalogue/ItemQueries.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberText.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

// The command buttons' work on the document: the date rule and the family
// judged again before a change, the checks and the stock questions before a
// save, the save, update and delete, the jump and printing.

namespace orvex::trade {

namespace {

const settings::AppSettings& settingsNow() { return settings::appSettings(); }

} // namespace

LockFacts TradeDocumentScreen::lockFacts() const
{
    LockFacts facts;
    facts.voucherDate = m_shown->header.date;
    facts.workDate = settingsNow().gWorkDate;
    facts.readOnly = m_shown->readOnly;
    facts.modifyBackDate = settingsNow().gModifyBackDateVouchers;
    facts.sameFamily = m_shown->entryModel == m_config.store.entryModel;
    if (!facts.sameFamily)
        facts.editingScreen = editingScreens(m_config.kind, m_shown->entryModel);
    return facts;
}

bool TradeDocumentScreen::lockRefuses()
{
    if (!m_shown)
        return false;
    m_shown = m_store.load(m_shown->id);
    if (!m_shown) {
        documentGone();
        return true;
    }
    // The rights are the base's to judge; here only the date rule and the family.
    const EditPermission p = editPermission(lockFacts(), QStringLiteral("EDIT DELETE"));
    if (p.edit)
        return false;
    ui::messages().info(p.reason);
    return true;
}

void TradeDocumentScreen::documentGone()
{
    ui::messages().info(accounts::DocumentGoneError().message());
    // Nothing of it is left to show or to write: back to browsing what is there.
    showLatestRecord();
    focusNewButton();
}

bool TradeDocumentScreen::editRefused()
{
    return source().hasRecord() && lockRefuses();
}

bool TradeDocumentScreen::deleteRefused() { return lockRefuses(); }

// The questions of the warning setting, asked before the save opens its
// transaction. The setting that refuses is judged inside the save itself,
// where no other save can take the same stock meanwhile.
bool TradeDocumentScreen::stockAllowsAllRows()
{
    const settings::AppSettings& s = settingsNow();
    if (m_config.stock != StockTest::OnOutgoing || s.gCheckStockQTY != 1)
        return true;
    const qint64 excluded = mode() == Edit ? shownId() : 0;
    const auto verdicts = checkAllRowsAtSave(m_connection, catalogue::stockSettingsOf(s), s.gSessionID,
                                             s.gCheckStockQTY, m_lines->lines(), m_header->value().date, excluded);
    for (const RowVerdict& v : verdicts) {
        if (!ui::messages().question(v.verdict.text, QString(), ui::DefaultButton::No))
            return false;
    }
    return true;
}

bool TradeDocumentScreen::insertRecord()
{
    // One save at a time: a second press waits for this one to end.
    const bool wasEnabled = newButton()->isEnabled();
    const Mode entering = mode();
    newButton()->setEnabled(false);
    const auto enable = qScopeGuard([this, wasEnabled, entering] {
        // A document found gone has put the screen back to browsing, with its own buttons.
        if (mode() == entering)
            newButton()->setEnabled(wasEnabled);
    });
    if (!m_lines->commitEditor())
        return false;
    const DocumentValue value = documentValue();
    const settings::AppSettings& s = settingsNow();
    DocumentCheck check;
    check.kind = &m_config.docKind();
    check.model = m_config.entry.model;
    check.date = value.header.date;
    check.workDate = s.gWorkDate;
    check.sessionFrom = s.gSessionFrom;
    check.number = static_cast<qint64>(ui::leadingNumber(value.header.number));
    check.party = value.header.party;
    check.requireBookedBy = m_config.header.requireBookedBy;
    check.bookedBy = value.header.bookedBy;
    check.requireDeliveredBy = m_config.header.requireDeliveredBy;
    check.deliveredBy = value.header.deliveredBy;
    check.entryLineInUse = m_entry->inUse();
    check.lines = &value.lines;
    check.totals = value.totals;
    check.accounts = saveContext().accounts;
    check.isDetailAccount = m_store.detailAccountCheck(check.accounts);
    check.partyMessage = m_config.header.partyMessage;
    check.netFocus = m_config.totals.invDiscName;
    check.header = &value.header;
    const HeaderConfig& h = m_config.header;
    if (h.billNo)
        check.textCaptions.insert(QStringLiteral("BillNo"), h.billNo->caption);
    if (h.customerName)
        check.textCaptions.insert(QStringLiteral("CustomerName"), h.customerName->caption);
    if (h.fatherName)
        check.textCaptions.insert(QStringLiteral("FatherName"), h.fatherName->caption);
    if (h.source)
        check.textCaptions.insert(QStringLiteral("SVoucherNo"), h.source->caption);
    if (h.refNo) {
        check.textCaptions.insert(QStringLiteral("CustomerName"), h.refNo->caption);
        check.textFocus.insert(QStringLiteral("CustomerName"), QStringLiteral("txt_RefNo"));
    }
    if (refuse(checkDocument(check)) || !stockAllowsAllRows())
        return false;
    try {
        if (mode() == Add) {
            const SavedTradeDocument saved = m_store.saveNew(value, saveContext());
            setSavedKey(saved.id);
        } else {
            if (lockRefuses())
                return false;
            m_store.update(shownId(), value, saveContext());
        }
    } catch (const accounts::DocumentGoneError&) {
        documentGone();
        return false;
    } catch (const ShortStockError& error) {
        // Rolled back: everything typed stays for the clerk to change.
        ui::messages().critical(error.message());
        return false;
    } catch (const accounts::DocumentSaveError& error) {
        ui::messages().critical(QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

bool TradeDocumentScreen::updateRecord() { return insertRecord(); }

void TradeDocumentScreen::deleteRecord()
{
    m_store.remove(m_navigator.currentKey());
    m_navigator.countAgain();
}

void TradeDocumentScreen::jump()
{
    // Only a shown document is replaced: never the one being entered.
    if (mode() != Browse)
        return;
    QWidget* numberBox = m_header->control(QStringLiteral("txt_VNo"));
    if (ui::leadingNumber(m_header->numberText()) <= 0) {
        ui::messages().info(m_config.header.invalidNumberMessage);
        numberBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 id = m_store.findByNumber(m_header->numberText(), settingsNow().gSessionID);
    if (id == 0) {
        ui::messages().info(m_config.header.numberNotFoundMessage);
        numberBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    navigateTo(id);
    focusNewButton();
}

// With Auto Print ticked, Print too goes straight to the printer.
void TradeDocumentScreen::printRecord() { printShown(m_autoPrint->isChecked()); }

void TradeDocumentScreen::printShown(bool direct)
{
    if (!m_shown)
        return;
    PrintRequest request;
    request.config = &m_config;
    request.voucherId = m_shown->id;
    request.style = m_style->currentIndex();
    request.hideCompany = m_hideCompany && m_hideCompany->isChecked();
    request.hidePrvsBalance = m_hidePrvs && m_hidePrvs->isChecked();
    request.withoutRate = m_withoutRate && m_withoutRate->isChecked();
    request.hideRate = m_hideRate && m_hideRate->isChecked();
    request.direct = direct;
    ui::guarded([&] {
        if (direct && !settings::checkRight(m_connection, m_config.docKind().rightsKey, ui::RightsAction::Print))
            return;
        printTradeDocument(m_connection, request);
    });
}

} // namespace orvex::trade
