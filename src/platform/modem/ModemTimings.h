#pragma once

namespace orvex::modem {

// How long the link waits for the modem. A wait that ends on the modem's
// reply costs nothing when the modem answers at once: the long values only
// bound a modem that stays dead. Tests pass short ones.
struct ModemTimings {
    int firstSetUpMs = 2000;     // the first set-up command after a connect
    int setUpStepMs = 1000;      // at least this long after the previous set-up write
    int commandMs = 5000;        // the reply to a set-up command, ATH, AT+CMGD
    int promptMs = 5000;         // the "> " prompt after AT+CMGS
    int resultMs = 60000;        // the result after the message text
    int listingSilenceMs = 5000; // a listing with no byte for this long has timed out
    int listingEndMs = 500;      // a result line followed by nothing for this long ends a listing
    int rowGapMs = 1500;         // between two outbox rows
    int outboxTickMs = 5000;     // after an outbox batch ended, until the next

    static ModemTimings standard() { return {}; }
};

} // namespace orvex::modem
