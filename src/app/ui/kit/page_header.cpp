/*
 * Lays out a page's title and subtitle on the left and its action buttons on the right. The
 * constructor builds both columns, and the setters then only change the two labels. The labels are
 * the only store of the texts, so title() and subtitle() read them back.
 */
#include "ui/kit/page_header.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qf {

PageHeader::PageHeader(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_subtitle(new QLabel(subtitle, this))
    , m_actions(new QHBoxLayout)
{
    setObjectName(QStringLiteral("pageHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setFont(AppTheme::font(26, QFont::Bold));
    m_title->setAccessibleName(title);
    texts->addWidget(m_title);
    m_subtitle->setObjectName(QStringLiteral("pageSubtitle"));
    m_subtitle->setProperty("role", QStringLiteral("subtitle"));
    // A long subtitle wraps instead of pushing the header's buttons out of a
    // small window.
    m_subtitle->setWordWrap(true);
    // An empty subtitle is hidden, so the title stands without the 4 px gap; setSubtitle() repeats
    // this test on each change.
    m_subtitle->setVisible(!subtitle.isEmpty());
    texts->addWidget(m_subtitle);
    // The stretch of 1 gives spare width to the texts, which keeps the actions at the right edge.
    row->addLayout(texts, 1);

    m_actions->setSpacing(10);
    row->addLayout(m_actions);
}

void PageHeader::setTitle(const QString &title)
{
    // Text and accessible name are separate properties, so both must change together.
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void PageHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

QString PageHeader::title() const
{
    return m_title->text();
}

QString PageHeader::subtitle() const
{
    return m_subtitle->text();
}

void PageHeader::addAction(QWidget *action)
{
    m_actions->addWidget(action, 0, Qt::AlignVCenter);
}

} // namespace qf
