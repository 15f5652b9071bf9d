#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace orvex::ui {

// A text box of several lines (a name or an address that runs over one line).
// It answers like a one-line box: text, setText, a longest length, and
// textEdited for the user's own changes only.
//
// Enter never puts a line break in: the screens move the focus with it, and
// the box ignores a plain Enter it is handed. Ctrl+Enter or Shift+Enter puts
// a line break in; Tab moves on. Line breaks are kept as "\n".
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // Answers the character to put in place of a typed one, 0 to drop it
    // (the Urdu keyboard).
    using KeyMap = std::function<char32_t(char32_t typed)>;
    // The length of a text as the longest length counts it (a message
    // counts a line break as two, for instance); the number of characters
    // when none is set.
    using LengthMeasure = std::function<qsizetype(const QString& text)>;

    explicit MultiLineEdit(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Also cuts the text to the longest length; "\r\n" becomes "\n".
    void setText(const QString& text);

    // Makes the box as high as that many lines of its present font.
    void setVisibleLines(int lines);

    // 0: no limit. A key, or the part of a paste, that would pass it is
    // refused: nothing in the box is lost and the cursor stays.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    void setLengthMeasure(LengthMeasure measure);
    qsizetype measuredLength(const QString& text) const;

    // True: a plain Enter puts a line break in, as in a message box (the
    // screen does not move the focus with it).
    void setEnterBreaksLine(bool breaks) { m_enterBreaksLine = breaks; }

    // Typed in Urdu: right to left, an Urdu font, the key map.
    void setUrdu(KeyMap keyMap);

    // False: a long text wraps over the lines but holds no line break (a
    // name); a pasted line break becomes a blank.
    void setAcceptsLineBreaks(bool accepts) { m_acceptsLineBreaks = accepts; }
    bool acceptsLineBreaks() const { return m_acceptsLineBreaks; }

    // True when the key event is one that puts a line break in.
    static bool isLineBreakKey(const QKeyEvent* event);

signals:
    void textEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onTextChanged();
    // True when `insertion` in place of the selection keeps to the longest length.
    bool fits(const QString& insertion) const;
    bool overLimit(const QString& text) const { return m_maxLength > 0 && measuredLength(text) > m_maxLength; }
    // The longest start of `text`, whole characters only, that fits.
    QString fittingPart(const QString& text) const;

    int m_maxLength = 0;
    bool m_settingText = false;
    bool m_acceptsLineBreaks = true;
    bool m_enterBreaksLine = false;
    KeyMap m_keyMap;
    LengthMeasure m_measure;
};

} // namespace orvex::ui

namespace orvex::ui {

// The text of a one-line box (QLineEdit) or of a box of several lines;
// empty for any other control.
QString boxText(const QWidget* box);
void setBoxText(QWidget* box, const QString& text);

} // namespace orvex::ui
