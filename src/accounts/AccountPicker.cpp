#include "AccountPicker.h"

#include "AccountNumbers.h"
#include "platform/ui/NumberText.h"
#include "OpeningBalances.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FormHelpers.h"
#include "common/LookupLists.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace orvex::accounts {

AccountPicker::AccountPicker(db::Connection& connection, QLineEdit* numberBox, ui::DataCombo* titleChooser)
    : QObject(numberBox), m_connection(connection), m_number(numberBox), m_title(titleChooser)
{
    m_title->setLookupEnabled(true);
    m_title->installEventFilter(this);
    connect(m_number, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_number->hasFocus())
            ui::guarded([&] { numberEdited(text); });
    });
    connect(m_title, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { choiceChanged(); }); });
    connect(m_title, &ui::DataCombo::lookupRequested, this, [this] {
        ui::guarded([this] { m_title->setBoundValue(common::searchAccountByTitle(m_connection, 0)); });
    });
}

void AccountPicker::populate()
{
    const db::RecordSet rows = detailAccountRows(m_connection);
    QSignalBlocker quiet(m_title);
    if (rows.isEmpty()) {
        m_title->clearRows();
        m_title->setEditText(QString());
        return;
    }
    m_title->setRowSource(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

bool AccountPicker::hasAccount() const { return m_title->hasChoice(); }

qint64 AccountPicker::accountNo() const { return hasAccount() ? m_title->boundValue().toLongLong() : 0; }

QString AccountPicker::title() const { return m_title->currentText().trimmed(); }

void AccountPicker::numberEdited(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        m_title->clearChoice();
        return;
    }
    const qint64 number = accountNoValue(m_connection, QString::number(static_cast<qint64>(ui::leadingNumber(text))));
    m_title->setBoundValue(number);
}

void AccountPicker::choiceChanged()
{
    if (!m_number->hasFocus()) {
        QSignalBlocker quiet(m_number);
        m_number->setText(hasAccount() ? accountNoText(m_connection, accountNo()) : QString());
    }
    emit accountChanged();
}

bool AccountPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_title && event->type() == QEvent::FocusOut && !m_title->hasChoice())
        m_title->setEditText(QString());
    return QObject::eventFilter(watched, event);
}

} // namespace orvex::accounts
