#include "TradeDocumentScreen.h"

#include "EntryLinePanel.h"
#include "HeaderPanel.h"
#include "LineGrid.h"
#include "SourceInvoice.h"
#include "TotalsPanel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/SearchList.h"
#include "settings/AppSettings.h"

// Loading a return from the invoice it returns: one invoice, picked by the
// user when its number names several, its lines in place of the grid's.

namespace orvex::trade {

namespace {

// The invoice the user picks among those carrying the number; 0 when the
// list is closed without a choice.
qint64 pickSourceInvoice(db::Connection& connection, const SourceConfig& source, qint64 number, qint64 session)
{
    ui::SearchList list;
    list.setListConnection(&connection);
    list.setListCaption(source.listCaption);
    list.setSqlText(sourceCandidatesSql(), sourceCandidatesParams(docKind(source.kind), number, session));
    list.addColumn(0, QStringLiteral("VoucherID"), QStringLiteral("VoucherID"));
    list.addColumn(1500, QStringLiteral("VoucherNo"), QStringLiteral("Voucher No"));
    list.addColumn(1600, QStringLiteral("VoucherDate"), QStringLiteral("Date"));
    list.addColumn(4500, QStringLiteral("AccountTitle"), QStringLiteral("Party"));
    list.addColumn(1800, QStringLiteral("NetAmount"), QStringLiteral("Net Amount"));
    list.setReturnField(QStringLiteral("VoucherID"));
    list.setSearchField(QStringLiteral("AccountTitle"));
    list.setOrderField(QStringLiteral("ListOrder"));
    list.setSearchMode(2);
    list.showList();
    const QVariant chosen = list.selectedValue();
    return chosen.isNull() ? 0 : chosen.toLongLong();
}

} // namespace

void TradeDocumentScreen::loadSource()
{
    if (mode() == Browse || !m_config.header.source)
        return;
    const SourceConfig& source = *m_config.header.source;
    QWidget* numberBox = m_header->control(QStringLiteral("txt_SVNo"));
    const auto refuse = [numberBox](const QString& text) {
        ui::messages().info(text);
        if (numberBox->isEnabled())
            numberBox->setFocus(Qt::OtherFocusReason);
    };
    const QString typed = m_header->sourceText();
    if (ui::leadingNumber(typed) <= 0) {
        refuse(source.invalidMessage);
        return;
    }
    // The number as a whole number: "05" is invoice 5; "5x" names none.
    const qint64 number = ui::positiveWholeNumber(typed);
    const qint64 session = settings::appSettings().gSessionID;
    const std::vector<SourceCandidate> candidates =
        sourceCandidates(m_connection, docKind(source.kind), number, session);
    if (candidates.empty()) {
        refuse(QStringLiteral("Sorry.. Voucher No Not Found..."));
        return;
    }
    qint64 id = candidates.front().id;
    if (candidates.size() > 1) {
        id = pickSourceInvoice(m_connection, source, number, session);
        if (id <= 0)
            return;   // no choice, no change
    }
    std::optional<SourceDocument> invoice =
        loadSourceInvoice(m_connection, id, m_config.entry.code == CodeBox::Barcode);
    if (!invoice) {
        refuse(QStringLiteral("Sorry.. Voucher No Not Found..."));
        return;
    }
    // An invoice saved with more decimal places: its lines and figures as
    // this return rounds them, so that the lines add up to its totals.
    const int decimals = settings::appSettings().gDecimal;
    for (TradeLine& line : invoice->lines)
        roundLineMoney(line, decimals);
    Totals& figures = invoice->typed;
    for (double* figure : {&figures.expense, &figures.addLess, &figures.invDiscount, &figures.cash})
        *figure = ui::roundHalfEven(*figure, decimals);

    DocumentHeaderValue header = invoice->header;
    // The return names the invoice it was loaded from, not the text typed.
    for (const SourceCandidate& candidate : candidates)
        if (candidate.id == id)
            header.sourceNo = candidate.number;
    if (source.fields.billAndPeople &&
        sourceFamily(m_connection, docKind(source.kind), id) != m_config.store.entryModel) {
        // Another family's bill number and TransID name other things: they are not copied.
        header.billNo.clear();
        header.trans = 0;
    }
    m_header->applySource(header, source.fields);
    m_totalsPanel->takeFromSource(invoice->typed, source.fields);
    // A row taken back belonged to the lines now replaced: it goes nowhere.
    m_entry->releaseTakenBack();
    m_lines->setLines(invoice->lines);
    // The loaded party's balance, as if the user had chosen it.
    partyChanged();
    m_entry->focusCode();
}

} // namespace orvex::trade
