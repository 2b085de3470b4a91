#pragma once

#include <QString>

namespace qf {

// One navigation entry of the sidebar: its label and the Material Icons name
// of its icon (drawn with Icons).
struct MenuItemData {
    QString label;
    QString icon;

    friend bool operator==(const MenuItemData &, const MenuItemData &) = default;
};

} // namespace qf
