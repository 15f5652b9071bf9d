#pragma once

#include <functional>
#include <stdexcept>

namespace orvex::db {

// Told, every few thousand rows, how many rows the query being read has
// given so far; answers false to stop reading (the query then throws
// ReadStopped). A long report reads hundreds of thousands of rows: this lets
// its screen show how far it has come, answer the user and stop. On
// PostgreSQL such a read takes the whole result from the server before its
// rows are gone through and told, so a query run from inside the progress
// cannot cut it short.
using ReadProgress = std::function<bool(int rowsRead)>;

// The progress told while it lives, for the queries started on this thread
// meanwhile (not for queries run from inside the progress itself).
class ReadProgressScope {
public:
    explicit ReadProgressScope(ReadProgress progress);
    ~ReadProgressScope();
    ReadProgressScope(const ReadProgressScope&) = delete;
    ReadProgressScope& operator=(const ReadProgressScope&) = delete;

private:
    ReadProgress m_saved;
};

// The progress for a query starting now; none outside a scope.
ReadProgress currentReadProgress();

// Calls the progress with none set meanwhile, so that a query run from
// inside it reads as usual; false when the progress asks to stop.
bool tellReadProgress(const ReadProgress& progress, int rowsRead);

// The user stopped the reading of a query.
class ReadStopped : public std::runtime_error {
public:
    ReadStopped() : std::runtime_error("The reading of the rows was stopped.") {}
};

} // namespace orvex::db
