#pragma once

namespace qf {

// Called once at the start of the process, before any thread starts: memory
// the program frees is kept for its next use instead of going back to the
// system at once. Making a deposit's PDF, or patching a year of donations into
// a list, frees and takes again megabytes each time; memory new from the
// system costs a page fault per page touched, which was a third of a deposit
// document's time. The process keeps at most 64 MB it does not use.
void keepFreedMemoryForReuse();

} // namespace qf
