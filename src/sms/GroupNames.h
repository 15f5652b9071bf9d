#pragma once

#include <QStringList>

namespace orvex::sms {

// The fifteen phone-book groups; a contact stores its group's index.
const QStringList& groupNames();

} // namespace orvex::sms
