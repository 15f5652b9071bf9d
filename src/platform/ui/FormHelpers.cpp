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

namespace orvex::ui {

namespace {

class SelectAllOnFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            m_typed = true;
        } else if (event->type() == QEvent::FocusIn) {
            // At once, whatever brought the focus (Tab, Enter, a command,
            // the window's activation), so that a key typed straight after
            // replaces the text; and again once the focus event is done,
            // since a mouse press would place the caret and undo the
            // selection, unless a key has been typed meanwhile. The focus
            // coming back from a menu or a popup list left the box only for
            // a moment: what was being typed stays as it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
                return false;
            QPointer<QWidget> box = qobject_cast<QWidget*>(watched);
            selectAllText(box);
            m_typed = false;
            QTimer::singleShot(0, this, [this, box] {
                if (box && box->hasFocus() && !m_typed)
                    selectAllText(box);
            });
        }
        return false;
    }

private:
    bool m_typed = false;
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
