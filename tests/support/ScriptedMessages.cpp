/*
 * Logs each question as a box, then uses up one scripted answer from the front of the queue.
 */
#include "ScriptedMessages.h"

#include <gtest/gtest.h>

namespace orvex::test {

bool ScriptedMessages::shown(const QString& text) const
{
    for (const Box& box : m_boxes) {
        if (box.text == text)
            return true;
    }
    return false;
}

bool ScriptedMessages::question(const QString& text, const QString& title, ui::DefaultButton defaultButton,
                                ui::QuestionIcon icon)
{
    // Logged before the queue is checked, so even an unexpected question can be found in the boxes
    // afterwards.
    m_boxes.append({Kind::Question, text, title, defaultButton, icon});
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
        return false;
    }
    const std::optional<bool> answer = m_answers.front();
    m_answers.pop_front();
    return answer.value_or(defaultButton == ui::DefaultButton::Yes);
}

} // namespace orvex::test
