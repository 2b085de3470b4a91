#pragma once

#include <QString>

class QWidget;

namespace qf {

// Creates the page of one menu entry of the finance shell for the given
// fiscal year. The shell calls it again, for a fresh page, whenever the entry
// is opened or the year changes. Entries without a page of their own yet get
// a page showing just their title.
QWidget *createMenuPage(const QString &label, int fiscalYear, QWidget *parent);

} // namespace qf
