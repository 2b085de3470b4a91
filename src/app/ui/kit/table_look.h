#pragma once

class QTableView;

namespace qf {

// Gives a table the program's list look: no grid, fixed 52-pixel rows (never
// auto-sized: that costs hundreds of times a plain paint on long lists),
// whole-row selection, left-aligned grey header, no row numbers.
void applyTableLook(QTableView *table);

} // namespace qf
