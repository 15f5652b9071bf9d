/*
 * Fills in the account side of a transfer screen whose widgets and flow belong to
 * DataTransferScreen. It supplies the wording, ties one AccountPicker to each pair of number box
 * and title list, and answers the base class's questions about the two choices through those
 * pickers. moveLines gathers both accounts and the optional session and dates into one
 * PostingTransfer, and reports the number of moved lines, or -1 when the move failed.
 */
#include "frm_AccountTransferData.h"

#include "AccountPicker.h"
#include "AccountsError.h"
#include "PostingTransfer.h"
#include "ScreenStartChecks.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvex::accounts {

namespace {

DataTransferTexts accountTexts()
{
    DataTransferTexts texts;
    texts.objectName = QStringLiteral("frm_AccountTransferData");
    texts.windowTitle = QStringLiteral(" Transfer Account Data");
    texts.heading = QStringLiteral("Transfer Account Data");
    texts.fromCaption = QStringLiteral("A/c No From :");
    texts.toCaption = QStringLiteral("A/c No To :");
    texts.noun = QStringLiteral("Account No");
    texts.plural = QStringLiteral("Accounts");
    texts.noFrom = QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions.");
    texts.noTo = QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions.");
    texts.same = QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Account Title "
                                "To Transfer Transactions.");
    // %1 is the place for the count, in the style of QString::arg.
    texts.movedLine = QStringLiteral("\n \n %1 Posting Line(s) Moved.");
    texts.questionDefault = ui::DefaultButton::No;
    texts.emptyToDateTakesFromDate = true;
    return texts;
}

} // namespace

frm_AccountTransferData::frm_AccountTransferData(db::Connection& connection, QWidget* parent)
    : DataTransferScreen(connection, accountTexts(), parent)
{
    // Each picker gets its own box and list, so the two sides can't change each other's choice.
    m_from = new AccountPicker(connection, m_fromCode, m_fromList);
    m_to = new AccountPicker(connection, m_toCode, m_toList);
}

bool frm_AccountTransferData::canStart()
{
    return screenCanStart(m_connection,
                          QStringLiteral("No Account No is  Defined. Please First Make At least One Account."));
}

void frm_AccountTransferData::populateLists()
{
    m_from->populate();
    m_to->populate();
}

bool frm_AccountTransferData::hasChoice(Side side) const
{
    return (side == Side::From ? m_from : m_to)->hasAccount();
}

bool frm_AccountTransferData::sameChoice() const
{
    return m_from->accountNo() == m_to->accountNo();
}

QString frm_AccountTransferData::choiceText(Side side) const
{
    const QLineEdit* number = side == Side::From ? m_fromCode : m_toCode;
    const AccountPicker* picker = side == Side::From ? m_from : m_to;
    // The number is read from the box and cut to a whole number, the title comes from the picker:
    // 101001 with the title Cash gives " [ 101001  -  Cash ] ".
    return QStringLiteral(" [ ") + QString::number(static_cast<qint64>(ui::leadingNumber(number->text()))) +
           QStringLiteral("  -  ") + picker->title() + QStringLiteral(" ] ");
}

int frm_AccountTransferData::moveLines()
{
    PostingTransfer criteria;
    criteria.fromAccount = m_from->accountNo();
    criteria.toAccount = m_to->accountNo();
    // Session and dates are narrowing criteria: one left empty on the screen is not set here and
    // keeps the default of PostingTransfer.
    if (m_session->hasChoice())
        criteria.sessionId = m_session->boundValue().toLongLong();
    if (!m_dateFrom->isNull())
        criteria.dateFrom = m_dateFrom->date();
    if (!m_dateTo->isNull())
        criteria.dateTo = m_dateTo->date();

    // Neither a second transfer nor a close can be clicked while the move runs; both buttons come
    // back once ui::guarded returns.
    m_transfer->setEnabled(false);
    m_close->setEnabled(false);
    // Stays -1 when transferPostings throws, which keeps a failed move apart from one that found 0
    // lines.
    int moved = -1;
    // The move is committed before anything is said about it.
    ui::guarded([&] {
        try {
            moved = transferPostings(m_connection, criteria);
        } catch (const AccountsError& refused) {
            ui::messages().critical(refused.message(), QString());
        }
    });
    m_transfer->setEnabled(true);
    m_close->setEnabled(true);
    return moved;
}

} // namespace orvex::accounts
