/*
 * Fills the page with a centred notice that carries the given title and a fixed text; the caller
 * picks the object name, so several of these can be told apart.
 */
#include "ui/app/placeholder_page.h"

#include "ui/kit/empty_state.h"

#include <QVBoxLayout>

namespace qf {

PlaceholderPage::PlaceholderPage(const QString &objectName, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    auto *state = new EmptyState(QStringLiteral("construction"), title,
                                 QStringLiteral("This page is not available in this build yet."), this);
    state->setMinimumWidth(420);
    layout->addWidget(state, 0, Qt::AlignCenter);
}

} // namespace qf
