/*
 * Shows one figure on a card and lets the figure arrive later than the card. The constructor
 * builds the labels, and the setters only change text, style and visibility. m_shownValue holds
 * the real figure while the value label may show a dash, so setValue and setLoading can come in
 * either order. Changes to the figure or the loading state end in updateAccessibleName, which
 * keeps the spoken name in step with the card.
 */
#include "ui/kit/stat_card.h"

#include "ui/kit/loading_state.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qf {

// m_shownValue is initialised from the text of m_value, so it must stay declared after that label.
StatCard::StatCard(const QString &title, const QString &iconName, const QColor &tint, QWidget *parent)
    : BaseCard(nullptr, 20, parent)
    , m_title(new QLabel(title))
    , m_value(new QLabel(QStringLiteral("—")))
    , m_note(new QLabel)
    , m_shownValue(m_value->text())
{
    setObjectName(QStringLiteral("statCard"));
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    m_title->setObjectName(QStringLiteral("statCardTitle"));
    m_title->setProperty("role", QStringLiteral("subtitle"));
    m_title->setFont(AppTheme::font(13, QFont::Medium));
    // Wraps rather than widening four cards past the smallest window.
    m_title->setWordWrap(true);
    top->addWidget(m_title, 1, Qt::AlignVCenter);

    auto *icon = new QLabel;
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(iconName, tint, 22));
    // The square takes the icon's own colour at alpha 28 of 255, about 11 percent.
    QColor soft = tint;
    soft.setAlpha(28);
    icon->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: 12px;")
                            .arg(soft.red())
                            .arg(soft.green())
                            .arg(soft.blue())
                            .arg(soft.alpha()));
    top->addWidget(icon);
    contentLayout()->addLayout(top);
    contentLayout()->addSpacing(6);

    m_value->setObjectName(QStringLiteral("statCardValue"));
    m_value->setFont(AppTheme::font(26, QFont::Bold));
    contentLayout()->addWidget(m_value);

    m_note->setObjectName(QStringLiteral("statCardNote"));
    m_note->setProperty("role", QStringLiteral("caption"));
    m_note->hide();
    contentLayout()->addWidget(m_note);
    contentLayout()->addStretch();
    updateAccessibleName();
}

// While loading, the value is only stored; setLoading(false) puts it on the label.
void StatCard::setValue(const QString &value)
{
    m_shownValue = value;
    if (!m_loading)
        m_value->setText(value);
    updateAccessibleName();
}

void StatCard::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    // m_loading is already updated here, and the label must get its text before
    // updateAccessibleName reads it.
    m_value->setText(loading ? QStringLiteral("—") : m_shownValue);
    m_value->setStyleSheet(loading ? QStringLiteral("color: %1;").arg(colors::textMuted.name()) : QString());
    m_value->setAccessibleName(loading ? LoadingState::text() : QString());
    updateAccessibleName();
}

void StatCard::setNote(const QString &note)
{
    m_note->setText(note);
    // An empty note hides the label, so it takes no room in the layout.
    m_note->setVisible(!note.isEmpty());
}

QString StatCard::value() const
{
    return m_shownValue;
}

QString StatCard::title() const
{
    return m_title->text();
}

// Gives, for example, "Total Donors: 42", or the loading text after the colon while the figure is
// pending.
void StatCard::updateAccessibleName()
{
    setAccessibleName(m_title->text() + QStringLiteral(": ") +
                      (m_loading ? LoadingState::text() : m_value->text()));
}

} // namespace qf
