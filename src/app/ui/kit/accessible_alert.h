#pragma once

class QWidget;

namespace qf {

// Makes a widget a screen reader's alert (role AlertMessage) and announces
// it: page messages and toasts are read out as soon as they appear instead
// of waiting for someone to find them.
void markAsAlert(QWidget *widget);
void announceAlert(QWidget *widget);

} // namespace qf
