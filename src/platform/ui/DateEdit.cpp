#include "DateEdit.h"

#include <QCalendarWidget>
#include <QFocusEvent>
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
    // Left and Right step between the day, the month and the year, and stay
    // in the box at either end: the box is one stop of the screen, which Tab,
    // Shift+Tab and Enter leave.
    const bool across = (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
                        !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier));
    if (across) {
        if (!isNull())
            selectSection(currentSectionIndex() + (event->key() == Qt::Key_Right ? 1 : -1));
        event->accept();
        return;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    const bool typed = !event->text().isEmpty() && event->text().at(0).isLetterOrNumber();
    m_movedOnByItself = typed && currentSection() != before;
}

void DateEdit::selectSection(int index)
{
    if (index < 0 || index >= sectionCount())
        return;
    setCurrentSectionIndex(index);
    setSelectedSection(currentSection());
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    // Reached backwards too, the box starts at the day, where a date is typed from.
    if (event->reason() == Qt::BacktabFocusReason && !isNull())
        selectSection(0);
}

bool DateEdit::event(QEvent* event)
{
    // The box's own parts are never stops of their own: Tab and Shift+Tab
    // leave the box, as Enter does. (A typed separator still moves on to the
    // next part, the way the box's own Tab would.)
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(!back);
            key->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    if (isNull())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

} // namespace orvex::ui
