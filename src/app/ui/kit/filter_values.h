#pragma once

#include <QString>
#include <QStringList>

namespace qf {

// The first entry of every list filter: no filter on that field.
inline const QString kAllFilter = QStringLiteral("All");

// The held choice while it is still offered, else no filter.
inline QString heldOrAll(const QString &held, const QStringList &options)
{
    return held == kAllFilter || options.contains(held) ? held : kAllFilter;
}

inline QStringList withAll(const QStringList &options)
{
    return QStringList{kAllFilter} + options;
}

} // namespace qf
