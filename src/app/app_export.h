#pragma once

// Only the entry of the App library is exported; everything else stays hidden.
#if defined(QF_APP_BUILDING_LIBRARY)
#define QF_APP_EXPORT __attribute__((visibility("default")))
#else
#define QF_APP_EXPORT
#endif
