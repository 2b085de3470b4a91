#pragma once

#include <QString>

class QDateEdit;

namespace qf {

// Turns on the date field's calendar popup and heads the calendar with a help
// text ("Select donation date for Fiscal Year 2025"), which is also the
// popup's and the field's accessible description. Call again to change it.
void setDatePickerHelpText(QDateEdit *edit, const QString &helpText);

// The help text heading the field's calendar ("" when it has none).
QString datePickerHelpText(const QDateEdit *edit);

} // namespace qf
