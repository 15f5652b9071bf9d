#include "ScreenFrame.h"

#include "EscapeKey.h"
#include "FormHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace orvex::ui {

namespace {

// The scroll area of a screen larger than the work area. Closing it asks the
// screen, so the screen's own refusal to close still holds.
class ScreenScroller final : public QScrollArea {
public:
    explicit ScreenScroller(QWidget* screen)
    {
        setObjectName(QStringLiteral("scroll_") + screen->objectName());
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWindowTitle(screen->windowTitle());
        setWindowIcon(screen->windowIcon());
        setWidget(screen);
        // Only a holder: Tab passes through it to the screen's controls.
        setFocusPolicy(Qt::NoFocus);
        connect(screen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        // A control reached by Tab, Enter or the screen's own moves shows.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget() && widget()->isAncestorOf(now))
                ensureWidgetVisible(now);
        });
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (widget() && !widget()->close())
            event->ignore();
        else
            event->accept();
    }
};

bool isControl(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// The room the sub-window's own frame takes around the screen: the title bar
// and the borders, as the style draws them.
QSize frameSize(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.titleBarFlags = sub->windowFlags();
    QStyle* style = sub->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    return {2 * border, title + border};
}

} // namespace

QMdiSubWindow* subWindowOf(const QWidget* screen)
{
    for (QWidget* w = screen ? screen->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    }
    return nullptr;
}

QWidget* screenOf(const QMdiSubWindow* sub)
{
    if (!sub)
        return nullptr;
    if (auto* scroller = dynamic_cast<ScreenScroller*>(sub->widget()))
        return scroller->widget();
    return sub->widget();
}

QMdiSubWindow* addScreenWindow(QMdiArea* area, QWidget* screen)
{
    const QSize room = area->maximumViewportSize();
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("sub_") + screen->objectName());

    const QSize frame = frameSize(sub);
    const QSize inside = (room - frame).expandedTo(QSize(1, 1));
    const QSize needed = screen->minimumSizeHint().expandedTo(screen->minimumSize());
    const QSize wanted = screen->size().expandedTo(needed);
    if (needed.width() <= inside.width() && needed.height() <= inside.height()) {
        screen->resize(wanted.boundedTo(inside));
        sub->setWidget(screen);
        sub->resize(screen->size() + frame);
    } else {
        sub->setWidget(new ScreenScroller(screen));
        sub->resize(room);
    }
    area->addSubWindow(sub);
    // The work area is driven by the keyboard: a control shows its focus
    // from the first screen on, as the style draws it once a Tab has moved
    // the focus, also a button a screen opens on.
    area->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    }
    return sub;
}

void closeActiveScreen(QMdiArea* area)
{
    if (QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr)
        sub->close();
}

void focusFirstControl(QWidget* screen)
{
    if (!screen || !screen->isVisible())
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != screen && screen->isAncestorOf(focus))
        return;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && isControl(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void escapeCloses(QWidget* screen, QAbstractButton* button)
{
    QPointer<QAbstractButton> target = button;
    const bool hasButton = button != nullptr;
    onEscape(screen, [screen, target, hasButton] {
        if (!hasButton)
            closeScreen(screen);
        else if (target && target->isEnabled())
            target->click();
    });
}

} // namespace orvex::ui
