#pragma once

#include <QList>

class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QWidget;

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

// Before a message is queued or sent, the box shows it as the modem will
// send it (characters it cannot send as "?"), so what is seen is what goes.
void showAsSent(QPlainTextEdit* body);

} // namespace orvex::sms
