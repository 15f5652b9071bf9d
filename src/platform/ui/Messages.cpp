#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace orvex::ui {

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? QApplication::applicationName() : title; }

// Shows a box over the active window and, once it is answered, gives the
// keyboard back to that window and to the control that had the focus. A
// window manager usually activates the window again, but none has to run, and
// one may not give the focus back to the control of a sub-window: the screen
// would then take no key, and its access keys nothing, until Tab.
template <typename Show>
auto keyboardBackAfter(Show show)
{
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const auto answer = show(window.data());
    if (window && window->isVisible()) {
        if (QApplication::activeWindow() != window)
            window->activateWindow();
        if (focus && focus != QApplication::focusWidget() && focus->window() == window && focus->isVisible() &&
            focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return answer;
}

class BoxMessages final : public Messages {
public:
    void info(const QString& text, const QString& title) override
    {
        keyboardBackAfter([&](QWidget* over) { return QMessageBox::information(over, titleOr(title), text); });
    }
    void warning(const QString& text, const QString& title) override
    {
        keyboardBackAfter([&](QWidget* over) { return QMessageBox::warning(over, titleOr(title), text); });
    }
    void critical(const QString& text, const QString& title) override
    {
        keyboardBackAfter([&](QWidget* over) { return QMessageBox::critical(over, titleOr(title), text); });
    }
    bool question(const QString& text, const QString& title, DefaultButton defaultButton,
                  QuestionIcon icon) override
    {
        return keyboardBackAfter([&](QWidget* over) {
            QMessageBox box(boxIcon(icon), titleOr(title), text, QMessageBox::Yes | QMessageBox::No, over);
            box.setDefaultButton(defaultButton == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No);
            return box.exec();
        }) == QMessageBox::Yes;
    }

private:
    static QMessageBox::Icon boxIcon(QuestionIcon icon)
    {
        switch (icon) {
        case QuestionIcon::Information:
            return QMessageBox::Information;
        case QuestionIcon::Critical:
            return QMessageBox::Critical;
        case QuestionIcon::Question:
            break;
        }
        return QMessageBox::Question;
    }
};

Messages* installed = nullptr;

} // namespace

Messages& Messages::current()
{
    static BoxMessages boxes;
    return installed ? *installed : boxes;
}

void Messages::install(Messages* messages) { installed = messages; }

} // namespace orvex::ui
