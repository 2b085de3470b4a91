#pragma once

class QWidget;

namespace qf {

struct FinanceMenuPage;

// Creates the page of one menu entry of the finance shell for the given
// fiscal year. The shell calls it again, for a fresh page, whenever the entry
// is opened or the year changes.
QWidget *createMenuPage(const FinanceMenuPage &entry, int fiscalYear, QWidget *parent);

} // namespace qf
