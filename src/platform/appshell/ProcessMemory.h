#pragma once

namespace orvex::appshell {

// Keeps memory the program frees for its next use instead of handing it back
// to the system at once. A long report takes a few hundred megabytes for its
// rows and pages and frees them when the next run replaces it; handed back,
// every run touched its memory afresh, page by page (a fifth of a large
// summary's time). Called once at start, before any other work.
void keepFreedMemoryForReuse();

} // namespace orvex::appshell
