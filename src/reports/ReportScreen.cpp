/*
 * Runs a report screen described by its configuration: a heading band, a filter panel with its
 * buttons, and a viewer below. The first activation fills the panel and picks the style; after
 * that "Sho&w" reads the panel, has the job prepared and hands the finished report to the viewer.
 * Reading and page layout both call back into answerWhileRunning, which lets window events in
 * while run() is still on the stack. m_running therefore keeps a second run out, and
 * m_stopRequested and m_closeAfterRun turn a close into a stop followed by a later close. The
 * viewer works on a report this screen owns, so the report must outlive its display.
 */
#include "ReportScreen.h"

#include "ChooserRules.h"

#include "FilterPanel.h"
#include "ReportJob.h"

#include "platform/db/ProcessConnection.h"
#include "platform/db/ReadProgress.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/AccessKeyClick.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/MainStatus.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace orvex::reports {

namespace {

constexpr int kBandHeight = 575;   // twips; also the filter panel's top
// The width of a 1024x768 display, whose work area the filter panel's
// controls fit in a window not maximised too (inside the window's borders).
constexpr int kDisplayWidth = 1024;   // pixels
// The least time between two rounds of event handling during a run, so that calls arriving faster
// do not slow the reading.
constexpr int kProgressEveryMs = 100;
// The least height of the viewer, its button bar included: a window lower
// than the band, the panel and this scrolls instead of squeezing the page.
constexpr int kViewerLeastHeight = 3000;   // twips

int px(int twips) { return ui::twipsToPixels(twips); }

QString todayText()
{
    return QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd, dd MMMM, yyyy"));
}

} // namespace

ReportScreen::ReportScreen(db::Connection& connection, const ReportScreenConfig& config, QWidget* parent)
    : QWidget(parent), m_connection(connection), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Makes the children that the resize, show and close handlers and the destructor use without a
    // null check.
    build();
    resize(px(13170), px(5895));
}

// The viewer lets go of the report here because the members, m_report among them, are destroyed
// before QWidget deletes its children; the viewer would otherwise outlive the report it points to.
ReportScreen::~ReportScreen()
{
    m_viewer->setReportSource(nullptr);
    m_viewer->viewReport();
}

void ReportScreen::build()
{
    m_band = new QLabel(this);
    m_band->setObjectName(QStringLiteral("Img1"));
    m_band->setScaledContents(true);
    m_band->setPixmap(ui::desktopPictures().picture(QStringLiteral("reportGraphics")));
    m_heading = new QLabel(m_config.heading, this);
    m_heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(15);
    font.setBold(true);
    m_heading->setFont(font);
    QPalette ink = m_heading->palette();
    ink.setColor(QPalette::WindowText, QColor(13, 29, 66));
    m_heading->setPalette(ink);
    m_heading->move(px(375), px(175));
    m_heading->adjustSize();

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setAutoFillBackground(true);
    QPalette grey = m_frame->palette();
    grey.setColor(QPalette::Window, QColor(235, 235, 235));
    m_frame->setPalette(grey);
    m_panel = new FilterPanel(m_connection, m_config, m_frame);

    QList<QWidget*> order = m_panel->focusOrder();
    // With a single style and no styleListAlways there is no list, and activate() and run() test
    // m_style for that.
    if (m_config.styles.size() > 1 || m_config.styleListAlways) {
        m_style = new QComboBox(m_frame);
        m_style->setObjectName(m_config.styleListName);
        for (const StyleSpec& style : m_config.styles)
            m_style->addItem(style.text);
        m_style->setGeometry(px(11685), px(300), px(1710), px(315));
        m_style->setEnabled(m_config.styleListEnabled);
        QLabel* label = ui::namedLabel(m_frame, QStringLiteral("lbl_Style"), QStringLiteral("Style :"));
        label->setBuddy(m_style);
        label->setGeometry(px(11685), px(105), px(1710), px(195));
        order << m_style;
    }
    m_show = ui::namedButton(m_frame, QStringLiteral("cmd_Show"), QStringLiteral("Sho&w"));
    m_show->setGeometry(px(10665), px(210), px(885), px(405));
    m_close = ui::namedButton(m_frame, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    m_close->setGeometry(px(10665), px(765), px(885), px(375));
    for (QPushButton* b : {m_show, m_close})
        b->setAutoDefault(false);
    // The frame stands on both sides, so it is taken off twice: a 4 pixel frame leaves 1016 of the
    // 1024 pixels for the panel.
    const int borders = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    m_panel->widenToContents(m_style, kDisplayWidth - borders);
    // The configured height grows by what standing the captions on their boxes returns;
    // resizeEvent and minimumSizeHint both place the viewer by this sum.
    m_panelHeight = px(m_config.panelHeight) + m_panel->standCaptionsOnTheirBoxes();
    ui::clickAtOnceOnAccessKey(m_show);

    m_viewer = new report::ReportViewerControl(this);
    m_viewer->setFocusPolicy(Qt::StrongFocus);
    const QString rightsKey = m_config.menuKey;
    // The right is checked at each guarded action, not once at the start. It begins as false, so a
    // check that fails with an error refuses the action.
    m_viewer->setActionGuard([this, rightsKey] {
        bool allowed = false;
        ui::guarded([&] { allowed = settings::checkRight(m_connection, rightsKey, settings::RightsAction::Print); });
        return allowed;
    });

    // Tab goes through the panel's controls, the style list if there is one, the two buttons and
    // the viewer, each joined to the one before it.
    order << m_show << m_close << m_viewer;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(m_show, &QPushButton::clicked, this, [this] { showReport(); });
    connect(m_close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, m_close);
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    m_panel->connectEnter(enter, m_show);
}

void ReportScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = this->width();
    const QPixmap picture = ui::desktopPictures().picture(QStringLiteral("reportGraphics"));
    m_band->setPixmap(picture);
    m_band->setGeometry(0, 0, width, px(kBandHeight));
    // The heading lies within the band's area and must stay above its picture.
    m_heading->raise();
    m_frame->setGeometry(0, px(kBandHeight), width, m_panelHeight);
    const int viewerTop = px(kBandHeight) + m_panelHeight;
    // When the band and the panel already fill the window, the viewer keeps its last geometry
    // instead of getting a zero or negative height.
    if (viewerTop < height())
        m_viewer->setGeometry(0, viewerTop, width, height() - viewerTop);
    m_viewer->setZoom(1);
}

QSize ReportScreen::minimumSizeHint() const
{
    // Every control of the panel whole, and the viewer usable.
    int right = 0;
    for (const QWidget* c : m_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Asks whether the control would show if the frame did, so the width is right before the
        // screen itself is visible. QRect::right() is the last pixel inside: a control at 100 that
        // is 50 wide has 149, hence the + 1 for 150.
        if (c->isVisibleTo(m_frame))
            right = std::max(right, c->geometry().right() + 1);
    }
    const QSize viewer = m_viewer->minimumSizeHint();
    return {std::max(right, viewer.width()),
            px(kBandHeight) + m_panelHeight + std::max(px(kViewerLeastHeight), viewer.height())};
}

void ReportScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const auto setUp = [this] {
        // Maximised from the event loop, after the present show event has been handled; with the
        // sub-window as context, the call is dropped if that window is gone by then.
        if (QMdiSubWindow* sub = ui::subWindowOf(this))
            QTimer::singleShot(0, sub, [sub] { sub->showMaximized(); });
        return true;
    };
    // Activated again when its own sub-window is, never by the main window's
    // activation after a box or a list over another screen.
    ui::activateFromFirstShow(this, m_shown, setUp, [this] { activate(); });
}

void ReportScreen::activate()
{
    if (!m_activated) {
        // A first activation that fails is tried again at the next one.
        if (!ui::guarded([this] { m_panel->initialise(); }))
            return;
        if (m_style) {
            // The setting named by defaultStyle holds the style's text. Where there is no such
            // setting, or its text is not in the list, findText's -1 leads to the preset index.
            const int byText = m_config.defaultStyle
                                   ? m_style->findText(settings::appSettings().*m_config.defaultStyle)
                                   : -1;
            m_style->setCurrentIndex(byText >= 0 ? byText
                                                 : presetStyleIndex(m_config.stylePreset, settings::appSettings(),
                                                                    styleTexts(), m_config.firstStyle));
        }
        // Set only after the panel and the style are ready, so later activations leave the user's
        // choices alone and just move the focus.
        m_activated = true;
    }
    if (!m_config.activationFocus.isEmpty()) {
        if (auto* control = findChild<QWidget*>(m_config.activationFocus); control && ui::canTakeFocus(control))
            control->setFocus(Qt::OtherFocusReason);
    }
}

QStringList ReportScreen::styleTexts() const
{
    QStringList texts;
    for (const StyleSpec& style : m_config.styles)
        texts << style.text;
    return texts;
}

void ReportScreen::showReport()
{
    // Events are handled during a run, so this can be reached again before the first call has
    // ended.
    if (m_running)
        return;
    m_running = true;
    m_stopRequested = false;
    const bool hadFocus = m_show->hasFocus();
    m_show->setEnabled(false);
    // A failure ends inside guarded, so the lines below still restore the status text, the button
    // and m_running.
    ui::guarded([this] { run(); });
    ui::setMainStatusText(QStringLiteral("Ready..."));
    m_show->setEnabled(true);
    // The disabled button passed the focus on; a run that moved it nowhere
    // else gives it back.
    if (hadFocus && focusWidget() == m_close)
        m_show->setFocus(Qt::OtherFocusReason);
    m_running = false;
    // The close must come after m_running is false, or closeEvent would put it off again; the
    // timer also lets this function return before the screen closes.
    if (m_closeAfterRun)
        QTimer::singleShot(0, this, [this] { ui::closeScreen(this); });
}

void ReportScreen::run()
{
    // Comes before read(), so that the values are taken from the panel as this leaves it.
    m_panel->dropUnchosenTexts();
    FilterValues values = m_panel->read();
    // A list with nothing selected has index -1, which becomes the first style.
    values.style = m_style ? std::max(0, m_style->currentIndex()) : 0;
    const settings::AppSettings& s = settings::appSettings();
    ui::setMainStatusText(QStringLiteral("Please Wait While loading Report..."));
    // Started before the reading, since answerWhileRunning measures from it at its first call.
    m_sinceAnswered.start();
    const QLocale english(QLocale::English);
    std::optional<PreparedRun> read;
    try {
        // The callback is in force for this block only, which covers the reads of prepareJob. Its
        // false answer ends the reading with ReadStopped, and the report already on view stays as
        // it was.
        const db::ReadProgressScope reading([&](int rowsRead) {
            return answerWhileRunning(
                QStringLiteral("Please Wait While loading Report... %1 rows read").arg(english.toString(rowsRead)));
        });
        read = prepareJob(m_connection, m_config, values, s);
    } catch (const db::ReadStopped&) {
        return;
    }
    const PreparedRun& prepared = *read;
    if (prepared.refusal) {
        refuse(*prepared.refusal);
        return;
    }
    if (prepared.empty) {
        ui::messages().info(QStringLiteral("No Data Found To Preview Report...."), QStringLiteral("Preview Report"));
        return;
    }
    std::unique_ptr<report::Report> made = makeReport(*prepared.job);
    m_viewer->setReportSource(made.get());
    m_viewer->setLayoutProgress(layoutProgress());
    try {
        m_viewer->viewReport();
    } catch (const report::ReportStopped&) {
        m_report.reset();
        return;
    }
    // Replacing m_report destroys the previous report, so it waits until the viewer has gone over
    // to the new one.
    m_report = std::move(made);
    m_viewer->setZoom(report::previewZoomForScreen(prepared.job->wideZoom));
}

// While a long report's rows are read and its pages counted, the status bar
// says how far it has come and, a few times a second, the window answers (a
// repaint, a move, Esc or "&Close", which stop the run). No transaction is
// open and "Sho&w" is off.
bool ReportScreen::answerWhileRunning(const QString& status)
{
    // Calls within the interval only look at the flag. After 100 ms the events are let in, and a
    // close among them sets m_stopRequested, so the same call already returns false and the caller
    // stops.
    if (m_sinceAnswered.elapsed() >= kProgressEveryMs) {
        ui::setMainStatusText(status);
        QCoreApplication::processEvents();
        m_sinceAnswered.restart();
    }
    return !m_stopRequested;
}

// The viewer calls this while it lays out pages, with the same stop answer as during the reading;
// the count comes with a total here, as the rows are all known by then.
report::LayoutProgress ReportScreen::layoutProgress()
{
    return [this](int rowsDone, int rowCount) {
        const QLocale english(QLocale::English);
        return answerWhileRunning(QStringLiteral("Please Wait While loading Report... %1 of %2 rows")
                                      .arg(english.toString(rowsDone), english.toString(rowCount)));
    };
}

// The message comes first, then the focus goes to the control the refusal is about, if this screen
// has it and it can take the focus.
void ReportScreen::refuse(Refusal refusal)
{
    ui::messages().info(refusalText(refusal));
    if (auto* control = findChild<QWidget*>(refusalControl(refusal)); control && ui::canTakeFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}

void ReportScreen::closeEvent(QCloseEvent* event)
{
    // A close asked for during a run stops it and waits for its end.
    if (m_running) {
        // Both flags are needed: one makes the next progress call end the run, the other makes
        // showReport close the screen once the run is over.
        m_closeAfterRun = true;
        m_stopRequested = true;
        event->ignore();
        return;
    }
    // Only a close that goes ahead puts today's date back in the status bar.
    ui::setMainStatusText(todayText());
    QWidget::closeEvent(event);
}

} // namespace orvex::reports
