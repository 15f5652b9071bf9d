/*
 * Lays out the screen that moves lines from one record to another and runs the move, leaving the
 * pickers and the database work to the virtual functions a subclass supplies. The constructor
 * builds the widgets, activate fills them from the current session and settings, and transfer asks
 * the subclass what was chosen. A transfer goes through the choice checks, an optional count, the
 * question and mayTransfer before moveLines runs. The texts in m_texts also steer the flow: an
 * empty questionCount or nothingMoved switches its step off.
 */
#include "DataTransferScreen.h"

#include "OpeningBalances.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::accounts {

namespace {

QLineEdit* codeBox(QWidget* parent, const char* name)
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

// Nullable because an empty date has a meaning here: fromDateChanged empties the to-date along
// with the from-date and has its own rule for an empty to-date.
ui::DateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* date = new ui::DateEdit(parent);
    date->setObjectName(QString::fromLatin1(name));
    date->setNullable(true);
    return date;
}

} // namespace

// Only builds and connects widgets. The lists wait for activate, because a pure virtual function
// such as populateLists cannot be reached while this base class is still being constructed.
DataTransferScreen::DataTransferScreen(db::Connection& connection, DataTransferTexts texts, QWidget* parent)
    : QWidget(parent), m_connection(connection), m_texts(std::move(texts))
{
    // Read from m_texts, not from the parameter, whose strings were moved away in the initializer
    // list.
    setObjectName(m_texts.objectName);
    setWindowTitle(m_texts.windowTitle);
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));
    QLabel* heading = ui::screenHeading(this, m_texts.heading);

    m_fromCode = codeBox(this, "txt_AccountNo");
    m_fromList = chooser(this, "dbc_AccountTitle");
    m_toCode = codeBox(this, "txt_AccountNoTo");
    m_toList = chooser(this, "dbc_AccountTitleTo");
    m_session = chooser(this, "dbc_Session");
    m_dateFrom = dateBox(this, "dtp_From");
    m_dateTo = dateBox(this, "dtp_To");
    m_transfer = ui::namedButton(this, QStringLiteral("cmd_Transfer"), QStringLiteral("&Transfer Data"));
    m_close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    const ui::StatusPane status = ui::statusPane(this);
    m_statusBar = status.bar;
    m_status = status.panel;

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(m_texts.fromCaption, this), 0, 0);
    fields->addWidget(m_fromCode, 0, 1);
    fields->addWidget(m_fromList, 0, 2);
    fields->addWidget(new QLabel(m_texts.toCaption, this), 1, 0);
    fields->addWidget(m_toCode, 1, 1);
    fields->addWidget(m_toList, 1, 2);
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
    // Each call puts its second widget right after its first, so the calls must follow the screen
    // order to form one chain.
    setTabOrder(m_fromCode, m_fromList);
    setTabOrder(m_fromList, m_toCode);
    setTabOrder(m_toCode, m_toList);
    setTabOrder(m_toList, m_session);
    setTabOrder(m_session, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, m_transfer);
    setTabOrder(m_transfer, m_close);
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(5000));

    connect(m_dateFrom, &QDateEdit::dateChanged, this, [this] { fromDateChanged(); });
    connect(m_transfer, &QPushButton::clicked, this, [this] { transfer(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(); });
    ui::escapeCloses(this, m_close);
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    enter->setHandler(m_fromCode, [this] {
        // The cast gives both branches one pointer type; a button and a list have no common type
        // the conditional could pick by itself.
        QWidget* next = hasChoice(Side::From) ? static_cast<QWidget*>(m_transfer) : m_fromList;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
    enter->setHandler(m_toCode, [this] {
        // With the to side already chosen, Enter skips the list and the session and lands on the
        // from-date.
        QWidget* next = hasChoice(Side::To) ? static_cast<QWidget*>(m_dateFrom) : m_toList;
        next->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void DataTransferScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::activateFromFirstShow(this, m_shown, [this] { activate(); });
}

void DataTransferScreen::activate()
{
    // Only a false from canStart clears this. If something throws inside the guarded block, the
    // screen stays open.
    bool keep = true;
    ui::guarded([&] {
        keep = canStart();
        if (!keep)
            return;
        const db::RecordSet sessions = currentSessionRows(m_connection);
        // Without a current session the chooser is emptied, text included, so that no session from
        // an earlier activation stays visible. Otherwise the first row is selected.
        if (sessions.isEmpty()) {
            m_session->clearRows();
            m_session->setEditText(QString());
        } else {
            m_session->setRowSource(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
            m_session->setBoundValue(sessions.value(0, QStringLiteral("SessionID")));
        }
        populateLists();
        const settings::AppSettings& s = settings::appSettings();
        // The from-date goes first: its change can run fromDateChanged, which rewrites the
        // to-date. Setting the to-date afterwards leaves it on the work date in either case.
        m_dateFrom->setValue(s.gSessionFrom);
        m_dateTo->setValue(s.gWorkDate);
        m_status->setText(QStringLiteral("Accounts Data Shift..."));
        if (m_fromList->isEnabled())
            m_fromList->setFocus(Qt::OtherFocusReason);
    });
    // Closing waits for the event loop, so the screen is not closed in the middle of its own
    // activation. Nothing runs if the screen is destroyed before then.
    if (!keep)
        QTimer::singleShot(0, this, [this] { closeScreen(); });
}

void DataTransferScreen::fromDateChanged()
{
    // Holds back the to-date's signals until this function returns, so its listeners do not react
    // to a value set from here.
    QSignalBlocker quiet(m_dateTo);
    // With a from-date of 10 March, a to-date of 5 March moves up to 10 March, while one of 20
    // March gives way to the work date below. An empty to-date follows the screen's own setting.
    const bool toTakesFrom = m_dateTo->isNull() ? m_texts.emptyToDateTakesFromDate
                                                : m_dateFrom->date() > m_dateTo->date();
    // Tested before toTakesFrom, which means nothing when there is no from-date to take.
    if (m_dateFrom->isNull())
        m_dateTo->setNull();
    else if (toTakesFrom)
        m_dateTo->setValue(m_dateFrom->date());
    else
        m_dateTo->setValue(settings::appSettings().gWorkDate);
}

void DataTransferScreen::transfer()
{
    // Shows the reason and puts the focus on the list to correct. It returns nothing, so a caller
    // can refuse and leave in one statement.
    const auto refuse = [](const QString& message, QWidget* focus) {
        ui::messages().critical(message, QString());
        focus->setFocus(Qt::OtherFocusReason);
    };
    if (!hasChoice(Side::From))
        return refuse(m_texts.noFrom, m_fromList);
    if (!hasChoice(Side::To))
        return refuse(m_texts.noTo, m_toList);
    // Asked last, when both sides are known to have a choice to compare.
    if (sameChoice())
        return refuse(m_texts.same, m_toList);
    // Both texts are taken before the move, so the question and the report name the same records
    // even if the move changes the lists.
    const QString from = choiceText(Side::From);
    const QString to = choiceText(Side::To);
    QString question = QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria "
                                      "\n \n Of ") +
                       m_texts.noun + QStringLiteral("  ") + from + QStringLiteral(" \n \n To ") + m_texts.noun +
                       QStringLiteral("  ") + to + QStringLiteral(" ");
    // The count is for the question only. The report uses what moveLines returns, which can differ
    // if lines were added while the question stood open. A failed count ends the transfer before
    // anything is asked.
    if (!m_texts.questionCount.isEmpty()) {
        int count = -1;
        if (!ui::guarded([&] { count = linesToMove(); }))
            return;
        question += m_texts.questionCount.arg(count);
    }
    if (!ui::messages().question(question, QString(), m_texts.questionDefault))
        return;
    // A refusal here ends without a message from this function.
    if (!mayTransfer())
        return;

    // A result of 5 is reported as a move of 5 lines. A 0 shows nothingMoved, or is reported as a
    // move of 0 lines when that text is empty. A -1 matches neither branch, since the failure has
    // already been shown.
    const int moved = moveLines();
    if (moved == 0 && !m_texts.nothingMoved.isEmpty()) {
        ui::messages().critical(m_texts.nothingMoved, QString());
    } else if (moved >= 0) {
        ui::messages().info(QStringLiteral(" All The ") + m_texts.plural +
                                QStringLiteral(" Transactions In Given Criteria.....\n \n Of  ") + m_texts.noun +
                                QStringLiteral("  ") + from +
                                QStringLiteral("  \n  \n Have Been Successfully Transfered........  \n \n To ") +
                                m_texts.noun + QStringLiteral("  ") + to + QStringLiteral("   ") +
                                m_texts.movedLine.arg(moved),
                            QStringLiteral("Transfer Data Confirmation"));
    }
    // Reached after a move, an empty move and a failed one alike; the earlier exits do not come
    // here.
    m_fromList->setFocus(Qt::OtherFocusReason);
}

void DataTransferScreen::closeScreen()
{
    ui::closeScreen(this);
}

} // namespace orvex::accounts
