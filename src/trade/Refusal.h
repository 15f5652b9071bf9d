#pragma once

#include <QString>

namespace orvex::trade {

enum class MessageIcon { Information, Critical };

// Why a line or a document is refused: the message, its title (empty: the
// program's title), its icon and the control that takes the focus.
struct Refusal {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::Information;
    QString focus;
};

} // namespace orvex::trade
