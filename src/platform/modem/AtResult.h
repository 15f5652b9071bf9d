#pragma once

#include <QString>

namespace orvex::modem {

// What one line from the modem is.
struct AtLine {
    enum Kind {
        Ok,           // "OK"
        Error,        // "ERROR"
        CmsError,     // "+CMS ERROR: <n>"
        CmeError,     // "+CME ERROR: <n>"
        Ring,         // "RING"
        Clip,         // "+CLIP: ..."
        Cmti,         // "+CMTI: ..."
        Unsolicited,  // "+CMT: ...", "+CDS: ..."
        Information,  // anything else ("+CMGS: 5", listing records, garbage)
    };
    Kind kind = Information;
    int code = 0;   // the number of a +CMS/+CME ERROR
    QString text;

    // Only these end a command.
    bool isFinal() const { return kind == Ok || kind == Error || kind == CmsError || kind == CmeError; }
    bool isUnsolicited() const { return kind == Ring || kind == Clip || kind == Cmti || kind == Unsolicited; }
};

// The kind of a whole line, exactly: "ok", " OK" or "OK then" are information.
AtLine classify(const QString& line);

} // namespace orvex::modem
