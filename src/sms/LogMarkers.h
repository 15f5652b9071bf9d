#pragma once

#include <QString>

namespace orvex::sms {

// What the gateway's reply log says when the modem gave no answer in time,
// whichever exchange waited for it (a message to send, a read of the SIM).
inline QString modemNotAnsweringMarker() { return QStringLiteral(">>>MODEM NOT ANSWERING<<<"); }
// What the gateway's status bar says from then on, until the modem answers
// again: the pane's marker goes when the pane is emptied for the next
// exchange.
inline QString modemNotAnsweringStatus() { return QStringLiteral(" modem not answering..........."); }

} // namespace orvex::sms
