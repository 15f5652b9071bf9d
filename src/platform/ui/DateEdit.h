#pragma once

#include <QDateEdit>
#include <QVariant>

namespace orvex::ui {

// A date box shown as dd-MMM-yyyy with a calendar pop-up. It is one stop of
// its screen: Tab and Shift+Tab leave it whole, Left and Right move between
// its day, month and year, and typing fills the part selected. Where a screen
// allows it (an expiry date, a licence date) the box can also be empty:
// Delete or Backspace over the whole text empties it, and typing a digit into
// an empty box starts from today. F4 or Alt+Down opens the calendar, as they
// open a list's drop-down.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    void setNullable(bool nullable);
    bool isNullable() const { return m_nullable; }

    bool isNull() const;
    void setNull();
    // The date, or a null value when the box is empty.
    QVariant value() const;
    // A null or invalid value empties a nullable box; a box that cannot be
    // empty keeps its date then.
    void setValue(const QVariant& value);
    // Opens the calendar under the box, on the box's date (today for an
    // empty box, which stays empty until a day is chosen).
    void showCalendar();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A separator typed in an empty box leaves it: it has no parts to step through.
    bool focusNextPrevChild(bool next) override;

private:
    // Makes the part at `index` (0 the day) current and selected; an index
    // past either end changes nothing.
    void selectSection(int index);

    bool m_nullable = false;
    // The box moved on to the next part by itself after the last key (a
    // full day, a known month): a "-" typed next only confirms that move.
    bool m_movedOnByItself = false;
};

} // namespace orvex::ui
