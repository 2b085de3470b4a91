/*
 * Picks the widget for a menu entry by its label, falling back to a page that shows just the label
 * as its header.
 */
#include "main/page_factory.h"

#include "modules/backups/backups_page.h"
#include "modules/donors/donors_page.h"

#include "shared/widgets/page_header.h"

#include <QVBoxLayout>
#include <QWidget>

namespace qf {
namespace {

QWidget *titledPage(const QString &label, QWidget *parent)
{
    // The parent owns the page, and the page owns its layout and header. The stretch keeps the
    // header at the top.
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->addWidget(new PageHeader(label, {}, page));
    layout->addStretch(1);
    return page;
}

} // namespace

QWidget *createMenuPage(const QString &label, int fiscalYear, QWidget *parent)
{
    Q_UNUSED(fiscalYear);
    // Each page module adds one condition here, ahead of the titled fallback.
    if (label == QLatin1String("Donors"))
        return new DonorsPage(parent);
    // Labels must match exactly, including letter case.
    if (label == QLatin1String("Backups"))
        return new BackupsPage(parent);
    return titledPage(label, parent);
}

} // namespace qf
