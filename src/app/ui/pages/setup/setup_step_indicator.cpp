/*
 * Paints a progress bar of numbered pills directly, without child widgets. setSteps() stores the
 * order and the current position and asks for a repaint; paintEvent() then works out all positions
 * from the widget's present width, so resizing needs no extra handling.
 */
#include "ui/pages/setup/setup_step_indicator.h"

#include "ui/pages/setup/setup_wizard_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QPainter>

namespace qf {
namespace {

constexpr int kHeight = 56;
constexpr int kGap = 12;
constexpr int kBadge = 28;

} // namespace

SetupStepIndicator::SetupStepIndicator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("setupStepIndicator"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Gives the widget a usable order from the start, since painting divides the width by the
    // number of steps.
    setSteps(SetupWizardModel::stepOrder(false), 0);
}

void SetupStepIndicator::setSteps(const QList<int> &order, int position)
{
    m_order = order;
    // Clamps to a valid index: with five steps, 7 becomes 4 and -1 becomes 0. The order must not
    // be empty, or the upper bound would fall below the lower one.
    m_position = qBound(0, position, int(order.size()) - 1);
    // The pills are only painted, so this text is what tells a screen reader the current step.
    setAccessibleName(QStringLiteral("Step %1 of %2: %3")
                          .arg(m_position + 1)
                          .arg(m_order.size())
                          .arg(SetupWizardModel::stepText(m_order.value(m_position)).indicatorLabel));
    update();
}

QSize SetupStepIndicator::sizeHint() const
{
    return {900, kHeight};
}

QSize SetupStepIndicator::minimumSizeHint() const
{
    return {500, kHeight};
}

void SetupStepIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = int(m_order.size());
    // At a width of 900 with five steps, the four gaps take 48 pixels and each pill slot gets 852
    // / 5 = 170.4.
    const qreal pillWidth = (width() - kGap * (count - 1)) / qreal(count);
    for (int i = 0; i < count; ++i) {
        const bool done = i < m_position;
        const bool reached = i <= m_position;
        // The half pixel offset places the one pixel outline inside the widget's edge, where it is
        // drawn sharp and not cut off.
        const QRectF pill(i * (pillWidth + kGap) + 0.5, 0.5, pillWidth - 1, kHeight - 1);
        painter.setPen(QPen(reached ? colors::accent : colors::border, 1));
        painter.setBrush(i == m_position ? colors::accentSoft : colors::surface);
        painter.drawRoundedRect(pill, kHeight / 2.0, kHeight / 2.0);

        const QRectF badge(pill.left() + 14, pill.center().y() - kBadge / 2.0, kBadge, kBadge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(reached ? colors::accent : colors::divider);
        painter.drawEllipse(badge);
        if (done) {
            // Insetting the 28 pixel badge by 5 on each side leaves 18, the size requested for the
            // icon, so it isn't rescaled.
            painter.drawPixmap(
                badge.adjusted(5, 5, -5, -5).toRect(),
                Icons::pixmap(QStringLiteral("check"), Qt::white, kBadge - 10, devicePixelRatioF()));
        } else {
            painter.setPen(reached ? QColor(Qt::white) : colors::textMuted);
            painter.setFont(AppTheme::font(13, QFont::Bold));
            painter.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        }

        painter.setPen(reached ? colors::accent : colors::textMuted);
        painter.setFont(AppTheme::font(14, i == m_position ? QFont::Bold : QFont::DemiBold));
        // Text starts 14 + 28 + 10 = 52 pixels into the pill, just past the badge. The font is set
        // beforehand because elidedText measures with it, and bold text is wider.
        const QRectF text = pill.adjusted(14 + kBadge + 10, 0, -12, 0);
        painter.drawText(
            text, Qt::AlignVCenter | Qt::AlignLeft,
            painter.fontMetrics().elidedText(SetupWizardModel::stepText(m_order.at(i)).indicatorLabel,
                                             Qt::ElideRight, int(text.width())));
    }
}

} // namespace qf
