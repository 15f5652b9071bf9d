#pragma once

// What the benchmark programs share beside their databases: the offscreen
// platform kept quiet, message boxes recorded instead of shown, and a set-up
// that fails told on stderr.

#include "platform/ui/Messages.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvex::bench {

// Runs the program on the offscreen platform unless QT_QPA_PLATFORM names
// another, and keeps the offscreen platform's word on every window shown
// (that it keeps no size hints) out of the benchmark's table. Called before
// the application is made.
void runOffscreenQuietly();

// Message boxes during a run: each one's text recorded for the run to fail
// on, questions answered as told, nothing waits.
class RecordedMessages final : public ui::Messages {
public:
    explicit RecordedMessages(bool answer) : m_answer(answer) {}

    void info(const QString& text, const QString&) override { shown << text; }
    void warning(const QString& text, const QString&) override { shown << text; }
    void critical(const QString& text, const QString&) override { shown << text; }
    bool question(const QString& text, const QString&, ui::DefaultButton, ui::QuestionIcon) override
    {
        shown << text;
        return m_answer;
    }

    QStringList shown;

private:
    bool m_answer;
};

// Makes the data folder and runs the benchmark's set-up: false, with the
// program's name and what went wrong on stderr, when the set-up returns false
// (`failure` says what did not work out) or throws.
bool setUpBench(const char* program, const QString& dataDir, const std::function<bool()>& setUp, const char* failure);

} // namespace orvex::bench
