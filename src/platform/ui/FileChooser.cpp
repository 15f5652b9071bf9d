/*
 * Chooses who answers a screen's request for a file: the installed chooser if there is one, else a
 * wrapper around Qt's static file dialogs, made on the first call of current().
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace orvex::ui {

namespace {

class DialogFileChooser final : public FileChooser {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }

    QString saveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, title, suggested, filter);
    }
};

FileChooser* installed = nullptr;

} // namespace

FileChooser& FileChooser::current()
{
    static DialogFileChooser dialog;
    return installed ? *installed : dialog;
}

// Only the pointer is kept, so a double must stay alive until it is replaced.
void FileChooser::install(FileChooser* chooser) { installed = chooser; }

} // namespace orvex::ui
