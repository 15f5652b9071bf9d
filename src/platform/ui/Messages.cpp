/*
 * Puts messages on screen as modal QMessageBox calls, unless another Messages object is installed.
 * Each box runs inside keyboardBackAfter(), so focus handling is the same for all of them, and
 * current() chooses the implementation anew on every call.
 */
#include "Messages.h"

#include "KeyboardBack.h"

#include <QApplication>
#include <QMessageBox>

namespace orvex::ui {

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? QApplication::applicationName() : title; }

// Shows a box over the active window and, once it is answered, gives the
// keyboard back to that window and to the control that had the focus.
template <typename Show>
auto keyboardBackAfter(Show show)
{
    // Must exist before show() runs, because its constructor reads the focus the box will take.
    // The static QMessageBox calls block until answered, so its destructor runs only after the box
    // has closed.
    const KeyboardBack back;
    return show(back.window());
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
    bool question(const QString& text, const QString& title, DefaultButton defaultButton) override
    {
        return keyboardBackAfter([&](QWidget* over) {
            return QMessageBox::question(over, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                                         defaultButton == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No);
        }) == QMessageBox::Yes;
    }
};

// Null selects the built-in boxes; an installed object must stay alive until it is replaced.
Messages* installed = nullptr;

} // namespace

Messages& Messages::current()
{
    static BoxMessages boxes;
    return installed ? *installed : boxes;
}

void Messages::install(Messages* messages) { installed = messages; }

} // namespace orvex::ui
