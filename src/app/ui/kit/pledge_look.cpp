/*
 * Turns a pledge's progress into texts, a badge tone and a painted bar. figuresOf() formats
 * everything once for a row, figureCell() hands out the piece that a cell and role ask for, and
 * paintProgress() draws the bar from the fraction and the percentage text.
 */
#include "ui/kit/pledge_look.h"

#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "ui/kit/display_table_model.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qf::PledgeLook {

BadgeTone statusTone(PledgeStatus status)
{
    switch (status) {
    case PledgeStatus::Met:
        return BadgeTone::Green;
    case PledgeStatus::Behind:
        return BadgeTone::Orange;
    case PledgeStatus::NoGiftsYet:
        break;
    }
    return BadgeTone::Grey;
}

// The clamp keeps the result within 0% and 100%: 0.999 gives 99%, and 1.2 gives 100%.
QString percentText(double fraction)
{
    return QStringLiteral("%1%").arg(int(std::floor(std::clamp(fraction, 0.0, 1.0) * 100.0)));
}

PledgeFigures figuresOf(const PledgeProgress &pledge)
{
    PledgeFigures figures;
    figures.pledgedText = formatMoney(fromCents(pledge.pledgedCents));
    figures.givenText = formatMoney(fromCents(pledge.givenCents));
    figures.remainingText = formatMoney(fromCents(pledge.remainingCents()));
    figures.fraction = pledge.fraction();
    figures.percentText = percentText(figures.fraction);
    const PledgeStatus status = pledge.status();
    figures.statusText = pledgeStatusName(status);
    figures.statusTone = statusTone(status);
    return figures;
}

// A role that a figure does not serve gets an invalid QVariant, which Qt views take as no data.
// Progress also answers the accessible text role, because a bar drawn from a fraction has no text
// of its own.
QVariant figureCell(const PledgeFigures &figures, Figure figure, int role, int fractionRole)
{
    switch (figure) {
    case Figure::Pledged:
        return role == Qt::DisplayRole ? QVariant(figures.pledgedText) : QVariant();
    case Figure::Given:
        return role == Qt::DisplayRole ? QVariant(figures.givenText) : QVariant();
    case Figure::Remaining:
        return role == Qt::DisplayRole ? QVariant(figures.remainingText) : QVariant();
    case Figure::Progress:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return figures.percentText;
        return role == fractionRole ? QVariant(figures.fraction) : QVariant();
    case Figure::Status:
        if (role == Qt::DisplayRole)
            return figures.statusText;
        return role == DisplayTableModelBase::PillToneRole ? QVariant(int(figures.statusTone)) : QVariant();
    }
    return {};
}

void paintProgress(QPainter *painter, const QRect &content, double fraction, const QString &text)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    painter->setFont(AppTheme::font(13, QFont::DemiBold));
    // Room is reserved for the widest text, not the actual one, so bars in cells of equal width
    // have equal length whatever their percentage.
    const int textWidth = painter->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8;
    const QRect bar(content.left(), content.center().y() - 4, qMax(0, content.width() - textWidth), 8);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors::border);
    painter->drawRoundedRect(bar, 4, 4);
    if (fraction > 0.0) {
        QRect filled = bar;
        // The filled part is at least 8 px, twice the corner radius, so small progress stays
        // visible and round. On a 160 px bar, 0.5 fills 80 px, while 0.01 would give 1 px and is
        // raised to 8.
        filled.setWidth(qMax(8, int(bar.width() * fraction)));
        painter->setBrush(fraction >= 1.0 ? colors::success : colors::accent);
        painter->drawRoundedRect(filled, 4, 4);
    }
    painter->setPen(colors::textPrimary);
    painter->drawText(QRect(bar.right() + 8, content.top(), textWidth, content.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace qf::PledgeLook
