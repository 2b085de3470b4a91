#include "ui/kit/date_picker_help.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>

namespace qf {
namespace {

const QString kHelpName = QStringLiteral("datePickerHelpText");

// The calendar computes its size from its month grid alone; the popup is
// sized from it, so the help text's height is added here.
class HelpedCalendar final : public QCalendarWidget
{
public:
    explicit HelpedCalendar(QWidget *parent)
        : QCalendarWidget(parent)
    {}

    QSize sizeHint() const override { return withHelp(QCalendarWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return withHelp(QCalendarWidget::minimumSizeHint()); }

private:
    QSize withHelp(QSize size) const
    {
        if (const auto *help = findChild<QLabel *>(kHelpName))
            size.rheight() += help->sizeHint().height();
        return size;
    }
};

} // namespace

void setDatePickerHelpText(QDateEdit *edit, const QString &helpText)
{
    edit->setCalendarPopup(true);
    edit->setToolTip(helpText);
    edit->setAccessibleDescription(helpText);
    QCalendarWidget *calendar = edit->calendarWidget();
    auto *help = calendar ? calendar->findChild<QLabel *>(kHelpName) : nullptr;
    if (!help) {
        calendar = new HelpedCalendar(edit);
        calendar->setObjectName(QStringLiteral("datePickerCalendar"));
        // The pages' table look (wide cell padding) would elide the day numbers.
        calendar->setStyleSheet(QStringLiteral("QTableView::item { padding: 0; border: none; }"));
        help = new QLabel(calendar);
        help->setObjectName(kHelpName);
        help->setFont(AppTheme::font(13, QFont::DemiBold));
        help->setStyleSheet(QStringLiteral("color: %1; background: %2; padding: 10px 12px;")
                                .arg(colors::textPrimary.name(), colors::surface.name()));
        // The calendar's own layout holds its navigation bar and its grid; the
        // help text goes on top, as a dialog title would.
        if (auto *box = qobject_cast<QBoxLayout *>(calendar->layout()))
            box->insertWidget(0, help);
        // The field keeps its range and date in step with the new calendar.
        edit->setCalendarWidget(calendar);
    }
    help->setText(helpText);
    calendar->setWindowTitle(helpText);
    calendar->setAccessibleName(helpText);
}

QString datePickerHelpText(const QDateEdit *edit)
{
    const QCalendarWidget *calendar = edit->calendarWidget();
    const auto *help = calendar ? calendar->findChild<QLabel *>(kHelpName) : nullptr;
    return help ? help->text() : QString();
}

} // namespace qf
