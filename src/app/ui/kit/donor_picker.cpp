/*
 * Draws a field with the chosen donor's name and lets the user change it through a dialog. The
 * setters store their value and call refresh(), which renews the accessible texts and asks for a
 * repaint. Painting and accessibility both take their words from shownText(), so they agree. A
 * click or a key goes through openDialog(), and an accepted choice comes back through
 * setSelectedDonor() before it is announced.
 */
#include "ui/kit/donor_picker.h"

#include "base/domain/donor_names.h"
#include "ui/kit/donor_picker_dialog.h"
#include "ui/kit/loading_state.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QKeyEvent>
#include <QPainter>

namespace qf {

DonorPicker::DonorPicker(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("donorPicker"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    refresh();
}

void DonorPicker::setDonors(QList<Donor> donors)
{
    m_donors = std::move(donors);
    // Set even for an empty list, which is how "No donors found" is told apart from still loading.
    m_hasDonors = true;
    refresh();
}

void DonorPicker::setSelectedDonor(std::optional<Donor> donor)
{
    // Sends no donorSelected(): that signal is kept for a choice made in the dialog, so callers
    // can set the field without hearing an echo.
    m_selected = std::move(donor);
    refresh();
}

void DonorPicker::setHint(const QString &hint)
{
    m_hint = hint;
    refresh();
}

bool DonorPicker::showsSelection() const
{
    if (!m_selected)
        return false;
    // A selected donor who is not in the list is kept but not shown. The hint appears instead, and
    // the name returns if a later list holds that id again.
    return std::any_of(m_donors.cbegin(), m_donors.cend(),
                       [id = m_selected->id](const Donor &donor) { return donor.id == id; });
}

QString DonorPicker::shownText() const
{
    // Tested first because the list is also empty before the first delivery.
    if (!m_hasDonors)
        return LoadingState::text();
    if (m_donors.isEmpty())
        return QStringLiteral("No donors found");
    return showsSelection() ? donorDisplayName(m_selected->firstName, m_selected->lastName) : m_hint;
}

DonorPickerDialog *DonorPicker::openDialog()
{
    if (!choosable())
        return nullptr;
    auto *dialog = new DonorPickerDialog(
        m_donors, showsSelection() ? std::optional<RowId>(m_selected->id) : std::nullopt, this);
    // The dialog deletes itself once closed, so the returned pointer must not be kept beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const auto donor = dialog->chosenDonor()) {
            // The field is updated before the signal, so a listener that asks for selectedDonor()
            // gets the new donor.
            setSelectedDonor(*donor);
            Q_EMIT donorSelected(*donor);
        }
    });
    // Returns at once; the choice arrives later through the accepted signal.
    dialog->open();
    return dialog;
}

QSize DonorPicker::sizeHint() const
{
    return {280, 40};
}

void DonorPicker::refresh()
{
    setCursor(m_donors.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Donor"));
    setAccessibleDescription(shownText());
    setToolTip(m_donors.isEmpty() ? QString() : QStringLiteral("Select Donor"));
    setFixedHeight(40);
    update();
}

void DonorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fixed donor (the field disabled) is drawn as plain text: no search to invite a click.
    const bool choosable = this->choosable();
    const bool active = choosable && (hasFocus() || m_hovered);
    painter.setPen(
        QPen(hasFocus() ? colors::accent : (active ? QColor(0xCB, 0xD5, 0xE1) : colors::border), 1));
    painter.setBrush(choosable ? colors::surface : colors::pageBackground);
    // The half-pixel inset puts the one-pixel border on pixel centres, where antialiasing does not
    // blur it over two.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const int icon = 20;
    const QRect iconRect(width() - icon - 12, (height() - icon) / 2, icon, icon);
    const bool grey = !showsSelection();
    if (choosable)
        painter.drawPixmap(iconRect, Icons::pixmap(QStringLiteral("search"), colors::textSecondary, icon));

    const QFont font = AppTheme::font(14);
    painter.setFont(font);
    painter.setPen(grey ? colors::textMuted : colors::textPrimary);
    // Keeps clear of the icon's place even when no icon is drawn. At a width of 280 the icon
    // starts at 248 and the text runs from 13 to 240.
    const QRect textRect(13, 0, iconRect.left() - 21, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(shownText(), Qt::ElideRight, textRect.width()));
}

void DonorPicker::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the field cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDialog();
    QWidget::mouseReleaseEvent(event);
}

void DonorPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openDialog();
        // The key is used up even when no dialog opens, so Enter does not travel on to a parent's
        // default button.
        return;
    }
    QWidget::keyPressEvent(event);
}

void DonorPicker::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void DonorPicker::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace qf
