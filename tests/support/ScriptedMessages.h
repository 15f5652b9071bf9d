#pragma once

#include "platform/ui/Messages.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace orvex::test {

// Records every box a screen shows and answers its questions from a queue,
// so a test reads like the user's session. Installed for its lifetime.
class ScriptedMessages final : public ui::Messages {
public:
    enum class Kind { Info, Warning, Critical, Question };
    struct Box {
        Kind kind;
        QString text;
        QString title;
        ui::DefaultButton defaultButton = ui::DefaultButton::Yes;   // of a question
        ui::QuestionIcon icon = ui::QuestionIcon::Question;          // of a question
    };

    ScriptedMessages() { Messages::install(this); }
    ~ScriptedMessages() override { Messages::install(nullptr); }

    // The answers to the next questions, in order; a question with no answer
    // queued fails the test and is answered No.
    void answer(bool yes) { m_answers.push_back(yes); }
    // The next question is answered by Enter: its default button.
    void pressEnter() { m_answers.push_back(std::nullopt); }

    const QList<Box>& boxes() const { return m_boxes; }
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    bool shown(const QString& text) const;
    void clear() { m_boxes.clear(); }

    void info(const QString& text, const QString& title) override { m_boxes.append({Kind::Info, text, title}); }
    void warning(const QString& text, const QString& title) override { m_boxes.append({Kind::Warning, text, title}); }
    void critical(const QString& text, const QString& title) override { m_boxes.append({Kind::Critical, text, title}); }
    bool question(const QString& text, const QString& title, ui::DefaultButton defaultButton,
                  ui::QuestionIcon icon) override;

private:
    QList<Box> m_boxes;
    std::deque<std::optional<bool>> m_answers;
};

} // namespace orvex::test
