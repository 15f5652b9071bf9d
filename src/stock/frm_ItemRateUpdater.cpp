/*
 * Runs a batch that updates item rates, with a confirmation before it and a progress display
 * during it. activate() checks that the tool can start and loads the current session, or closes
 * the screen when the check says no. start() then keeps a fixed order: session choice, edit right,
 * plan, refusal, question, run. A failure inside ui::guarded leaves the result variables at their
 * starting values, so the code after a guarded block tests those. While m_running is set,
 * activate() does nothing and closeEvent() refuses to close.
 */
#include "frm_ItemRateUpdater.h"

#include "ItemToolChecks.h"
#include "ItemToolWindow.h"
#include "RateUpdaterRun.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"
#include "settings/RightsCheck.h"

#include <QCloseEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::stock {

namespace {

const char* const kMenuKey = "mnuItemsRateUpdater";

} // namespace

// Builds and wires the widgets without touching the database; the first queries wait for
// activate(), where ui::guarded catches a failure.
frm_ItemRateUpdater::frm_ItemRateUpdater(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_ItemRateUpdater"));
    setWindowTitle(QStringLiteral(" Items Rate Updater Patch"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));
    QLabel* heading = ui::screenHeading(this, QStringLiteral("Items Rate Updater Patch"));

    m_session = new ui::DataCombo(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_session->emptyWhenLeftUnchosen();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 1 with value 0 draws an empty bar; QProgressBar shows a moving busy bar when
    // both ends are 0.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progressText = new QLabel(QStringLiteral("Progress Item Rate Updater Patch..."), this);
    m_progressText->setObjectName(QStringLiteral("lbl_Progress"));
    m_start = ui::namedButton(this, QStringLiteral("cmd_Transfer"), QStringLiteral("&Start"));
    m_close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    const ui::StatusPane status = ui::statusPane(this);
    m_status = status.panel;

    auto* session = new QHBoxLayout;
    session->addWidget(new QLabel(QStringLiteral("Session :"), this));
    session->addWidget(m_session, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(session);
    layout->addWidget(m_progressText);
    layout->addWidget(m_progress);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(status.bar);
    setTabOrder(m_session, m_start);
    setTabOrder(m_start, m_close);
    resize(ui::twipsToPixels(8000), ui::twipsToPixels(4200));

    connect(m_start, &QPushButton::clicked, this, [this] { start(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(); });
    ui::escapeCloses(this, m_close);
    ui::EnterMovesFocus::install(this);
}

void frm_ItemRateUpdater::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::activateFromFirstShow(this, m_shown, [this] { activate(); });
}

void frm_ItemRateUpdater::closeEvent(QCloseEvent* event)
{
    // A run ends as a whole, committed or rolled back, before the window goes.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Reached through activateFromFirstShow. A run in progress is left alone, because loading the
// session and texts again would overwrite its progress line.
void frm_ItemRateUpdater::activate()
{
    if (m_running)
        return;
    // Stays true if the check itself throws, so only a definite no closes the screen.
    bool keep = true;
    ui::guarded([&] {
        keep = itemToolCanStart(m_connection,
                                QStringLiteral("No Item is  Defined. Please First Make At least One Item."));
        if (!keep)
            return;
        const db::RecordSet sessions = m_connection.query(
            QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1 ORDER BY SessionID"));
        if (sessions.isEmpty()) {
            m_session->clearRows();
            m_session->setEditText(QString());
        } else {
            m_session->setRowSource(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
            // The query sorts by SessionID, so the current session with the lowest ID is
            // preselected.
            m_session->setBoundValue(sessions.value(0, QStringLiteral("SessionID")));
        }
        const QString text = QStringLiteral("Items Last Purchase Sale Rate Updation Patch...");
        m_status->setText(text);
        m_progressText->setText(text);
    });
    // Closing waits for the event loop, so the window does not close in the middle of its own
    // activation; the call is dropped if the window is destroyed first.
    if (!keep)
        QTimer::singleShot(0, this, [this] { closeScreen(); });
}

void frm_ItemRateUpdater::start()
{
    if (!m_session->hasChoice()) {
        ui::messages().critical(QStringLiteral("Pleases Select A Valid Session to Post its Transactions."), QString());
        if (m_session->isEnabled())
            m_session->setFocus(Qt::OtherFocusReason);
        return;
    }
    int items = 0;
    int planned = 0;
    std::optional<QString> refusal;
    bool allowed = false;
    // Two cases share one return: guarded gives false when something inside failed, and allowed
    // stays false when the right is missing. The right is checked first, so a user without it
    // causes no planning work.
    if (!ui::guarded([&] {
            allowed = settings::checkRight(m_connection, QString::fromLatin1(kMenuKey), settings::RightsAction::Edit);
            if (!allowed)
                return;
            const std::vector<RateChange> plan = planRateUpdate(m_connection);
            items = int(plan.size());
            planned = plannedUpdates(plan);
            refusal = rateUpdateRefusal(plan);
        }) ||
        !allowed)
        return;
    // A rate no item may have stops the run before the question.
    if (refusal) {
        ui::messages().critical(*refusal + QStringLiteral("\nNo rate has been updated."), QString());
        return;
    }
    if (!ui::messages().question(
            QStringLiteral("Are You Sure..... You Want to Run Auto Updater of Items Purchase Sales Rate Patch.....\n") +
                QStringLiteral("%1 Item(s) will be updated.").arg(planned),
            QString(), ui::DefaultButton::No))
        return;

    // Minus one means the run failed; zero remains a valid count of updated items.
    int updated = -1;
    {
        RunLock lock(this, {m_start, m_close});
        m_running = true;
        // An empty plan still gets a maximum of 1, for the same reason as in the constructor.
        m_progress->setRange(0, std::max(items, 1));
        m_progress->setValue(0);
        m_progressText->setText(QStringLiteral("Auto Updating Items Last Purchase Sale Rates..."));
        m_progressText->repaint();
        // No event is processed inside the run's transaction: the label and
        // the bar are repainted on the spot.
        ui::guarded([&] {
            updated = applyRateUpdate(m_connection, [this](int done, int total, const QString& name) {
                // The maximum goes first because QProgressBar ignores a value outside its range.
                m_progress->setMaximum(std::max(total, 1));
                m_progress->setValue(done);
                m_progressText->setText(QStringLiteral("Rate Updation of : ") + name);
                m_progressText->repaint();
                m_progress->repaint();
                // Directly connected slots run here, before the commit, so they must not take the
                // item as finally saved.
                emit progressed(done, total);
            });
        });
        // Cleared even after a failure, since guarded returns normally; closeEvent would otherwise
        // refuse the close at the end of this method.
        m_running = false;
    }
    if (updated < 0)
        return;
    ui::messages().info(
        QStringLiteral(" All The Products Rates Updations In Given Criteria Have Been Posted Successfully.....\n") +
            QStringLiteral("%1 Item(s) Updated.").arg(updated),
        QString());
    closeScreen();
}

void frm_ItemRateUpdater::closeScreen()
{
    ui::closeScreen(this);
}

} // namespace orvex::stock
