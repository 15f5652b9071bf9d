#pragma once

#include <QString>

class QWidget;

namespace orvex::ui {

// The button of a question that Enter presses.
enum class DefaultButton { Yes, No };

// The icon a question shows: the question mark, or the information or
// critical icon where a question warns more or less.
enum class QuestionIcon { Question, Information, Critical };

// The only way a screen talks to the user in a box. Tests install a scripted
// double that records every box and answers questions from a queue.
class Messages {
public:
    virtual ~Messages() = default;

    virtual void info(const QString& text, const QString& title = {}) = 0;
    virtual void warning(const QString& text, const QString& title = {}) = 0;
    virtual void critical(const QString& text, const QString& title = {}) = 0;
    // Yes/No; true for Yes. Each question names the button that Enter presses.
    virtual bool question(const QString& text, const QString& title, DefaultButton defaultButton,
                          QuestionIcon icon = QuestionIcon::Question) = 0;

    // The boxes in use: the real ones unless a double was installed.
    static Messages& current();
    // Installs a double (not owned); nullptr restores the real boxes.
    static void install(Messages* messages);
};

// Shorthand for Messages::current().
inline Messages& messages() { return Messages::current(); }

} // namespace orvex::ui
