#pragma once

#include "platform/ui/FileChooser.h"

#include <QStringList>

namespace orvex::test {

// Answers the open- and save-file dialogs from one queue (an empty answer is Cancel) and
// records the titles asked. Installed for its lifetime.
class ScriptedFileChooser final : public ui::FileChooser {
public:
    ScriptedFileChooser() { FileChooser::install(this); }
    ~ScriptedFileChooser() override { FileChooser::install(nullptr); }

    void answer(const QString& path) { m_answers << path; }
    const QStringList& titles() const { return m_titles; }

    QString openFile(QWidget*, const QString& title, const QString&) override
    {
        m_titles << title;
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    QString saveFile(QWidget* parent, const QString& title, const QString&, const QString& filter) override
    {
        return openFile(parent, title, filter);
    }

private:
    QStringList m_answers;
    QStringList m_titles;
};

} // namespace orvex::test
