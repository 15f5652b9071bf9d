#include "frm_AccountTransferData.h"

#include "AccountPicker.h"
#include "AccountsError.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/NumberText.h"
#include "OpeningBalances.h"
#include "PostingTransfer.h"
#include "ScreenStartChecks.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::accounts {

namespace {

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    ui::selectAllOnFocus(box);
    return box;
}

ui::DataCombo* chooser(QWidget* parent, const char* name)
{
    auto* combo = new ui::DataCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QString accountText(const QLineEdit* number, const AccountPicker* picker)
{
    return QStringLiteral(" [ ") + QString::number(static_cast<qint64>(ui::leadingNumber(number->text()))) +
           QStringLiteral("  -  ") + picker->title() + QStringLiteral(" ] ");
}

} // namespace

frm_AccountTransferData::frm_AccountTransferData(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_AccountTransferData"));
    setWindowTitle(QStringLiteral(" Transfer Account Data"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));

    auto* heading = new QLabel(QStringLiteral("Transfer Account Data"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_fromNo = numberBox(this, "txt_AccountNo");
    m_fromTitle = chooser(this, "dbc_AccountTitle");
    m_toNo = numberBox(this, "txt_AccountNoTo");
    m_toTitle = chooser(this, "dbc_AccountTitleTo");
    m_from = new AccountPicker(connection, m_fromNo, m_fromTitle);
    m_to = new AccountPicker(connection, m_toNo, m_toTitle);
    m_session = chooser(this, "dbc_Session");
    m_dateFrom = new ui::DateEdit(this);
    m_dateFrom->setObjectName(QStringLiteral("dtp_From"));
    m_dateFrom->setNullable(true);
    m_dateTo = new ui::DateEdit(this);
    m_dateTo->setObjectName(QStringLiteral("dtp_To"));
    m_dateTo->setNullable(true);
    m_transfer = ui::namedButton(this, "cmd_Transfer", QStringLiteral("&Transfer Data"));
    m_close = ui::namedButton(this, "cmd_Close", QStringLiteral("&Close"));

    const ui::StatusPane status = ui::statusPane(this);
    m_statusBar = status.bar;
    m_status = status.panel;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("A/c No From :"), this), 0, 0);
    fields->addWidget(m_fromNo, 0, 1);
    fields->addWidget(m_fromTitle, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("A/c No To :"), this), 1, 0);
    fields->addWidget(m_toNo, 1, 1);
    fields->addWidget(m_toTitle, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Session :"), this), 2, 0);
    fields->addWidget(m_session, 2, 1, 1, 2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_dateFrom);
    dates->addWidget(new QLabel(QStringLiteral("To :"), this));
    dates->addWidget(m_dateTo);
    fields->addWidget(new QLabel(QStringLiteral("Date From :"), this), 3, 0);
    fields->addLayout(dates, 3, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_transfer);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);
    setTabOrder(m_fromNo, m_fromTitle);
    setTabOrder(m_fromTitle, m_toNo);
    setTabOrder(m_toNo, m_toTitle);
    setTabOrder(m_toTitle, m_session);
    setTabOrder(m_session, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, m_transfer);
    setTabOrder(m_transfer, m_close);
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(5000));

    connect(m_dateFrom, &QDateEdit::dateChanged, this, [this] { fromDateChanged(); });
    connect(m_transfer, &QPushButton::clicked, this, [this] { transfer(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(); });
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->setHandler(m_fromNo, [this] {
        QWidget* next = m_from->hasAccount() ? static_cast<QWidget*>(m_transfer) : m_fromTitle;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
    enter->setHandler(m_toNo, [this] {
        QWidget* next = m_to->hasAccount() ? static_cast<QWidget*>(m_dateFrom) : m_toTitle;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void frm_AccountTransferData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ui::centerForm(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { QTimer::singleShot(0, this, [this] { activate(); }); });
    activate();
}

void frm_AccountTransferData::activate()
{
    bool keep = true;
    ui::guarded([&] {
        keep = screenCanStart(m_connection,
                              QStringLiteral("No Account No is  Defined. Please First Make At least One Account."));
        if (!keep)
            return;
        const db::RecordSet sessions = currentSessionRows(m_connection);
        if (sessions.isEmpty()) {
            m_session->clearRows();
            m_session->setEditText(QString());
        } else {
            m_session->setRowSource(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
            m_session->setBoundValue(sessions.value(0, QStringLiteral("SessionID")));
        }
        m_from->populate();
        m_to->populate();
        const settings::AppSettings& s = settings::appSettings();
        m_dateFrom->setValue(s.gSessionFrom);
        m_dateTo->setValue(s.gWorkDate);
        m_status->setText(QStringLiteral("Accounts Data Shift..."));
        if (m_fromTitle->isEnabled())
            m_fromTitle->setFocus(Qt::OtherFocusReason);
    });
    if (!keep)
        QTimer::singleShot(0, this, [this] { closeScreen(); });
}

void frm_AccountTransferData::fromDateChanged()
{
    QSignalBlocker quiet(m_dateTo);
    if (m_dateFrom->isNull())
        m_dateTo->setNull();
    else if (m_dateTo->isNull() || m_dateFrom->date() > m_dateTo->date())
        m_dateTo->setValue(m_dateFrom->date());
    else
        m_dateTo->setValue(settings::appSettings().gWorkDate);
}

void frm_AccountTransferData::transfer()
{
    if (!m_from->hasAccount()) {
        ui::messages().critical(
            QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."), QString());
        m_fromTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_to->hasAccount()) {
        ui::messages().critical(QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions."),
                                QString());
        m_toTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_from->accountNo() == m_to->accountNo()) {
        ui::messages().critical(QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Account Title "
                                               "To Transfer Transactions."),
                                QString());
        m_toTitle->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString from = accountText(m_fromNo, m_from);
    const QString to = accountText(m_toNo, m_to);
    const QString question = QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria "
                                            "\n \n Of Account No  ") +
                             from + QStringLiteral(" \n \n To Account No  ") + to + QStringLiteral(" ");
    if (!ui::messages().question(question, QString(), ui::DefaultButton::No))
        return;

    PostingTransfer criteria;
    criteria.fromAccount = m_from->accountNo();
    criteria.toAccount = m_to->accountNo();
    if (m_session->hasChoice())
        criteria.sessionId = m_session->boundValue().toLongLong();
    if (!m_dateFrom->isNull())
        criteria.dateFrom = m_dateFrom->date();
    if (!m_dateTo->isNull())
        criteria.dateTo = m_dateTo->date();

    m_transfer->setEnabled(false);
    m_close->setEnabled(false);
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
    if (moved >= 0) {
        ui::messages().info(QStringLiteral(" All The Accounts Transactions In Given Criteria.....\n \n Of  Account No  ") +
                                from + QStringLiteral("  \n  \n Have Been Successfully Transfered........  \n \n To Account No  ") +
                                to + QStringLiteral("   \n \n ") +
                                QStringLiteral("%1 Posting Line(s) Moved.").arg(moved),
                            QStringLiteral("Transfer Data Confirmation"));
    }
    m_fromTitle->setFocus(Qt::OtherFocusReason);
}

void frm_AccountTransferData::closeScreen()
{
    ui::closeScreen(this);
}

} // namespace orvex::accounts
