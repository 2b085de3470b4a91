/*
 * Gives the display text of a donor field: null, empty and whitespace-only values all end up as
 * the same dash.
 */
#include "ui/pages/donors/donor_display.h"

namespace qf::donor_display {

QString displayValue(const OptionalText &text)
{
    return text ? displayValue(*text) : emptyMark();
}

QString displayValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? emptyMark() : trimmed;
}

QString emptyMark()
{
    return QStringLiteral("—");
}

} // namespace qf::donor_display
