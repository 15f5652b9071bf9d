#include "DateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace orvex::ui {

namespace {
// The empty state is the lowest date the box accepts, shown as a blank.
const QDate kEmpty(1752, 9, 14);
} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
}

void DateEdit::setNullable(bool nullable)
{
    m_nullable = nullable;
    if (nullable) {
        setMinimumDate(kEmpty);
        setSpecialValueText(QStringLiteral(" "));
    } else {
        const bool wasNull = isNull();
        setSpecialValueText(QString());
        setMinimumDate(kEmpty.addDays(1));
        if (wasNull)
            setDate(QDate::currentDate());
    }
}

bool DateEdit::isNull() const { return m_nullable && date() == kEmpty; }

void DateEdit::setNull()
{
    if (m_nullable)
        setDate(kEmpty);
}

QVariant DateEdit::value() const { return isNull() ? QVariant() : QVariant(date()); }

void DateEdit::setValue(const QVariant& value)
{
    const QDate d = value.toDate();
    if (value.isNull() || !d.isValid() || d <= kEmpty) {
        setNull();
        return;
    }
    setDate(d);
}

void DateEdit::showCalendar()
{
    QCalendarWidget* calendar = calendarWidget();
    if (!calendar || isReadOnly())
        return;
    {
        // Showing the box's date picks nothing: an empty box stays empty.
        const QSignalBlocker quiet(calendar);
        calendar->setDateRange(minimumDate(), maximumDate());
        calendar->setSelectedDate(isNull() ? QDate::currentDate() : date());
    }
    QWidget* popup = calendar->window();
    popup->adjustSize();
    // Below the box, or above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    if (room.isValid()) {
        if (at.y() + popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool opensCalendar = (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                               (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (opensCalendar) {
        showCalendar();
        event->accept();
        return;
    }
    if (m_nullable) {
        const bool wholeTextSelected = lineEdit()->selectedText() == lineEdit()->text();
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && (wholeTextSelected || isNull())) {
            setNull();
            event->accept();
            return;
        }
        if (isNull() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
            setDate(QDate::currentDate());
            setCurrentSection(QDateTimeEdit::DaySection);
            setSelectedSection(QDateTimeEdit::DaySection);
        }
    }
    // A clerk types the whole date with its hyphens ("12-Jul-2024"); the box
    // already moves on after a full day or month, so the hyphen that follows
    // must not move it a second time.
    const bool hyphen = event->text() == QStringLiteral("-");
    if (hyphen && m_movedOnByItself) {
        m_movedOnByItself = false;
        event->accept();
        return;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    const bool typed = !event->text().isEmpty() && event->text().at(0).isLetterOrNumber();
    m_movedOnByItself = typed && currentSection() != before;
}

bool DateEdit::focusNextPrevChild(bool next)
{
    if (isNull())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

} // namespace orvex::ui
