#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace qf {

// A Material icon centred in a soft accent tile with rounded corners, as the
// dialogs show beside their titles.
QLabel *createIconTile(const QString &iconName, int tileSize, int iconSize, QWidget *parent);

// A dialog's title row: a 40-point icon tile and the title in 20-point bold.
QHBoxLayout *createDialogTitleRow(const QString &iconName, const QString &title, QWidget *parent);

} // namespace qf
