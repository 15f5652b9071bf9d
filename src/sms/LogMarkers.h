#pragma once

#include <QString>

namespace orvex::sms {

// What the gateway's reply log says when the modem gave no answer in time,
// whichever exchange waited for it (a message to send, a read of the SIM).
inline QString modemNotAnsweringMarker() { return QStringLiteral(">>>MODEM NOT ANSWERING<<<"); }

} // namespace orvex::sms
