/*
 * Keeps one page at a time in a stacked layout and finds the right place to swap it from any
 * widget inside. A request climbs the parent chain to the nearest navigator, and if there is none
 * it goes to a replacer function shared by the whole program.
 */
#include "ui/app/page_navigator.h"

#include <QStackedLayout>

namespace qf {
namespace {

// The local static is built on the first call, so setting or reading the replacer does not depend
// on the initialisation order of other files.
PageNavigator::RootReplacer &rootReplacer()
{
    static PageNavigator::RootReplacer replacer;
    return replacer;
}

} // namespace

void PageNavigator::setRootReplacer(RootReplacer replacer)
{
    rootReplacer() = std::move(replacer);
}

PageNavigator::PageNavigator(QWidget *firstPage, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("pageNavigator"));
    if (firstPage)
        replaceAll(firstPage);
}

void PageNavigator::replaceAll(QWidget *page)
{
    while (m_stack->count() > 0) {
        QWidget *old = m_stack->widget(0);
        m_stack->removeWidget(old);
        // The page passed in may already be in the stack; it is then taken out and added again,
        // not deleted.
        if (old != page) {
            old->hide();
            // Later, because the request usually comes from inside old.
            old->deleteLater();
        }
    }
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    // A page that placed the focus itself on showing (the login page's
    // fields, the shell's first control) keeps that choice.
    const QWidget *focus = page->window()->focusWidget();
    if (!focus || (focus != page && !page->isAncestorOf(focus)))
        page->setFocus();
}

QWidget *PageNavigator::currentPage() const
{
    return m_stack->currentWidget();
}

PageNavigator *PageNavigator::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<PageNavigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    return nullptr;
}

bool PageNavigator::replaceAllFrom(const QWidget *from, QWidget *page)
{
    if (PageNavigator *navigator = of(from)) {
        navigator->replaceAll(page);
        return true;
    }
    // The first test is needed because calling an empty std::function throws.
    if (rootReplacer() && rootReplacer()(from, page))
        return true;
    delete page;
    return false;
}

} // namespace qf
