#pragma once

// The library exports its entry and the registry of platform services the
// host fills (base/platform/platform_services.h); everything else stays
// hidden. The registry is compiled in a static layer, so the macro also marks
// it there: the host then links the library alone and uses its one registry.
#if defined(QF_APP_BUILDING_LIBRARY) || defined(QF_APP_STATIC_LAYER)
#define QF_APP_EXPORT __attribute__((visibility("default")))
#else
#define QF_APP_EXPORT
#endif
