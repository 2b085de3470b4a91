#pragma once

#include "app_export.h"

namespace qf {
class PlatformServices;
}

extern "C" {
// Tunes the C library's heap for the program (see base/platform/heap_policy.h).
// The host calls it first thing in main(), before any thread starts.
QF_APP_EXPORT void quillmoorApplyHeapPolicy();

// The one entry of the App library. The host calls it once, after it has
// created the application object and registered the platform services; the
// entry sets up the user interface and returns, and the host runs the loop.
QF_APP_EXPORT void quillmoorAppMain();

// The registry the host fills before it calls the entry. The library keeps
// its symbols hidden, so the host reaches the library's one registry here.
QF_APP_EXPORT qf::PlatformServices *quillmoorPlatformServices();
}
