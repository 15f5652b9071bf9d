/*
 * Keeps one current progress per thread; scopes swap it in and put the previous one back, so they
 * nest and must end in reverse order.
 */
#include "ReadProgress.h"

namespace orvex::db {

namespace {

ReadProgress& current()
{
    thread_local ReadProgress progress;
    return progress;
}

} // namespace

ReadProgressScope::ReadProgressScope(ReadProgress progress) : m_saved(std::move(current()))
{
    current() = std::move(progress);
}

ReadProgressScope::~ReadProgressScope()
{
    current() = std::move(m_saved);
}

ReadProgress currentReadProgress()
{
    return current();
}

bool tellReadProgress(const ReadProgress& progress, int rowsRead)
{
    ReadProgress saved = std::move(current());
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    current() = {};
    bool goOn = true;
    try {
        goOn = progress(rowsRead);
    } catch (...) {
        current() = std::move(saved);
        throw;
    }
    current() = std::move(saved);
    return goOn;
}

} // namespace orvex::db
