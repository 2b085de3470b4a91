#pragma once

#include "ui/kit/row_actions_delegate.h"

namespace qf {

// The three buttons of a donor's row; Enter opens the profile.
enum class DonorRowAction { ViewProfile, Edit, Delete };

QList<RowAction> donorRowActions();
// What a screen reader hears for the buttons of every row.
QString donorRowActionsSummary();

} // namespace qf
