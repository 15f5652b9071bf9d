#pragma once

#include <QtGlobal>

namespace orvex::ui {

// Where a record screen takes its one shown record from: the record
// navigator over the screen's table. Directions: 0 the latest record (highest
// key), -1 first, -2 previous, -3 next, -4 last, any other value that key.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    // Moves and re-reads the shown record. Returns false when it stopped at an
    // end (it has said so); throws on a database failure.
    virtual bool navigate(qint64 direction) = 0;

    virtual bool hasRecord() const = 0;
    virtual qint64 currentKey() const = 0;
    virtual qint64 minKey() const = 0;
    virtual qint64 maxKey() const = 0;
    // 1-based place of the shown record in key order; 0 when there is none.
    virtual qint64 position() const = 0;
    virtual qint64 recordCount() const = 0;
};

} // namespace orvex::ui
