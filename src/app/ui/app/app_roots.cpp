/*
 * Provides the two root widgets of the program, which share a window title and a page background.
 * QuillmoorFinanceApp starts on a StartupPage that later pages replace, while AlreadyRunningApp
 * passes its exit function on to one fixed page.
 */
#include "ui/app/app_roots.h"

#include "ui/app/already_running_page.h"
#include "ui/app/startup_page.h"
#include "ui/theme/app_colors.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace qf {
namespace {

void paintPageBackground(QWidget *root)
{
    // A child widget does not fill its own background by default, so without this flag the palette
    // colour set below might not show.
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, colors::pageBackground);
    root->setPalette(palette);
}

} // namespace

QuillmoorFinanceApp::QuillmoorFinanceApp(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("quillmoorFinanceApp"));
    setWindowTitle(QStringLiteral("Quillmoor Finance"));
    paintPageBackground(this);
    m_stack->addWidget(new StartupPage(this));
}

void QuillmoorFinanceApp::replaceContent(QWidget *page)
{
    // Index 0 is taken until the stack is empty, because the remaining pages move down after each
    // removal. Taking a page out does not delete it, so a page already in the stack can be passed
    // in again.
    while (m_stack->count() > 0) {
        QWidget *old = m_stack->widget(0);
        m_stack->removeWidget(old);
        if (old != page)
            old->deleteLater();
    }
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

QWidget *QuillmoorFinanceApp::currentPage() const
{
    return m_stack->currentWidget();
}

QuillmoorFinanceApp *QuillmoorFinanceApp::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *root = qobject_cast<QuillmoorFinanceApp *>(const_cast<QWidget *>(w)))
            return root;
    }
    return nullptr;
}

AlreadyRunningApp::AlreadyRunningApp(std::function<void(int)> exitProcess, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("alreadyRunningApp"));
    setWindowTitle(QStringLiteral("Quillmoor Finance"));
    paintPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AlreadyRunningPage(std::move(exitProcess), this));
}

} // namespace qf
