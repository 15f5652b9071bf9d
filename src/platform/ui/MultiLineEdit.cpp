#include "MultiLineEdit.h"

#include "UrduLineEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>

namespace orvex::ui {

namespace {

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

MultiLineEdit::MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineEdit::onTextChanged);
}

bool MultiLineEdit::isLineBreakKey(const QKeyEvent* event)
{
    return isEnterKey(event) && (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        && !(event->modifiers() & Qt::AltModifier);
}

void MultiLineEdit::setText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!m_acceptsLineBreaks)
        plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (m_maxLength > 0 && plain.size() > m_maxLength)
        plain.truncate(m_maxLength);
    m_settingText = true;
    setPlainText(plain);
    m_settingText = false;
    moveCursor(QTextCursor::End);
}

void MultiLineEdit::setVisibleLines(int lines)
{
    const int margins = 2 * (frameWidth() + int(document()->documentMargin())) + 2;
    setFixedHeight(fontMetrics().lineSpacing() * std::max(1, lines) + margins);
}

void MultiLineEdit::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    if (m_maxLength > 0 && toPlainText().size() > m_maxLength)
        setText(toPlainText());
}

void MultiLineEdit::setUrdu(KeyMap keyMap)
{
    m_keyMap = std::move(keyMap);
    setLayoutDirection(Qt::RightToLeft);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    document()->setDefaultTextOption(option);
    setFont(UrduLineEdit::urduFont(font().pointSizeF() > 0 ? font().pointSizeF() * 1.5 : 14));
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event)) {
        if (isLineBreakKey(event) && !isReadOnly() && m_acceptsLineBreaks) {
            insertPlainText(QStringLiteral("\n"));
            event->accept();
        } else {
            // A plain Enter belongs to the screen.
            event->ignore();
        }
        return;
    }
    const QString typed = event->text();
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_keyMap && plainKey && typed.size() == 1 && typed.at(0).isPrint()) {
        const char32_t key = typed.at(0).unicode();
        const char32_t mapped = m_keyMap(key);
        if (mapped == 0) {
            event->accept();
            return;
        }
        if (mapped != key) {
            if (!isReadOnly())
                insertPlainText(QString::fromUcs4(&mapped, 1));
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!m_acceptsLineBreaks)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text);
}

void MultiLineEdit::onTextChanged()
{
    if (m_settingText)
        return;
    const int excess = m_maxLength > 0 ? int(toPlainText().size()) - m_maxLength : 0;
    if (excess > 0) {
        // What was just typed or pasted over the limit is taken out again.
        m_settingText = true;
        QTextCursor cursor = textCursor();
        const int end = cursor.position();
        cursor.setPosition(std::max(0, end - excess));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (toPlainText().size() > m_maxLength) {
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(toPlainText().size()) - m_maxLength);
            cursor.removeSelectedText();
        }
        setTextCursor(cursor);
        m_settingText = false;
    }
    emit textEdited(toPlainText());
}

} // namespace orvex::ui

namespace orvex::ui {

QString boxText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText();
    return {};
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* multi = qobject_cast<MultiLineEdit*>(box))
        multi->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

} // namespace orvex::ui
