/*
 * Shows the modem's log in a short, self-trimming text box that keeps its end in view.
 */
#include "ModemPane.h"

#include "platform/ui/FormHelpers.h"

#include <QScrollBar>

namespace orvex::sms {

namespace {

constexpr int kLimit = 300;
constexpr int kCut = 75;
constexpr int kLines = 4;

} // namespace

ModemPane::ModemPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("txt_Buffer_1st"));
    setAccessibleName(QStringLiteral("Modem Log"));
    setReadOnly(true);
    setMinimumHeight(ui::heightForLines(this, kLines));
    QScrollBar* scroll = verticalScrollBar();
    // Remembers whether the view was at the end, because once the range has grown the old value no
    // longer equals the maximum.
    connect(scroll, &QScrollBar::valueChanged, this,
            [this, scroll](int value) { m_followsEnd = value == scroll->maximum(); });
    connect(scroll, &QScrollBar::rangeChanged, this, [this, scroll](int, int maximum) {
        if (m_followsEnd)
            scroll->setValue(maximum);
    });
}

void ModemPane::append(const QString& text)
{
    moveCursor(QTextCursor::End);
    insertPlainText(text);
    // With 320 characters, 245 remain; a single append of 400 to an empty pane leaves 325, since
    // one cut is made.
    if (const QString all = toPlainText(); all.size() > kLimit) {
        setPlainText(all.mid(kCut));
        moveCursor(QTextCursor::End);
    }
    m_followsEnd = true;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace orvex::sms
