#include "SmsScreenParts.h"

#include "QueueRun.h"

#include "platform/ui/ScreenOpener.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <functional>

namespace orvex::sms {

QMenuBar* generalMenuBar(QWidget* screen)
{
    auto* menus = new QMenuBar(screen);
    QMenu* general = menus->addMenu(QStringLiteral("&General"));
    general->setObjectName(QStringLiteral("mnuGeneral"));
    const auto item = [general](const char* name, const char* caption, std::function<void()> run) {
        QAction* action = general->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, general, std::move(run));
    };
    item("mnuPortsInfo", "&Ports Information", [] { ui::openScreen(QStringLiteral("mnuPortsInfo")); });
    general->addSeparator();
    item("mnuMobileSeries", "&Mobile Series", [] { ui::openScreen(QStringLiteral("mnuMobNetWorkSeries")); });
    general->addSeparator();
    // The main window's Shut Down, with its question and every window's
    // close guard.
    item("mnuExit", "&Exit", [] { ui::runMenuCommand(QStringLiteral("mnu_General_ShutDown")); });
    return menus;
}

QStatusBar* messagePanels(QWidget* screen, QList<QLabel*>& panels)
{
    auto* status = new QStatusBar(screen);
    status->setObjectName(QStringLiteral("stb_Message"));
    for (int i = 1; i <= 5; ++i) {
        auto* panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("stb_Message_Panel%1").arg(i));
        status->addWidget(panel, i == 1 || i == 5 ? 2 : 1);
        panels << panel;
    }
    return status;
}

void showCounter(const QList<QLabel*>& panels, const QString& text)
{
    const QStringList counter = counterTexts(text);
    for (int i = 0; i < 3 && i + 1 < panels.size(); ++i)
        panels.at(i + 1)->setText(counter.at(i));
    if (panels.size() >= 5)
        panels.at(4)->setText(QStringLiteral(" Creating SMS Body"));
}

void showAsSent(QPlainTextEdit* body)
{
    const QString shown = body->toPlainText();
    const QString sent = textAsSent(shown);
    if (sent == shown)
        return;
    body->setPlainText(sent);
    body->moveCursor(QTextCursor::End);
}

} // namespace orvex::sms
