/*
 * Fills a titled card with one row per named figure, or with a single muted sentence when there
 * are none. setEntries throws away the old rows and builds new ones, and records the same content
 * as plain text in m_lines, so the drawn rows and shownLines change together. The constructor ends
 * with an empty fill, so the card shows its empty text until real entries arrive.
 */
#include "ui/pages/reports/report_cards.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qf {
namespace {

// takeAt hands over the layout item but not its widget, so both are released here. The widget is
// hidden first because deleteLater waits for the event loop, and the old row would otherwise stay
// visible over the new ones.
void clearRows(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

ReportBreakdownCard::ReportBreakdownCard(const QString &objectName, const QString &title,
                                         const QString &emptyText, const QColor &tint, QWidget *parent)
    : BaseCard(nullptr, 22, parent)
    , m_rows(new QVBoxLayout)
    , m_emptyText(emptyText)
    , m_tint(tint)
{
    setObjectName(objectName);
    setAccessibleName(title);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("cardTitle"));
    heading->setFont(AppTheme::font(17, QFont::DemiBold));
    contentLayout()->addWidget(heading);
    contentLayout()->addSpacing(10);
    m_rows->setSpacing(4);
    contentLayout()->addLayout(m_rows);
    contentLayout()->addStretch(1);
    setEntries({});
}

void ReportBreakdownCard::setEntries(const QList<ReportEntry> &entries)
{
    clearRows(m_rows);
    m_lines.clear();
    if (entries.isEmpty()) {
        auto *empty = new QLabel(m_emptyText, this);
        empty->setObjectName(QStringLiteral("emptyText"));
        empty->setProperty("role", QStringLiteral("subtitle"));
        empty->setWordWrap(true);
        m_rows->addWidget(empty);
        m_lines << m_emptyText;
        return;
    }
    for (const ReportEntry &entry : entries) {
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 5, 0, 5);
        layout->setSpacing(10);
        auto *mark = new QLabel(row);
        if (entry.dot.isValid()) {
            mark->setFixedSize(10, 10);
            // A radius of half the 10 px side turns the square label into a circle.
            mark->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(entry.dot.name()));
        } else {
            mark->setFixedSize(30, 30);
            mark->setAlignment(Qt::AlignCenter);
            mark->setPixmap(Icons::pixmap(entry.icon, m_tint, 17));
            // The tile behind the icon uses the card's tint at alpha 28 of 255, about 11 percent,
            // so the full-strength icon stands out.
            mark->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 28); border-radius: 10px;")
                                    .arg(m_tint.red())
                                    .arg(m_tint.green())
                                    .arg(m_tint.blue()));
        }
        layout->addWidget(mark, 0, Qt::AlignVCenter);
        auto *name = new QLabel(entry.name, row);
        // Names are shown literally: a name containing markup such as "<b>" must not be read as
        // rich text.
        name->setTextFormat(Qt::PlainText);
        name->setFont(AppTheme::font(14, QFont::Medium));
        layout->addWidget(name, 1);
        auto *value = new QLabel(entry.value, row);
        value->setFont(AppTheme::font(14, QFont::Bold));
        layout->addWidget(value);
        row->setAccessibleName(entry.name + QStringLiteral(": ") + entry.value);
        m_rows->addWidget(row);
        m_lines << entry.name + QLatin1Char('|') + entry.value;
    }
}

} // namespace qf
