#pragma once

#include <QString>

class QWidget;

namespace orvex::ui {

// The open-file dialog, as a replaceable service: screens ask it for a file
// and tests install a double that answers from a queue.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The chosen file's full path; empty when the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The file to write, starting from a suggested path; empty when cancelled.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                             const QString& filter) = 0;

    // The chooser in use: the real dialog unless a double was installed.
    static FileChooser& current();
    // Installs a double (not owned); nullptr restores the real dialog.
    static void install(FileChooser* chooser);
};

inline FileChooser& fileChooser() { return FileChooser::current(); }

} // namespace orvex::ui
