#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace qf {

// Holds the one top-level page of the signed-in flow (setup wizard, login
// page, finance shell) and swaps it. Every swap replaces everything shown
// before and deletes it, so no earlier page (a signed-out shell in
// particular) can ever be navigated back to.
class PageNavigator final : public QWidget
{
    Q_OBJECT
public:
    explicit PageNavigator(QWidget *firstPage = nullptr, QWidget *parent = nullptr);

    void replaceAll(QWidget *page);
    QWidget *currentPage() const;

    // The navigator that holds widget, or nullptr.
    static PageNavigator *of(const QWidget *widget);
    // From inside a page: replaces everything in its navigator with page;
    // without one, everything in the program's root (see setRootReplacer).
    // When neither takes the page it is deleted and false returned.
    static bool replaceAllFrom(const QWidget *from, QWidget *page);

    // How the program's root replaces everything it shows, for pages that
    // live in the root directly rather than in a navigator. Returns false
    // when `from` is not inside the root.
    using RootReplacer = std::function<bool(const QWidget *from, QWidget *page)>;
    static void setRootReplacer(RootReplacer replacer);

private:
    QStackedLayout *m_stack;
};

} // namespace qf
