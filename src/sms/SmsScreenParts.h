#pragma once

#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace orvex::ui {
class MultiLineEdit;
}

namespace orvex::sms {

// The composing screens' own menu "&General": "&Ports Information" (Ctrl+O),
// "&Mobile Series" (Ctrl+M) and "&Exit" (the main window's Shut Down); F10
// opens it.
QMenuBar* generalMenuBar(QWidget* screen);

// The status bar "stb_Message" with its five panels "stb_Message_Panel1" ...
// (panel 1 and the last one wider).
QStatusBar* messagePanels(QWidget* screen, QList<QLabel*>& panels);

// Panels 2-4 show the counter of the message text, panel 5 " Creating SMS Body".
void showCounter(const QList<QLabel*>& panels, const QString& text);

// A message box: at most what a row holds, counted as the text is sent (a
// line break two, a stand-in one); a key or the part of a paste that would
// pass it is refused.
void limitToMessage(ui::MultiLineEdit* box);
// The message box of the gateway and the group composer, "txt_Body": Enter
// breaks the line, Tab moves on.
ui::MultiLineEdit* messageBox(QWidget* screen);
// The text the box's message goes as (outgoingMessage()); when it is too
// long, "A message holds at most 500 characters." is shown,
// the focus goes to the box, and none.
std::optional<QString> checkedMessage(ui::MultiLineEdit* box, bool trimmed = false);

// Before a message is queued or sent, the box shows it as the modem will
// send it (characters it cannot send as "?"), so what is seen is what goes.
void showAsSent(QPlainTextEdit* body);

} // namespace orvex::sms
