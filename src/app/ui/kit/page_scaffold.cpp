/*
 * Stacks a page from top to bottom: header, optional card row, content. Subclasses call the add
 * methods in the order the parts should appear, then start one of the two loading modes. Both
 * modes put a FirstDeliveryGate in m_loading; one watches live queries, the other is held until
 * firstReadDone() releases it. isLoading() asks that same gate.
 */
#include "ui/kit/page_scaffold.h"

#include "ui/kit/list_card.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_header.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qf {

PageScaffold::PageScaffold(const QString &objectName, const QString &title, const QString &subtitle,
                           QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_header(new PageHeader(title, subtitle, this))
{
    setObjectName(objectName);
    m_layout->setContentsMargins(32, 28, 32, 28);
    m_layout->setSpacing(20);
    m_layout->addWidget(m_header);
}

QPushButton *PageScaffold::addHeaderButton(const QString &icon, const QString &text,
                                           const QString &objectName)
{
    // The first call claims the main action for good, so the order of calls decides which button
    // gets the white icon and the primary variant.
    const bool main = !m_hasMainAction;
    m_hasMainAction = true;
    auto *button = new QPushButton(Icons::icon(icon, main ? QColor(Qt::white) : colors::textPrimary, 18),
                                   text, m_header);
    button->setObjectName(objectName);
    if (main)
        button->setProperty("variant", QStringLiteral("primary"));
    // The shell presses a page's main "add…" button on Ctrl+N.
    if (main && objectName.startsWith(QLatin1String("add")))
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            text, QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText)));
    m_header->addAction(button);
    return button;
}

StatCardRow *PageScaffold::addCardRow(const QList<StatCardSpec> &cards)
{
    m_cards = new StatCardRow(cards, this);
    m_layout->addWidget(m_cards);
    return m_cards;
}

// Only scroll areas already inside the widget are found, so build the content before passing it
// in. findChildren() leaves out the widget itself, which is why it is tested separately.
void PageScaffold::addContent(QWidget *widget, int stretch)
{
    // A page's scroll area only carries its content: as a Tab stop of its
    // own it would take a silent, invisible step in every Tab round. It
    // still follows the focus, so tabbing scrolls the focused field in.
    QList<QScrollArea *> scrollers = widget->findChildren<QScrollArea *>();
    if (auto *scroller = qobject_cast<QScrollArea *>(widget))
        scrollers.prepend(scroller);
    for (QScrollArea *scroller : std::as_const(scrollers))
        scroller->setFocusPolicy(Qt::NoFocus);
    m_layout->addWidget(widget, stretch);
}

// Call this after addCardRow(): the cards are collected here, and without a row the list is empty.
// Calling it again drops the former gate and starts a new wait.
void PageScaffold::showLoadingUntilDelivered(const QList<LiveQueryBase *> &queries,
                                             const QList<ListCard *> &lists, const QList<QWidget *> &heldBack)
{
    delete m_loading;
    m_loading = new FirstDeliveryGate(this);
    for (LiveQueryBase *query : queries)
        m_loading->watch(query);
    showLoadingUntilDone(m_loading, {m_cards ? m_cards->cards() : QList<StatCard *>(), lists, heldBack});
}

void PageScaffold::showLoadingUntilRead(const QList<ListCard *> &lists, const QList<QWidget *> &heldBack)
{
    delete m_loading;
    m_loading = new FirstDeliveryGate(this);
    // No query is watched here, so the hold is what keeps the gate waiting until firstReadDone().
    m_loading->hold();
    showLoadingUntilDone(m_loading, {m_cards ? m_cards->cards() : QList<StatCard *>(), lists, heldBack});
}

void PageScaffold::firstReadDone()
{
    if (m_loading)
        m_loading->release();
}

bool PageScaffold::isLoading() const
{
    return m_loading && m_loading->isWaiting();
}

} // namespace qf
