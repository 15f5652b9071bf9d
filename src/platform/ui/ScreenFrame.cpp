#include "ScreenFrame.h"

#include "EscapeKey.h"
#include "FormHelpers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace orvex::ui {

namespace {

// The box a focused widget belongs to: a chooser or date box for its inner
// line edit, the owner of a completion or drop-down list.
QWidget* focusedBox(QWidget* w)
{
    if (w && w->isWindow() && w->focusProxy())
        w = w->focusProxy();
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            w = p;
    }
    return w;
}

// The caption a box is the buddy of, when it is one.
QLabel* captionOf(QWidget* box, QWidget* screen)
{
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->buddy() == box && label->isVisible())
            return label;
    }
    return nullptr;
}

// The scroll bar value that shows [from, to] in a view of `length`, moving
// the least from `value`; the start wins when the range is longer than the view.
int scrolledTo(int value, int length, int from, int to)
{
    if (to - from + 1 > length)
        return from;
    if (to >= value + length)
        return to - length + 1;
    if (from < value)
        return from;
    return value;
}

// The scroll area of a screen larger than the work area. Closing it asks the
// screen, so the screen's own refusal to close still holds. The control that
// takes the focus comes whole into view, with its caption where both fit;
// also when the focus moves before the area is laid out, as on the first show.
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
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            QWidget* box = focusedBox(now);
            if (!box || !widget() || !widget()->isAncestorOf(box))
                return;
            m_shown = box;
            bringShownIntoView();
            // Once more when pending layouts have placed it.
            QTimer::singleShot(0, this, [this] { bringShownIntoView(); });
        });
        screen->installEventFilter(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (widget() && !widget()->close())
            event->ignore();
        else
            event->accept();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        bringShownIntoView();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { bringShownIntoView(); });
        return QScrollArea::eventFilter(watched, event);
    }

private:
    void bringShownIntoView()
    {
        QWidget* screen = widget();
        // Only while the control still has the focus.
        if (!m_shown || !screen || !m_shown->isVisible() || focusedBox(QApplication::focusWidget()) != m_shown)
            return;
        const QRect box(m_shown->mapTo(screen, QPoint(0, 0)), m_shown->size());
        QRect wanted = box;
        if (QLabel* caption = captionOf(m_shown, screen)) {
            const QRect both = box.united(QRect(caption->mapTo(screen, QPoint(0, 0)), caption->size()));
            if (both.width() <= viewport()->width() && both.height() <= viewport()->height())
                wanted = both;
        }
        horizontalScrollBar()->setValue(scrolledTo(horizontalScrollBar()->value(), viewport()->width(),
                                                   wanted.left(), wanted.right()));
        verticalScrollBar()->setValue(scrolledTo(verticalScrollBar()->value(), viewport()->height(),
                                                 wanted.top(), wanted.bottom()));
    }

    QPointer<QWidget> m_shown;
};

// Where the sub-window lies at the size: moved back as far as it must to lie
// whole in the room of its work area.
QRect placedWhole(const QMdiSubWindow* sub, const QSize& size, const QSize& room)
{
    QRect placed(sub->pos(), size);
    placed.moveLeft(std::max(0, std::min(placed.left(), room.width() - size.width())));
    placed.moveTop(std::max(0, std::min(placed.top(), room.height() - size.height())));
    return placed;
}

// A sub-window opened smaller than its screen's full size, in a work area
// too small for it (or one whose growth had not reached it yet when the
// screen opened), grows with the area up to that size. It stops following
// once it has its full size, or once anything else sizes it: the clerk, a
// maximise, the arrangement commands.
class GrowWithArea final : public QObject {
public:
    GrowWithArea(QMdiArea* area, QMdiSubWindow* sub, const QSize& full)
        : QObject(sub), m_area(area), m_sub(sub), m_full(full), m_placed(sub->size())
    {
        area->installEventFilter(this);
        sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize || !m_area)
            return false;
        if (watched == m_area) {
            grow();
        } else if (watched == m_sub && static_cast<QResizeEvent*>(event)->size() != m_placed) {
            stop();
        }
        return false;
    }

private:
    void grow()
    {
        const QSize room = m_area->maximumViewportSize();
        const QSize size = m_full.boundedTo(room).expandedTo(m_sub->size());
        if (size == m_sub->size())
            return;
        m_placed = size;
        m_sub->setGeometry(placedWhole(m_sub, size, room));
        if (size == m_full)
            stop();
    }

    void stop()
    {
        if (m_area)
            m_area->removeEventFilter(this);
        m_sub->removeEventFilter(this);
        m_area = nullptr;
        deleteLater();
    }

    QPointer<QMdiArea> m_area;
    QMdiSubWindow* m_sub;
    const QSize m_full;
    QSize m_placed;
};

// The least size a screen's layout needs.
QSize leastSize(const QWidget* screen) { return screen->minimumSizeHint().expandedTo(screen->minimumSize()); }

// A screen its sub-window holds directly and squeezes below its least size
// (the window tiled, cascaded or sized smaller, or the screen's layout grown
// by a pane it shows) moves into a scroll area: it keeps that size and
// scrolls, as in a work area too small for it. The control that had the
// focus keeps it.
class ScrollWhenSqueezed final : public QObject {
public:
    ScrollWhenSqueezed(QMdiSubWindow* sub, QWidget* screen) : QObject(sub), m_sub(sub), m_screen(screen)
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_screen && !m_pending &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
            // Once the sub-window and the screen's layout are settled.
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                moveIntoScrollerWhenSqueezed();
            });
        }
        return false;
    }

private:
    void moveIntoScrollerWhenSqueezed()
    {
        if (!m_screen || m_sub->widget() != m_screen || !m_sub->isVisible() || m_sub->isMinimized() ||
            m_sub->isShaded())
            return;
        const QSize least = leastSize(m_screen);
        if (m_screen->width() >= least.width() && m_screen->height() >= least.height())
            return;
        // Moving the screen shows it again: a screen that takes the focus
        // whenever it shows must not take the keyboard from the screen being
        // worked, and the box being typed keeps the focus as a return, its
        // text and caret as they were.
        QMdiArea* area = m_sub->mdiArea();
        const QPointer<QMdiSubWindow> current = area ? area->currentSubWindow() : nullptr;
        const QPointer<QWidget> focus = QApplication::focusWidget();
        m_screen->removeEventFilter(this);
        // Shown before it becomes the sub-window's widget: a sub-window whose
        // widget shows activates itself.
        auto* scroller = new ScreenScroller(m_screen);
        scroller->setParent(m_sub);
        scroller->show();
        m_sub->setWidget(scroller);
        if (area && current && area->currentSubWindow() != current)
            area->setActiveSubWindow(current);
        if (focus) {
            const auto giveBack = [focus] {
                if (focus && focus->isVisible() && focus->isEnabled() && !focus->hasFocus())
                    giveFocusBack(focus);
            };
            giveBack();
            if (!focus->hasFocus())
                QTimer::singleShot(0, focus, giveBack);
        }
        deleteLater();
    }

    QMdiSubWindow* m_sub;
    QPointer<QWidget> m_screen;
    bool m_pending = false;
};

// A screen's sub-window. The work area shows a maximised sub-window at its
// normal size again whenever another one is activated, and hides it for a
// moment to do so; Qt would then move the focus out of the hidden window's box
// as Tab does, running that box's leave step and the next box's arrival, so
// that the screen came back one box further on. While its state changes the
// focus stays where the clerk left it.
class ScreenWindow final : public QMdiSubWindow {
protected:
    void changeEvent(QEvent* event) override
    {
        const bool stateChange = event->type() == QEvent::WindowStateChange;
        const bool before = std::exchange(m_changingState, m_changingState || stateChange);
        QMdiSubWindow::changeEvent(event);
        m_changingState = before;
    }

    bool focusNextPrevChild(bool next) override
    {
        if (m_changingState)
            return true;
        return QMdiSubWindow::focusNextPrevChild(next);
    }

private:
    bool m_changingState = false;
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
    auto* sub = new ScreenWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("sub_") + screen->objectName());

    const QSize frame = frameSize(sub);
    const QSize inside = (room - frame).expandedTo(QSize(1, 1));
    const QSize needed = leastSize(screen);
    const QSize wanted = screen->size().expandedTo(needed);
    if (needed.width() <= inside.width() && needed.height() <= inside.height()) {
        screen->resize(wanted.boundedTo(inside));
        sub->setWidget(screen);
        sub->resize(screen->size() + frame);
        new ScrollWhenSqueezed(sub, screen);
    } else {
        sub->setWidget(new ScreenScroller(screen));
        sub->resize(room);
    }
    area->addSubWindow(sub);
    if (const QSize full = wanted + frame; sub->width() < full.width() || sub->height() < full.height())
        new GrowWithArea(area, sub, full);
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

void growWindowToLayout(QWidget* screen)
{
    QMdiSubWindow* sub = subWindowOf(screen);
    if (!sub || sub->isMaximized() || sub->isMinimized() || sub->widget() != screen || !sub->mdiArea())
        return;
    if (QLayout* layout = screen->layout())
        layout->activate();
    const QSize grow = (screen->minimumSizeHint().expandedTo(screen->minimumSize()) - screen->size())
                           .expandedTo(QSize(0, 0));
    if (grow.isNull())
        return;
    const QSize room = sub->mdiArea()->viewport()->size();
    sub->setGeometry(placedWhole(sub, (sub->size() + grow).boundedTo(room), room));
}

void showWindowMenu(QMdiSubWindow* sub)
{
    QMenu* menu = sub ? sub->systemMenu() : nullptr;
    if (!menu)
        return;
    sub->showSystemMenu();
    const QList<QAction*> entries = menu->actions();
    const auto first = std::find_if(entries.cbegin(), entries.cend(), [](const QAction* entry) {
        return !entry->isSeparator() && entry->isVisible() && entry->isEnabled();
    });
    if (menu->isVisible() && first != entries.cend())
        menu->setActiveAction(*first);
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
