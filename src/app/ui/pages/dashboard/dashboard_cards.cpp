/*
 * Builds three kinds of dashboard card: tiles with single figures, a list of names with values,
 * and a list of activities with amount and date. The metrics card creates its tiles once and
 * afterwards changes only the labels, which it finds by key in m_values. The two list cards clear
 * their row layout and build new rows on every update; their constructors end with an empty
 * update, so the empty text is there from the start. Beside the widgets they record the shown
 * texts as strings, which must be reset together with the rows.
 */
#include "ui/pages/dashboard/dashboard_cards.h"

#include "ui/kit/wrap_row_layout.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qf {
namespace {

QLabel *cardTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("cardTitle"));
    title->setFont(AppTheme::font(17, QFont::DemiBold));
    return title;
}

// Draws the icon in the full tint on a faint background of the same color. The corner radius is a
// third of the box in whole numbers: 36 gives 12, and 32 gives 10.
QLabel *iconBox(const QString &icon, const QColor &tint, int box, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(box, box);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(Icons::pixmap(icon, tint, size));
    label->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 28); border-radius: %4px;")
                             .arg(tint.red())
                             .arg(tint.green())
                             .arg(tint.blue())
                             .arg(box / 3));
    return label;
}

QLabel *mutedLabel(const QString &text, int size, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("subtitle"));
    label->setFont(AppTheme::font(size));
    return label;
}

// Takes the first item again and again until takeAt returns null, going into nested layouts as
// well.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater destroys the widget only once control is back in the event loop. Without
            // hiding it first, the old row could still be seen together with the new ones.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout())
            clearLayout(inner);
        // For a widget this frees only the layout's wrapper around it. For a nested layout the
        // item is the layout itself, so its contents must be cleared first.
        delete item;
    }
}

// Gives the #rrggbb form for use in style sheets; an alpha value is dropped.
QString colorName(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

} // namespace

DashboardMetricsCard::DashboardMetricsCard(const QString &objectName, const QString &title,
                                           const QList<Metric> &metrics, int columns, QWidget *parent)
    : BaseCard(nullptr, 22, parent)
{
    setObjectName(objectName);
    setAccessibleName(title);
    contentLayout()->addWidget(cardTitle(title, this));
    contentLayout()->addSpacing(12);
    auto *grid = new WrapRowLayout;
    grid->setSpacing(14);
    grid->setMaximumColumns(columns);
    for (qsizetype i = 0; i < metrics.size(); ++i) {
        const Metric &metric = metrics.at(i);
        auto *tile = new QFrame(this);
        tile->setObjectName(metric.key + QStringLiteral("Tile"));
        // Selecting by object name keeps the background and the rounding off the labels inside the
        // tile. A metric key must therefore be usable as a style sheet id.
        tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 14px; }")
                                .arg(tile->objectName(), colorName(colors::pageBackground)));
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        row->addWidget(iconBox(metric.icon, metric.tint, 36, 20, tile));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(mutedLabel(metric.caption, 12, tile));
        // The dash stands until setValue delivers the first figure.
        auto *value = new QLabel(QStringLiteral("—"), tile);
        value->setObjectName(metric.key + QStringLiteral("Value"));
        value->setFont(AppTheme::font(18, QFont::Bold));
        value->setAccessibleName(metric.caption);
        texts->addWidget(value);
        row->addLayout(texts, 1);
        // Later calls find the label by this key, so keys must be unique within one card.
        m_values.insert(metric.key, value);
        grid->addWidget(tile);
    }
    contentLayout()->addLayout(grid);
    contentLayout()->addStretch(1);
}

void DashboardMetricsCard::setValue(const QString &key, const QString &value)
{
    // A key without a tile yields a null pointer and the call does nothing.
    if (QLabel *label = m_values.value(key)) {
        label->setText(value);
        // The accessible name keeps the caption, so the figure goes into the description and
        // screen readers get both.
        label->setAccessibleDescription(value);
    }
}

QString DashboardMetricsCard::value(const QString &key) const
{
    // An unknown key gives an empty string, while a known key that was never set gives the dash.
    const QLabel *label = m_values.value(key);
    return label ? label->text() : QString();
}

DashboardEntriesCard::DashboardEntriesCard(const QString &objectName, const QString &title,
                                           const QString &emptyText, const QColor &tint, QWidget *parent)
    : BaseCard(nullptr, 22, parent)
    , m_rows(new QVBoxLayout)
    , m_emptyText(emptyText)
    , m_tint(tint)
{
    setObjectName(objectName);
    setAccessibleName(title);
    contentLayout()->addWidget(cardTitle(title, this));
    contentLayout()->addSpacing(10);
    m_rows->setSpacing(6);
    contentLayout()->addLayout(m_rows);
    contentLayout()->addStretch(1);
    setEntries({});
}

// Only stores the entry and its color; what is on screen changes with the next setEntries call.
void DashboardEntriesCard::setEmptyEntry(const DashboardEntry &entry, const QColor &tint)
{
    m_emptyEntry = std::make_pair(entry, tint);
}

void DashboardEntriesCard::setEntries(const QList<DashboardEntry> &entries, const QColor &valueColor)
{
    clearLayout(m_rows);
    m_lines.clear();
    // Records whether the caller's list was empty, and stays true when the substitute entry is
    // shown as a row.
    m_empty = entries.isEmpty();
    QList<DashboardEntry> shown = entries;
    QColor tint = m_tint;
    // An invalid color means that the caller has no wish, so the normal text color is used.
    QColor figure = valueColor.isValid() ? valueColor : colors::textPrimary;
    // The substitute entry goes through the same loop as real ones, but its own color replaces
    // both the icon tint and the value color.
    if (m_empty && m_emptyEntry) {
        shown = {m_emptyEntry->first};
        tint = m_emptyEntry->second;
        figure = m_emptyEntry->second;
    } else if (m_empty) {
        auto *label = mutedLabel(m_emptyText, 13, this);
        label->setObjectName(QStringLiteral("emptyText"));
        label->setWordWrap(true);
        m_rows->addWidget(label);
        m_lines << m_emptyText;
        return;
    }
    for (const DashboardEntry &entry : shown) {
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(12);
        layout->addWidget(iconBox(entry.icon, tint, 32, 18, row));
        auto *name = new QLabel(entry.name, row);
        name->setFont(AppTheme::font(14, QFont::Medium));
        // By default QLabel guesses the format, so a name containing tags would be shown as rich
        // text.
        name->setTextFormat(Qt::PlainText);
        layout->addWidget(name, 1);
        auto *value = new QLabel(entry.value, row);
        value->setFont(AppTheme::font(14, QFont::Bold));
        value->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(figure)));
        layout->addWidget(value);
        row->setAccessibleName(entry.name + QStringLiteral(": ") + entry.value);
        m_rows->addWidget(row);
        // Name and value are joined by a bar for shownLines: "Rent" with "50" is kept as
        // "Rent|50".
        m_lines << entry.name + QLatin1Char('|') + entry.value;
    }
}

QStringList DashboardEntriesCard::shownLines() const
{
    return m_lines;
}

bool DashboardEntriesCard::isEmptyShown() const
{
    return m_empty;
}

DashboardActivityCard::DashboardActivityCard(const QString &objectName, const QString &title,
                                             const QString &emptyText, const QColor &tint, QWidget *parent)
    : BaseCard(nullptr, 22, parent)
    , m_rows(new QVBoxLayout)
    , m_emptyText(emptyText)
    , m_tint(tint)
{
    setObjectName(objectName);
    setAccessibleName(title);
    contentLayout()->addWidget(cardTitle(title, this));
    contentLayout()->addSpacing(10);
    m_rows->setSpacing(2);
    contentLayout()->addLayout(m_rows);
    contentLayout()->addStretch(1);
    setRows({});
}

// Replaces all rows. With an empty list the empty text is shown and also recorded in m_titles, so
// that list matches what is on screen.
void DashboardActivityCard::setRows(const QList<DashboardActivity> &rows)
{
    clearLayout(m_rows);
    m_titles.clear();
    if (rows.isEmpty()) {
        auto *label = mutedLabel(m_emptyText, 13, this);
        label->setObjectName(QStringLiteral("emptyText"));
        m_rows->addWidget(label);
        m_titles << m_emptyText;
        return;
    }
    for (const DashboardActivity &activity : rows) {
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 6, 0, 6);
        layout->setSpacing(12);
        layout->addWidget(iconBox(activity.icon, m_tint, 36, 20, row));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *title = new QLabel(activity.title, row);
        // Keeps a title that contains tags from being rendered as rich text; the subtitle is
        // treated the same way.
        title->setTextFormat(Qt::PlainText);
        title->setFont(AppTheme::font(14, QFont::DemiBold));
        texts->addWidget(title);
        auto *subtitle = mutedLabel(activity.subtitle, 12, row);
        subtitle->setTextFormat(Qt::PlainText);
        texts->addWidget(subtitle);
        layout->addLayout(texts, 1);
        auto *figures = new QVBoxLayout;
        figures->setSpacing(1);
        auto *amount = new QLabel(activity.amount, row);
        amount->setFont(AppTheme::font(14, QFont::Bold));
        amount->setAlignment(Qt::AlignRight);
        figures->addWidget(amount);
        auto *date = mutedLabel(activity.date, 12, row);
        date->setAlignment(Qt::AlignRight);
        figures->addWidget(date);
        // Added without a stretch factor, so the texts on the left take up the spare width and the
        // figures stay at the right edge.
        layout->addLayout(figures);
        // One arg call with all four texts replaces the markers in a single pass. With chained
        // calls, a title containing "%2" would have that part replaced by a later text.
        row->setAccessibleName(QStringLiteral("%1, %2, %3, %4")
                                   .arg(activity.title, activity.subtitle, activity.amount, activity.date));
        m_rows->addWidget(row);
        m_titles << activity.title;
    }
}

} // namespace qf
