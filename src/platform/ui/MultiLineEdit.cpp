/*
 * Implements a text box of several lines that holds its text to a longest length, counted by a
 * measure the caller may supply, and two helpers that read and write such boxes and a QLineEdit
 * alike. Keys and pastes are checked through fits and fittingPart before they go in, setText cuts
 * what the program sets, and onTextChanged cuts back what came by another way. m_settingText ties
 * these together: while it is true, onTextChanged returns at once, so the program's own changes
 * are not reported as textEdited.
 */
#include "MultiLineEdit.h"

#include "FormHelpers.h"
#include "UrduLineEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>

#include <functional>

namespace orvex::ui {

namespace {

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The longest start of `text` that `fits` takes, never cutting a character
// of two UTF-16 units in half. A longer start never fits where a shorter
// one does not, so the search halves.
QString fittingStart(const QString& text, const std::function<bool(const QString&)>& fits)
{
    // With "ab" and then a character of two units, ends is 0, 1, 2, 4. If three units are the most
    // that fit, low settles on index 2 and the answer is "ab". Index 0 is not tested: when nothing
    // fits, the answer is empty.
    QList<qsizetype> ends{0};   // where each character ends
    for (qsizetype i = 0; i < text.size();) {
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        ends << i;
    }
    qsizetype low = 0;
    qsizetype high = ends.size() - 1;
    while (low < high) {
        // Rounded up, because low = mid would not move on when high is low + 1, and the loop would
        // not end.
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(text.left(ends.at(mid))))
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(ends.at(low));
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
    // Line breaks are made uniform before the length is measured, so the limit counts the text as
    // it will be stored. The pair goes first; otherwise it would become two breaks.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!m_acceptsLineBreaks)
        plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (overLimit(plain))
        plain = fittingStart(plain, [this](const QString& t) { return !overLimit(t); });
    m_settingText = true;
    setPlainText(plain);
    m_settingText = false;
    moveCursor(QTextCursor::End);
}

void MultiLineEdit::setVisibleLines(int lines)
{
    setFixedHeight(heightForLines(this, lines));
}

void MultiLineEdit::setMaxLength(int length)
{
    // A negative length becomes 0, which means no limit. A text that is now too long is cut
    // through setText, so the cursor goes to the end and textEdited is not sent.
    m_maxLength = std::max(0, length);
    if (overLimit(toPlainText()))
        setText(toPlainText());
}

void MultiLineEdit::setLengthMeasure(LengthMeasure measure)
{
    m_measure = std::move(measure);
    if (overLimit(toPlainText()))
        setText(toPlainText());
}

qsizetype MultiLineEdit::measuredLength(const QString& text) const { return m_measure ? m_measure(text) : text.size(); }

bool MultiLineEdit::fits(const QString& insertion) const
{
    if (m_maxLength <= 0)
        return true;
    // The change is tried on a copy. With a limit of 10, a full box and 3 characters selected, an
    // insertion of 3 gives 10 and fits; one of 4 gives 11 and is refused.
    const QTextCursor cursor = textCursor();
    QString text = toPlainText();
    text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), insertion);
    // A change that makes the text no longer is always allowed.
    return !overLimit(text) || measuredLength(text) <= measuredLength(toPlainText());
}

QString MultiLineEdit::fittingPart(const QString& text) const
{
    if (fits(text))
        return text;
    return fittingStart(text, [this](const QString& part) { return fits(part); });
}

void MultiLineEdit::setUrdu(KeyMap keyMap)
{
    m_keyMap = std::move(keyMap);
    setLayoutDirection(Qt::RightToLeft);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    document()->setDefaultTextOption(option);
    // pointSizeF is -1 for a font sized in pixels, hence the fixed 14; a 10 point font becomes 15.
    setFont(UrduLineEdit::urduFont(font().pointSizeF() > 0 ? font().pointSizeF() * 1.5 : 14));
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event)) {
        const bool breaks = isLineBreakKey(event) || (m_enterBreaksLine && !(event->modifiers() & Qt::AltModifier));
        // A break that would pass the limit is swallowed, not handed on to the screen. In a box
        // that is read-only or takes no breaks, the key is ignored and goes on to the parent
        // widget, as a plain Enter does.
        if (breaks && !isReadOnly() && m_acceptsLineBreaks) {
            if (fits(QStringLiteral("\n")))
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
        // A key mapped to itself falls through to the length check and the base class below.
        if (mapped != key) {
            const QString character = QString::fromUcs4(&mapped, 1);
            if (!isReadOnly() && fits(character))
                insertPlainText(character);
            event->accept();
            return;
        }
    }
    // A character that would pass the longest length is refused before it
    // goes in: nothing typed before is lost, the cursor stays.
    if (plainKey && !typed.isEmpty() && typed.at(0).isPrint() && !isReadOnly() && !fits(typed)) {
        event->accept();
        return;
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
    // What would run over the longest length is left out of the paste.
    insertPlainText(fittingPart(text));
}

void MultiLineEdit::onTextChanged()
{
    if (m_settingText)
        return;
    if (overLimit(toPlainText())) {
        // A change that came by no key or paste (an input method): what it
        // put in before the cursor is taken out again until the text fits.
        m_settingText = true;
        // The flag keeps the deletions below from calling back into this check. If the cursor
        // reaches the start and the text is still too long, the second loop takes characters from
        // the end.
        QTextCursor cursor = textCursor();
        while (overLimit(toPlainText()) && cursor.position() > 0)
            cursor.deletePreviousChar();
        while (overLimit(toPlainText())) {
            cursor.movePosition(QTextCursor::End);
            cursor.deletePreviousChar();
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
    // MultiLineEdit is asked for before its base class QPlainTextEdit; the other way round
    // setPlainText would run without m_settingText, and the change would be reported as
    // textEdited. A null box changes nothing.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* multi = qobject_cast<MultiLineEdit*>(box))
        multi->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

} // namespace orvex::ui
