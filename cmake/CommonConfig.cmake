# Build settings shared by every target: language level, warnings, Qt
# strictness and the sanitizers. Targets link qf_common instead of repeating them.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(qf_common INTERFACE)
target_compile_options(qf_common INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(qf_common INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_NO_KEYWORDS)

# The program's own code says how each literal becomes text (QStringLiteral,
# QLatin1String, u""_s), so no char* turns into a QString behind its back.
# Its targets link this privately; the tests, which compare with plain
# literals throughout, do not.
add_library(qf_strict_text INTERFACE)
target_compile_definitions(qf_strict_text INTERFACE QT_NO_CAST_FROM_ASCII)

# A library nothing calls is not loaded at start-up (Qt Charts, until a page
# draws a chart). Debian's compiler already links this way; others do not.
if(UNIX AND NOT APPLE)
  target_link_options(qf_common INTERFACE "LINKER:--as-needed")
endif()

if(QF_SANITIZE)
  target_compile_options(qf_common INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qf_common INTERFACE -fsanitize=address,undefined)
endif()
