#pragma once

#include <QString>

namespace qf::probe {

// Ends the process (exit code 0) once a widget with this object name has
// painted, right after the paint cycle it belongs to; an empty name means the
// first window to paint. Prints the names of the roots that painted instead
// and exits with 3 when nothing matches within the time limit, so a probe
// that lands on the wrong page fails loudly instead of hanging.
// Call once the application object exists.
void armFirstPaintExit(const QString &objectName, int timeLimitMs = 30'000);

} // namespace qf::probe
