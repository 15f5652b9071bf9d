/*
 * Holds the parts the SMS screens share: the General menu, the status panels with their counter,
 * and the handling of the message box. The widgets are created with the screen as parent, directly
 * or through the status bar, so they are deleted with it. For a message, limitToMessage()
 * restricts what can be entered, checkedMessage() yields the text to queue or refuses it, and
 * showAsSent() then brings the box in line with what goes out.
 */
#include "SmsScreenParts.h"

#include "QueueRun.h"

#include "platform/ui/MenuBar.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/ScreenOpener.h"
#include "settings/MessageQueue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include <functional>

namespace orvex::sms {

QMenuBar* generalMenuBar(QWidget* screen)
{
    auto* menus = new ui::MenuBar(screen);
    QMenu* general = menus->addMenu(QStringLiteral("&General"));
    general->setObjectName(QStringLiteral("mnuGeneral"));
    // Alt+G reaches the main window's General menu once the screen is
    // maximised: each entry has a key of its own on the screen, shown beside
    // it, and F10 opens the menu in every window state.
    const auto item = [screen, general](const char* name, const char* caption, const char* key,
                                        std::function<void()> run) {
        QAction* action = general->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        // An empty key means no shortcut of the entry's own, as for Exit.
        if (*key) {
            action->setShortcut(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // A WidgetWithChildrenShortcut works from the widgets the action belongs to. Adding it
            // to the screen makes the key work while the focus is in any of the screen's controls,
            // not only in the menu.
            screen->addAction(action);
        }
        QObject::connect(action, &QAction::triggered, general, std::move(run));
    };
    item("mnuPortsInfo", "&Ports Information", "Ctrl+O", [] { ui::openScreen(QStringLiteral("frm_PortsInfo")); });
    general->addSeparator();
    item("mnuMobileSeries", "&Mobile Series", "Ctrl+M", [] { ui::openScreen(QStringLiteral("frm_MobileSeries")); });
    general->addSeparator();
    // The main window's Shut Down, with its question and every window's
    // close guard; its key is the main menu's Ctrl+W.
    item("mnuExit", "&Exit", "", [] { ui::runMenuCommand(QStringLiteral("mnu_General_ShutDown")); });

    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), screen);
    openMenu->setObjectName(QStringLiteral("OpenGeneralMenu"));
    openMenu->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(openMenu, &QShortcut::activated, menus, [menus, general] {
        // The menu opens at the lower left corner of its own title, as if it had been clicked. Its
        // first entry is then made active so that the keyboard can go on from there.
        general->popup(menus->mapToGlobal(menus->actionGeometry(general->menuAction()).bottomLeft()));
        if (!general->actions().isEmpty())
            general->setActiveAction(general->actions().constFirst());
    });
    return menus;
}

QStatusBar* messagePanels(QWidget* screen, QList<QLabel*>& panels)
{
    auto* status = new QStatusBar(screen);
    status->setObjectName(QStringLiteral("stb_Message"));
    // Object names count from 1 but list positions from 0, so "stb_Message_Panel1" is
    // panels.at(0). This holds only if the list passed in is empty, because the panels are
    // appended.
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
    // The three counter texts go to list positions 1 to 3. The size test lets a shorter panel list
    // pass without an index out of range.
    for (int i = 0; i < 3 && i + 1 < panels.size(); ++i)
        panels.at(i + 1)->setText(counter.at(i));
    if (panels.size() >= 5)
        panels.at(4)->setText(QStringLiteral(" Creating SMS Body"));
}

void limitToMessage(ui::MultiLineEdit* box)
{
    box->setLengthMeasure(sentLength);
    box->setMaxLength(settings::MessageBodyLength);
}

ui::MultiLineEdit* messageBox(QWidget* screen)
{
    auto* box = new ui::MultiLineEdit(screen);
    box->setObjectName(QStringLiteral("txt_Body"));
    box->setEnterBreaksLine(true);
    limitToMessage(box);
    return box;
}

std::optional<QString> checkedMessage(ui::MultiLineEdit* box, bool trimmed)
{
    // The box itself is not changed here; the returned text is what the caller queues.
    std::optional<QString> text = outgoingMessage(box->toPlainText(), trimmed);
    if (!text) {
        ui::messages().info(settings::messageTooLongText());
        box->setFocus();
    }
    return text;
}

void showAsSent(QPlainTextEdit* body)
{
    const QString shown = body->toPlainText();
    const QString sent = textAsSent(shown);
    if (sent == shown)
        return;
    // setPlainText() clears the undo history and puts the cursor at the start. It is therefore
    // skipped when nothing differs, and the cursor is moved to the end afterwards.
    body->setPlainText(sent);
    body->moveCursor(QTextCursor::End);
}

} // namespace orvex::sms
