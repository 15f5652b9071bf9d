/*
 * Shows the opening balance of a chosen account and stores a new one for the program's current
 * session. AccountPicker ties the number box and the title list together; its accountChanged
 * signal makes showChosenAccount load the balance into the label and the edit box. Updating reads
 * that box, checks the figure, stores it and clears the entry for the next account. Printing lists
 * the session's opening balances and does not depend on the account chosen.
 */
#include "frm_AccOpening.h"

#include "AccountPicker.h"
#include "AccountsReports.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/NumberText.h"
#include "OpeningBalances.h"
#include "ScreenStartChecks.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "common/LookupLists.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::accounts {

frm_AccOpening::frm_AccOpening(db::Connection& connection, QWidget* parent) : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_AccOpening"));
    setWindowTitle(QStringLiteral(" Accounts Opening Balances Posting"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsLarge"));

    auto* heading = ui::namedLabel(this, "lbl_Caption", QStringLiteral("Accounts Opening Balances Posting"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_accountNo = new QLineEdit(this);
    m_accountNo->setObjectName(QStringLiteral("txt_AccountNo"));
    ui::selectAllOnFocus(m_accountNo);
    m_accountTitle = new ui::DataCombo(this);
    m_accountTitle->setObjectName(QStringLiteral("dbc_AccountTitle"));
    // The picker is given both controls, so they must exist before it is made.
    m_picker = new AccountPicker(connection, m_accountNo, m_accountTitle);
    m_currentBalance = ui::namedLabel(this, "lbl_CurrentBalance", QStringLiteral("Current Balance."));
    m_newBalanceBox = new QLineEdit(this);
    m_newBalanceBox->setObjectName(QStringLiteral("txt_Balance"));
    // Routes the box's key presses through eventFilter, which drops characters that cannot belong
    // to a balance.
    m_newBalanceBox->installEventFilter(this);
    ui::selectAllOnFocus(m_newBalanceBox);
    m_newBalance = ui::namedLabel(this, "lbl_NewBalance", QStringLiteral("New Balance..."));
    m_update = ui::namedButton(this, "Cmd_Update", QStringLiteral("&Opening Balance Update"));
    m_print = ui::namedButton(this, "Cmd_Print", QStringLiteral("&Print"));
    m_close = ui::namedButton(this, "cmd_Close", QStringLiteral("&Close"));

    const ui::StatusPane status = ui::statusPane(this);
    m_statusBar = status.bar;
    m_status = status.panel;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Account No"), this), 0, 0);
    fields->addWidget(m_accountNo, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Account Title"), this), 1, 0);
    fields->addWidget(m_accountTitle, 1, 1);
    fields->addWidget(m_currentBalance, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Opening Balance"), this), 3, 0);
    fields->addWidget(m_newBalanceBox, 3, 1);
    fields->addWidget(m_newBalance, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_update, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);
    setTabOrder(m_accountNo, m_accountTitle);
    setTabOrder(m_accountTitle, m_newBalanceBox);
    setTabOrder(m_newBalanceBox, m_update);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(5200));

    // Every change of account passes through here, so showChosenAccount is the one place that
    // fills the balance fields.
    connect(m_picker, &AccountPicker::accountChanged, this, [this] { ui::guarded([this] { showChosenAccount(); }); });
    // Reacts only when the box is emptied while it has the focus, as when the user deletes the
    // number; code that clears it from elsewhere does not reset the whole entry.
    connect(m_accountNo, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_accountNo->hasFocus() && text.isEmpty())
            clearEntry();
    });
    ui::onKey(m_accountNo, Qt::Key_F1, [this] {
        ui::guarded([this] {
            const QVariant chosen = common::searchAccountByNo(m_connection, 0);
            // A null choice empties the number box instead of leaving the old number in it.
            m_accountNo->setText(chosen.isNull() ? QString() : chosen.toString());
        });
    });
    connect(m_update, &QPushButton::clicked, this,
            [this] { ui::guardedSave(windowTitle().trimmed(), [this] { updateOpeningBalance(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The button stays disabled while the report is prepared, so that a second click cannot
        // start another one meanwhile.
        m_print->setEnabled(false);
        ui::guarded([this] { printBalances(); });
        m_print->setEnabled(true);
    });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(); });
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->setHandler(m_accountNo, [this] {
        // Enter goes straight to the balance when the number has found an account, otherwise to
        // the title list to choose one by name. The cast gives both branches of the conditional
        // the common type QWidget*.
        QWidget* next = m_picker->hasAccount() ? static_cast<QWidget*>(m_newBalanceBox) : m_accountTitle;
        if (next->isEnabled())
            next->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void frm_AccOpening::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centering, the start check and the filling of the account list happen at the first show
    // only; later shows just set the focus.
    if (!m_activated) {
        m_activated = true;
        ui::centerForm(this);
        // Starts as true, so that the screen is closed only when screenCanStart has answered
        // false.
        bool keep = true;
        ui::guarded([&] {
            keep = screenCanStart(m_connection,
                                  QStringLiteral("No Accounts is  Defined. Please First Make At least One Account."));
            if (keep) {
                populateAccounts();
                m_status->setText(QStringLiteral("Accounts Purchase Sales Rates Updation Information..."));
            }
        });
        if (!keep) {
            // The zero timer puts off closing until control is back in the event loop, so the
            // window is not closed inside its own show event. With this as context, the call is
            // dropped if the screen is destroyed first.
            QTimer::singleShot(0, this, [this] { closeScreen(); });
            return;
        }
    }
    if (m_accountNo->isEnabled())
        m_accountNo->setFocus(Qt::OtherFocusReason);
}

void frm_AccOpening::populateAccounts() { m_picker->populate(); }

void frm_AccOpening::showChosenAccount()
{
    // Reset before the lookup, so that the previous account's balance does not remain if the query
    // throws.
    m_balance = 0;
    if (m_picker->hasAccount()) {
        // An account without an opening balance in the session is shown as 0.
        m_balance = openingBalanceOf(m_connection, settings::appSettings().gSessionID, m_picker->accountNo())
                        .value_or(0.0);
        m_currentBalance->setText(ui::plainNumber(m_balance));
        m_newBalanceBox->setText(ui::plainNumber(m_balance));
    } else {
        m_currentBalance->clear();
        // While the box has the focus the user may still be typing a number that matches no
        // account yet, so clearing it would wipe out the keystrokes.
        if (!m_accountNo->hasFocus())
            m_accountNo->clear();
        m_newBalanceBox->clear();
    }
    m_newBalance->clear();
}

// Both refusals return before anything is written and put the focus on the control to correct. The
// entry is cleared only after the balance has been stored, so a refused or failed update leaves
// the typed figure in place.
void frm_AccOpening::updateOpeningBalance()
{
    if (!m_picker->hasAccount()) {
        ui::messages().info(QStringLiteral("Sorry, No Data Found to update..."), QString());
        if (m_accountNo->isEnabled())
            m_accountNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The text is read afresh here, because the key filter sees key presses only and not, for
    // instance, text pasted with the mouse.
    const double balance = ui::leadingNumber(m_newBalanceBox->text());
    if (const auto refusal = openingBalanceRefusal(balance)) {
        ui::messages().critical(*refusal, QStringLiteral("Save Validation"));
        if (m_newBalanceBox->isEnabled())
            m_newBalanceBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An account without a row in the session gets one: the update never
    // reports a change it did not make.
    setOpeningBalance(m_connection, settings::appSettings().gSessionID, m_picker->accountNo(), balance);
    ui::messages().info(QStringLiteral("This Selected Account Opening Balances has been successfully updated...."),
                        QString());
    clearEntry();
}

void frm_AccOpening::clearEntry()
{
    {
        // Without the blocker, emptying a focused number box would emit textChanged and call this
        // method again from the handler set in the constructor. The block around it ends the
        // silence before the other fields are cleared.
        QSignalBlocker quietNumber(m_accountNo);
        m_accountNo->clear();
    }
    m_accountTitle->clearChoice();
    m_accountTitle->setEditText(QString());
    m_newBalanceBox->clear();
    m_currentBalance->clear();
    m_newBalance->clear();
    m_accountNo->setFocus(Qt::OtherFocusReason);
}

void frm_AccOpening::printBalances()
{
    // Always the program's session, by title, whichever account is chosen.
    const settings::AppSettings& s = settings::appSettings();
    // The heading takes the session's ID and trimmed title from the settings, the same session
    // that updateOpeningBalance writes to, so the list shows the balances entered here.
    const OpeningListHeading heading{s.gSessionID, false, s.gSessionTitle.trimmed(), datedCaption(s, false)};
    previewReport(openingBalancesReport(m_connection, heading, s), 120);
}

// Returning true swallows the key press and returning false lets the box handle it. Only printable
// characters typed into the balance box are judged; other events go to the base class.
bool frm_AccOpening::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_newBalanceBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace, Enter and keys without printable text, such as the arrows, pass untouched, so
        // editing and moving on still work.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        // A minus is let through before the number test, so that a negative balance can be
        // started.
        if (typed == QStringLiteral("-"))
            return false;
        static const QString refused = QStringLiteral(" $+,");
        // Blank, dollar, plus and comma are refused outright. Any other character is tested with
        // the text already there: after 12, an x is judged as 12x.
        return refused.contains(typed.at(0)) || !ui::isNumberText(m_newBalanceBox->text() + typed);
    }
    return QWidget::eventFilter(watched, event);
}

void frm_AccOpening::closeScreen()
{
    ui::closeScreen(this);
}

} // namespace orvex::accounts
