/*
 * Empties a chooser's text when the focus leaves it without a choice, through one event filter set
 * on both the chooser and its line edit.
 */
#include "ChooserFocus.h"

#include "platform/ui/DataCombo.h"

#include <QEvent>
#include <QLineEdit>

namespace orvex::catalogue {

namespace {

class LeaveFilter final : public QObject {
public:
    explicit LeaveFilter(ui::DataCombo* chooser) : QObject(chooser), m_chooser(chooser) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !m_chooser->hasChoice() && m_chooser->lineEdit() &&
            !m_chooser->lineEdit()->text().isEmpty())
            m_chooser->lineEdit()->clear();
        // The event is only watched, so the widget still does its own focus-out work.
        return QObject::eventFilter(watched, event);
    }

private:
    ui::DataCombo* m_chooser;
};

} // namespace

void clearWhenLeftUnchosen(ui::DataCombo* chooser)
{
    // The chooser is the filter's parent and deletes it.
    auto* filter = new LeaveFilter(chooser);
    chooser->installEventFilter(filter);
    if (chooser->lineEdit())
        chooser->lineEdit()->installEventFilter(filter);
}

} // namespace orvex::catalogue
