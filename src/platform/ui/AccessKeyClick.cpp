#include "AccessKeyClick.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace orvex::ui {

namespace {

class AccessKeyClick final : public QObject {
public:
    explicit AccessKeyClick(QAbstractButton* button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button || event->type() != QEvent::Shortcut)
            return false;
        // A letter that two buttons share only moves the focus, as Qt does;
        // a sole one clicks and leaves the focus where the clerk typed, as
        // Qt's own animated click does.
        if (static_cast<QShortcutEvent*>(event)->isAmbiguous() || !m_button->isEnabled())
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};

} // namespace

void clickAtOnceOnAccessKey(QAbstractButton* button)
{
    button->installEventFilter(new AccessKeyClick(button));
}

} // namespace orvex::ui
