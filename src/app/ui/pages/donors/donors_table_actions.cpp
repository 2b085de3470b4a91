/*
 * Defines the icon, tooltip, colour and shortcut key of each donor row button, and the spoken
 * summary made from them.
 */
#include "ui/pages/donors/donors_table_actions.h"

#include "ui/theme/app_colors.h"

namespace qf {

QList<RowAction> donorRowActions()
{
    return {
        {int(DonorRowAction::ViewProfile), QStringLiteral("visibility"), QStringLiteral("View donor profile"),
         colors::accent, 0},
        {int(DonorRowAction::Edit), QStringLiteral("edit"), QStringLiteral("Edit donor"),
         QColor(0x25, 0x63, 0xEB), Qt::Key_F2},
        {int(DonorRowAction::Delete), QStringLiteral("delete"), QStringLiteral("Delete donor"), colors::error,
         Qt::Key_Delete},
    };
}

QString donorRowActionsSummary()
{
    // Built on the first call and kept, so later cells reuse the text. The delegate is a temporary
    // made just to compose it, with -1 for a column as it serves no table.
    static const QString summary =
        RowActionsDelegate(donorRowActions(), -1, int(DonorRowAction::ViewProfile)).actionsSummary();
    return summary;
}

} // namespace qf
