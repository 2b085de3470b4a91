#pragma once

#include "app_export.h"

extern "C" {
// The one entry of the App library. The host calls it once, after it has
// created the application object and registered the platform services; the
// entry sets up the user interface and returns, and the host runs the loop.
QF_APP_EXPORT void quillmoorAppMain();
}
