#pragma once

#include <QWidget>

namespace qf {

// Stands in for a page whose module is not part of the program yet, so the
// start-up path can be followed end to end.
class PlaceholderPage final : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPage(const QString &objectName, const QString &title, QWidget *parent = nullptr);
};

} // namespace qf
