#pragma once

#include <QLineEdit>

#include <functional>

namespace orvex::ui {

// The text box of every Urdu field: right to left, in a Nastaliq font when
// one is installed, with a phonetic keyboard that turns the Latin keys into
// Urdu letters as they are typed. The key map answers the character to put
// in place of the typed one, or 0 to drop the key press.
class UrduLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using KeyMap = std::function<char32_t(char32_t typed)>;

    explicit UrduLineEdit(QWidget* parent = nullptr, KeyMap keyMap = {});

    void setKeyMap(KeyMap keyMap) { m_keyMap = std::move(keyMap); }

    // An Urdu Nastaliq font of the size when one is installed, else the
    // application font at that size.
    static QFont urduFont(qreal pointSize);
    // The family urduFont uses; empty when no Nastaliq font is installed.
    static QString nastaliqFamily();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyMap m_keyMap;
};

} // namespace orvex::ui
