#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace orvex::common {

// One text about to be written: its column and the caption of the box the
// user typed it in.
struct TextField {
    QString table;
    QString column;
    QString caption;
    QString value;
};

// Why a text is refused: the column (for the focus) and the message.
struct TextRefusal {
    QString column;
    QString text;
};

// The box title of a text refusal.
QString textRefusalTitle();

// The one rule for texts on both databases: a text holds no NUL and no half
// of a Unicode pair, and has no more characters than its column (letters
// beyond the basic plane count once). None when it may be written; a column
// of no known length is held to the character rule only.
std::optional<TextRefusal> checkText(const TextField& field);

// The first refusal among several texts, in their order.
std::optional<TextRefusal> checkTexts(const std::vector<TextField>& fields);

// A text refused by the rules; the message is for the user as it stands.
class TextRefusedError : public std::runtime_error {
public:
    explicit TextRefusedError(const TextRefusal& refusal)
        : std::runtime_error(refusal.text.toStdString()), m_refusal(refusal) {}
    const TextRefusal& refusal() const { return m_refusal; }

private:
    TextRefusal m_refusal;
};

// checkTexts for writers without a refusal of their own: throws
// TextRefusedError with the first refusal.
void requireStorableTexts(const std::vector<TextField>& fields);

// A box caption as a message names it: accelerator marks, a trailing colon
// and blanks removed ("&Remarks :" gives "Remarks").
QString captionOf(const QString& label);

} // namespace orvex::common
