#pragma once

#include "RecordTable.h"

namespace orvex::sms {

// The modem ports: name, port, SIM number, rate, auto start; a probe lists
// the serial ports present.
RecordTableConfig portsScreen();
// The phone book: name, cell number (unique), group.
RecordTableConfig phoneBookScreen();

} // namespace orvex::sms
