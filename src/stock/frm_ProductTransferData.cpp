#include "frm_ProductTransferData.h"

#include "ItemPicker.h"
#include "ItemToolChecks.h"
#include "ItemToolWindow.h"
#include "ItemTransfer.h"
#include "accounts/OpeningBalances.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::stock {

namespace {

const char* const kMenuKey = "mnuItemTransferData";

ui::DataCombo* chooser(QWidget* parent, const char* name)
{
    auto* combo = new ui::DataCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QLineEdit* codeBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    ui::selectAllOnFocus(box);
    return box;
}

QString itemText(const ItemPicker* picker)
{
    return QStringLiteral(" [ ") + picker->codeNumberText() + QStringLiteral("  -  ") + picker->name() +
           QStringLiteral(" ] ");
}

} // namespace

frm_ProductTransferData::frm_ProductTransferData(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_ProductTransferData"));
    setWindowTitle(QStringLiteral(" Transfer Products Data"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));
    QLabel* heading = ui::screenHeading(this, QStringLiteral("Transfer Products Data"));

    m_fromCode = codeBox(this, "txt_AccountNo");
    m_fromItem = chooser(this, "dbc_AccountTitle");
    m_toCode = codeBox(this, "txt_AccountNoTo");
    m_toItem = chooser(this, "dbc_AccountTitleTo");
    m_from = new ItemPicker(connection, m_fromCode, m_fromItem);
    ItemPickerOptions toOptions;
    toOptions.codeAsNumber = true;
    m_to = new ItemPicker(connection, m_toCode, m_toItem, toOptions);
    m_session = chooser(this, "dbc_Session");
    m_dateFrom = new ui::DateEdit(this);
    m_dateFrom->setObjectName(QStringLiteral("dtp_From"));
    m_dateFrom->setNullable(true);
    m_dateTo = new ui::DateEdit(this);
    m_dateTo->setObjectName(QStringLiteral("dtp_To"));
    m_dateTo->setNullable(true);
    m_transfer = ui::namedButton(this, QStringLiteral("cmd_Transfer"), QStringLiteral("&Transfer Data"));
    m_close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    const ui::StatusPane status = ui::statusPane(this);
    m_statusBar = status.bar;
    m_status = status.panel;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Product From :"), this), 0, 0);
    fields->addWidget(m_fromCode, 0, 1);
    fields->addWidget(m_fromItem, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Product To :"), this), 1, 0);
    fields->addWidget(m_toCode, 1, 1);
    fields->addWidget(m_toItem, 1, 2);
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
    setTabOrder(m_fromCode, m_fromItem);
    setTabOrder(m_fromItem, m_toCode);
    setTabOrder(m_toCode, m_toItem);
    setTabOrder(m_toItem, m_session);
    setTabOrder(m_session, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, m_transfer);
    setTabOrder(m_transfer, m_close);
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(5000));

    connect(m_dateFrom, &QDateEdit::dateChanged, this, [this] { fromDateChanged(); });
    connect(m_transfer, &QPushButton::clicked, this, [this] { transfer(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(); });
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->setHandler(m_fromCode, [this] {
        QWidget* next = m_from->hasItem() ? static_cast<QWidget*>(m_transfer) : m_fromItem;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
    enter->setHandler(m_toCode, [this] {
        QWidget* next = m_to->hasItem() ? static_cast<QWidget*>(m_dateFrom) : m_toItem;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void frm_ProductTransferData::showEvent(QShowEvent* event)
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

void frm_ProductTransferData::populateItems()
{
    const db::RecordSet rows = m_connection.query(
        QStringLiteral("SELECT ItemID, ItemName FROM Items WHERE Discontinue = 0 ORDER BY ItemName, ItemID"));
    for (ui::DataCombo* combo : {m_fromItem, m_toItem}) {
        QSignalBlocker quiet(combo);
        if (rows.isEmpty()) {
            combo->clearRows();
            combo->setEditText(QString());
        } else {
            combo->setRowSource(rows, QStringLiteral("ItemName"), QStringLiteral("ItemID"));
        }
    }
    QSignalBlocker quietFrom(m_fromCode);
    QSignalBlocker quietTo(m_toCode);
    m_fromCode->clear();
    m_toCode->clear();
}

void frm_ProductTransferData::activate()
{
    bool keep = true;
    ui::guarded([&] {
        keep = itemToolCanStart(m_connection,
                                QStringLiteral("No Item is  Defined. Please First Make At least One Item."));
        if (!keep)
            return;
        const db::RecordSet sessions = accounts::currentSessionRows(m_connection);
        if (sessions.isEmpty()) {
            m_session->clearRows();
            m_session->setEditText(QString());
        } else {
            m_session->setRowSource(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
            m_session->setBoundValue(sessions.value(0, QStringLiteral("SessionID")));
        }
        populateItems();
        const settings::AppSettings& s = settings::appSettings();
        m_dateFrom->setValue(s.gSessionFrom);
        m_dateTo->setValue(s.gWorkDate);
        m_status->setText(QStringLiteral("Accounts Data Shift..."));
        if (m_fromItem->isEnabled())
            m_fromItem->setFocus(Qt::OtherFocusReason);
    });
    if (!keep)
        QTimer::singleShot(0, this, [this] { closeScreen(); });
}

void frm_ProductTransferData::fromDateChanged()
{
    QSignalBlocker quiet(m_dateTo);
    if (m_dateFrom->isNull())
        m_dateTo->setNull();
    else if (!m_dateTo->isNull() && m_dateFrom->date() > m_dateTo->date())
        m_dateTo->setValue(m_dateFrom->date());
    else
        m_dateTo->setValue(settings::appSettings().gWorkDate);
}

void frm_ProductTransferData::transfer()
{
    if (!m_from->hasItem()) {
        ui::messages().critical(QStringLiteral("Pleases Select A Valid Item Title From to Transfer its Transactions."),
                                QString());
        m_fromItem->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_to->hasItem()) {
        ui::messages().critical(QStringLiteral("Pleases Select A Valid Item Title To Transfer Transactions."),
                                QString());
        m_toItem->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_from->itemId() == m_to->itemId()) {
        ui::messages().critical(QStringLiteral("Both Accounts are the same..., Pleases Select A Valid Item Title To "
                                               "Transfer Transactions."),
                                QString());
        m_toItem->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString from = itemText(m_from);
    const QString to = itemText(m_to);
    const QString question = QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria "
                                            "\n \n Of Item  ") +
                             from + QStringLiteral(" \n \n To Item  ") + to + QStringLiteral(" ");
    if (!ui::messages().question(question, QString(), ui::DefaultButton::Yes))
        return;
    const QString menuKey = QString::fromLatin1(kMenuKey);
    if (!settings::recheckAdministration(m_connection, menuKey))
        return;

    ItemTransferCriteria criteria;
    criteria.fromItem = m_from->itemId();
    criteria.toItem = m_to->itemId();
    if (m_session->hasChoice())
        criteria.sessionId = m_session->boundValue().toLongLong();
    if (!m_dateFrom->isNull()) {
        criteria.dateFrom = m_dateFrom->date();
        if (!m_dateTo->isNull())
            criteria.dateTo = m_dateTo->date();
    }

    int moved = -1;
    {
        RunLock lock(this, {m_transfer, m_close});
        // The move is committed before anything is said about it.
        ui::guarded([&] { moved = transferItemLines(m_connection, criteria); });
    }
    if (moved == 0) {
        ui::messages().critical(QStringLiteral("No Item Line Found In Given Criteria To Transfer."), QString());
    } else if (moved > 0) {
        ui::messages().info(QStringLiteral(" All The Items Transactions In Given Criteria.....\n \n Of  Item  ") + from +
                                QStringLiteral("  \n  \n Have Been Successfully Transfered........  \n \n To Item  ") +
                                to + QStringLiteral("   \n") + QStringLiteral("%1 Item Line(s) Moved.").arg(moved),
                            QStringLiteral("Transfer Data Confirmation"));
    }
    m_fromItem->setFocus(Qt::OtherFocusReason);
}

void frm_ProductTransferData::closeScreen()
{
    ui::closeScreen(this);
}

} // namespace orvex::stock
