#pragma once

#include <stdexcept>
#include <QString>

namespace orvex::trade {

// A trade document operation that cannot go on; the text is for the user.
class TradeError : public std::runtime_error {
public:
    explicit TradeError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

} // namespace orvex::trade
