#pragma once

// What the steps of the import wizard share in how they look.

#include <QString>

class QScrollArea;
class QWidget;

namespace qf {

class BaseCard;

// A card with a section title and an optional hint under it.
BaseCard *importSection(const QString &title, const QString &hint, const QString &objectName,
                        QWidget *parent);
// `body` in a scroll area that scrolls up and down only, on the page colour.
QScrollArea *importScrolled(QWidget *body, QWidget *parent);

} // namespace qf
