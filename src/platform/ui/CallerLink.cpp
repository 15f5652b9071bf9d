/*
 * Keeps a caller disabled while its window is open, and closes the window once the caller is
 * destroyed or found hidden. The constructor disables the caller and watches it and its
 * sub-window; a hide is judged by callerIsOpen() only on a later turn of the event loop. The
 * destructor calls release() too.
 */
#include "CallerLink.h"

#include "FormHelpers.h"
#include "ScreenFrame.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

namespace orvex::ui {

CallerLink::CallerLink(QWidget* window, QWidget* caller) : QObject(window), m_window(window), m_caller(caller)
{
    if (!m_caller)
        return;
    m_caller->setEnabled(false);
    connect(m_caller, &QObject::destroyed, this, [this] { closeScreen(m_window); });
    m_caller->installEventFilter(this);
    if (QMdiSubWindow* frame = subWindowOf(m_caller))
        frame->installEventFilter(this);
}

CallerLink::~CallerLink() { release(); }

bool CallerLink::callerIsOpen() const
{
    if (!m_caller)
        return false;
    QWidget* frame = m_caller;
    if (QMdiSubWindow* sub = subWindowOf(m_caller))
        frame = sub;
    // isHidden() reads the frame's own state, so a hidden ancestor alone does not count as a
    // closed caller.
    return !frame->isHidden();
}

void CallerLink::release()
{
    if (m_caller)
        m_caller->setEnabled(true);
}

bool CallerLink::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && m_caller &&
        (watched == m_caller || watched == m_caller->parentWidget())) {
        // After the hide has run its course: a minimized caller stays open.
        QTimer::singleShot(0, this, [this] {
            if (!callerIsOpen())
                closeScreen(m_window);
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvex::ui
