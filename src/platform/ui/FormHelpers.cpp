#include "FormHelpers.h"

#include "Messages.h"
#include "ScreenFrame.h"

#include "platform/db/DbError.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace orvex::ui {

namespace {

// The screen a box belongs to: its sub-window of the work area, else its
// window.
const QWidget* screenHolding(const QWidget* box)
{
    if (const QMdiSubWindow* sub = subWindowOf(box))
        return sub;
    return box->window();
}

// Set by giveFocusBack until the control's next focus.
constexpr char kFocusGivenBack[] = "orvexFocusGivenBack";

// Where a line edit's selection and caret were, to be put back as they were.
struct LineEditPlace {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    static LineEditPlace of(const QLineEdit* line)
    {
        return {line->text(), line->cursorPosition(), line->selectionStart(),
                static_cast<int>(line->selectedText().size())};
    }

    void putBack(QLineEdit* line) const
    {
        if (line->text() != text)
            return;
        if (selectionStart < 0 || selectionLength == 0) {
            line->setCursorPosition(cursor);
            return;
        }
        // The caret stays at the end of the selection where it was.
        if (cursor == selectionStart)
            line->setSelection(selectionStart + selectionLength, -selectionLength);
        else
            line->setSelection(selectionStart, selectionLength);
    }
};

class SelectAllOnFocus final : public QObject {
public:
    explicit SelectAllOnFocus(QWidget* box) : QObject(box), m_box(box)
    {
        // Another control of the same screen taking the focus meanwhile makes
        // the next focus an arrival again.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now != m_box && screenHolding(now) == screenHolding(m_box)) {
                m_away = false;
                m_box->setProperty(kFocusGivenBack, QVariant());
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box)
            return false;
        if (event->type() == QEvent::KeyPress) {
            m_typed = true;
        } else if (event->type() == QEvent::FocusOut) {
            // The focus leaves the box for another screen, window, menu or
            // list, or only for another control of the same screen.
            m_away = focusLeavesForAWhile(box, static_cast<QFocusEvent*>(event));
            if (auto* line = qobject_cast<QLineEdit*>(box))
                m_place = LineEditPlace::of(line);
        } else if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool givenBack = box->property(kFocusGivenBack).toBool();
            box->setProperty(kFocusGivenBack, QVariant());
            const bool away = std::exchange(m_away, false) || givenBack;
            if (isReturn(reason, away)) {
                // A return is no arrival: what was being typed, the caret
                // and any selection stay as the clerk left them.
                if (auto* line = qobject_cast<QLineEdit*>(box); line && m_place)
                    m_place->putBack(line);
                return false;
            }
            // An arrival (Tab, Enter, a command, a click): at once, so that a
            // key typed straight after replaces the text; and again once the
            // focus event is done, since a mouse press would place the caret
            // and undo the selection, unless a key has been typed meanwhile.
            QPointer<QWidget> focused = box;
            selectAllText(focused);
            m_typed = false;
            QTimer::singleShot(0, this, [this, focused] {
                if (focused && focused->hasFocus() && !m_typed)
                    selectAllText(focused);
            });
        }
        return false;
    }

private:
    // A menu or a popup list gives the focus back to the box it took it from;
    // so do the window's activation and the screen's own (without a reason of
    // its own) when the box had the focus as it went to another window or
    // screen, or when it is given back. A box given the focus by a command
    // while its window was not active (as after the command's question) gets
    // it only as the window comes back, with the activation's reason, yet
    // arrives. Tab, Enter, an access key and a click bring the focus anew.
    static bool isReturn(Qt::FocusReason reason, bool away)
    {
        switch (reason) {
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return true;
        case Qt::ActiveWindowFocusReason:
        case Qt::OtherFocusReason:
            return away;
        default:
            return false;
        }
    }

    QWidget* m_box;
    bool m_typed = false;
    bool m_away = false;
    std::optional<LineEditPlace> m_place;
};

} // namespace

void centerForm(QWidget* screen, QWidget* mainWindow)
{
    if (!screen)
        return;
    if (QMdiSubWindow* sub = subWindowOf(screen)) {
        if (QMdiArea* area = sub->mdiArea()) {
            const QSize client = area->viewport()->size();
            sub->move((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2);
            return;
        }
    }
    QWidget* window = screen->window();
    QScreen* display = mainWindow && mainWindow->screen() ? mainWindow->screen() : window->screen();
    if (!display)
        display = QGuiApplication::primaryScreen();
    if (!display)
        return;
    const QRect area = display->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

void showLastError(const QString& description)
{
    messages().critical(description, QStringLiteral("Error occured"));
}

void showLastError(const std::exception& error) { showLastError(QString::fromUtf8(error.what())); }

bool guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showLastError(error);
    } catch (...) {
        showLastError(QStringLiteral("Unknown error"));
    }
    return false;
}

bool guardedSave(const QString& what, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        showLastError(QStringLiteral("%1: the record was not saved.\n%2").arg(what, error.message()));
    } catch (const std::exception& error) {
        showLastError(error);
    } catch (...) {
        showLastError(QStringLiteral("Unknown error"));
    }
    return false;
}

void selectAllOnFocus(QWidget* textBox)
{
    if (textBox)
        textBox->installEventFilter(new SelectAllOnFocus(textBox));
}

bool focusLeavesForAWhile(const QWidget* box, const QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    const QWidget* now = QApplication::focusWidget();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason || !now || screenHolding(now) != screenHolding(box);
}

void giveFocusBack(QWidget* control)
{
    if (!control)
        return;
    control->setProperty(kFocusGivenBack, true);
    control->setFocus(Qt::ActiveWindowFocusReason);
}

void selectAllText(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        rich->selectAll();
}

bool typesText(const QObject* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control)
        || qobject_cast<const QComboBox*>(control) || qobject_cast<const QTextEdit*>(control)
        || qobject_cast<const QPlainTextEdit*>(control);
}

int widthForPlaces(const QLineEdit* box, int places)
{
    const QString figure(places, QLatin1Char('8'));
    QStyleOptionFrame option;
    option.initFrom(box);
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    // The line edit keeps two pixels each side of its text; two more spare.
    return box->fontMetrics().horizontalAdvance(figure) + 2 * frame + margins.left() + margins.right() + 8;
}

int heightForLines(const QPlainTextEdit* box, int lines)
{
    const int margins = 2 * (box->frameWidth() + int(box->document()->documentMargin())) + 2;
    return box->fontMetrics().lineSpacing() * std::max(1, lines) + margins;
}

int codePlaces(const QLineEdit* box) { return std::clamp(box->maxLength(), 1, 13); }

int figurePlaces(const QLineEdit* box) { return std::clamp(box->maxLength(), 1, 9); }

void fitToPlaces(QLineEdit* box, int places, bool grows)
{
    const int width = widthForPlaces(box, places);
    box->setMinimumWidth(width);
    box->setMaximumWidth(grows ? QWIDGETSIZE_MAX : width);
}

void closeScreen(QWidget* screen)
{
    if (QMdiSubWindow* sub = subWindowOf(screen))
        sub->close();
    else
        screen->close();
}

} // namespace orvex::ui
