#pragma once

namespace qf {

// Makes the C library keep freed memory for reuse instead of handing it back
// to the system after each large free. Call once, first thing in main(),
// before any thread starts.
void applyHeapPolicy();

} // namespace qf
