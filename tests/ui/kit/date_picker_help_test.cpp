/*
 * Opens a date field's calendar by a real click and checks that the help text heads it without
 * hiding any week, that range and date carry over, and that a chosen day comes back to the field.
 * One test walks these steps in order, because the later ones reuse the calendar the click opened.
 */
#include "qstring_printer.h"
#include "ui/kit/date_picker_help.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Opens the calendar the way a click on the field's arrow does.
QCalendarWidget *openCalendar(QDateEdit &edit)
{
    // The arrow's place depends on the style, so the style is asked for it with an option
    // describing an editable combo box of the field's size and state.
    QStyleOptionComboBox option;
    option.initFrom(&edit);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        edit.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &edit);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget *calendar = edit.calendarWidget();
    // Null stands for both failures, no calendar at all and a popup that did not appear in time,
    // so the caller needs a single check. QDateEdit gives no calendar widget unless its calendar
    // popup is turned on.
    return calendar && QTest::qWaitForWindowExposed(calendar->window()) ? calendar : nullptr;
}

TEST(DatePickerHelpTest, TheOpenCalendarIsHeadedByTheHelpTextAndKeepsTheRange)
{
    QDateEdit edit;
    setDatePickerHelpText(&edit, QStringLiteral("Select donation date for Fiscal Year 2024"));
    edit.setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    edit.setDate(QDate(2024, 5, 15));
    edit.resize(220, 40);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    EXPECT_EQ(datePickerHelpText(&edit), "Select donation date for Fiscal Year 2024");

    QCalendarWidget *calendar = openCalendar(edit);
    ASSERT_NE(calendar, nullptr);
    auto *help = calendar->findChild<QLabel *>(QStringLiteral("datePickerHelpText"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->text(), "Select donation date for Fiscal Year 2024");
    EXPECT_EQ(calendar->accessibleName(), "Select donation date for Fiscal Year 2024");
    EXPECT_LT(help->geometry().bottom(), calendar->findChild<QWidget *>("qt_calendar_navigationbar")->y() + 1)
        << "the help text stands above the month";
    const auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(grid, nullptr);
    // The last row's top plus its height is its lower edge in viewport coordinates; beyond the
    // viewport's height, the added label would have squeezed the last week out of view.
    const int lastRow = grid->model()->rowCount() - 1;
    EXPECT_LE(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow), grid->viewport()->height())
        << "the month's last week fits under the help text";
    EXPECT_EQ(calendar->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2024, 12, 31));
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 15));
    // Saves a picture of the popup only when the variable names a directory; an ordinary run
    // writes nothing.
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty())
        calendar->window()->grab().save(dir + QStringLiteral("/date_picker_help.png"));

    // A chosen day reaches the field; a second call only changes the text.
    Q_EMIT calendar->clicked(QDate(2024, 2, 29));
    EXPECT_EQ(edit.date(), QDate(2024, 2, 29));
    setDatePickerHelpText(&edit, QStringLiteral("Select Donation Date (2024)"));
    // The same calendar and a single label after the second call show that the text is replaced in
    // place, not stacked as a second heading.
    EXPECT_EQ(edit.calendarWidget(), calendar);
    EXPECT_EQ(datePickerHelpText(&edit), "Select Donation Date (2024)");
    EXPECT_EQ(calendar->findChildren<QLabel *>(QStringLiteral("datePickerHelpText")).size(), 1);
}

} // namespace
} // namespace qf
