#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace orvex::stock {

// While a bulk run of an item tool lasts, its buttons and the main window it
// sits in are disabled; they are enabled again when this goes.
class RunLock {
public:
    RunLock(QWidget* screen, QList<QWidget*> buttons) : m_buttons(std::move(buttons))
    {
        for (QWidget* button : m_buttons)
            button->setEnabled(false);
        QWidget* top = screen->window();
        if (top != screen) {
            m_main = top;
            m_main->setEnabled(false);
        }
    }
    ~RunLock()
    {
        for (QWidget* button : m_buttons)
            button->setEnabled(true);
        if (m_main)
            m_main->setEnabled(true);
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

private:
    QList<QWidget*> m_buttons;
    QPointer<QWidget> m_main;
};

} // namespace orvex::stock
