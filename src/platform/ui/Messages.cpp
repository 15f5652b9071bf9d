#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace orvex::ui {

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? QApplication::applicationName() : title; }

class BoxMessages final : public Messages {
public:
    void info(const QString& text, const QString& title) override
    {
        QMessageBox::information(QApplication::activeWindow(), titleOr(title), text);
    }
    void warning(const QString& text, const QString& title) override
    {
        QMessageBox::warning(QApplication::activeWindow(), titleOr(title), text);
    }
    void critical(const QString& text, const QString& title) override
    {
        QMessageBox::critical(QApplication::activeWindow(), titleOr(title), text);
    }
    bool question(const QString& text, const QString& title, DefaultButton defaultButton) override
    {
        return QMessageBox::question(QApplication::activeWindow(), titleOr(title), text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     defaultButton == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No)
            == QMessageBox::Yes;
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
