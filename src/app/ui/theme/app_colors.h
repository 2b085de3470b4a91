#pragma once

#include <QColor>

namespace qf::colors {

// The one palette of the program. Pages and widgets take their colours from here.
inline const QColor accent{0x01, 0xAD, 0x81};
inline const QColor accentDark{0x00, 0x8F, 0x6A};
inline const QColor accentSoft{0xE6, 0xF8, 0xF3}; // selected menu rows, tinted badges
inline const QColor pageBackground{0xF8, 0xFA, 0xFC};
inline const QColor surface{0xFF, 0xFF, 0xFF};
inline const QColor border{0xE5, 0xE7, 0xEB};
inline const QColor divider{0xF1, 0xF5, 0xF9};
inline const QColor textPrimary{0x0F, 0x17, 0x2A};
inline const QColor textSecondary{0x64, 0x74, 0x8B};
inline const QColor textMuted{0x94, 0xA3, 0xB8};

inline const QColor success{0x16, 0xA3, 0x4A};
inline const QColor error{0xDC, 0x26, 0x26};
inline const QColor warning{0xD9, 0x37, 0x06};
inline const QColor info = accent;
inline const QColor violet{0x7C, 0x3A, 0xED}; // online payments: apart from the green of cash

} // namespace qf::colors
