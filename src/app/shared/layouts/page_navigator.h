#pragma once

#include <QWidget>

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
    // From inside a page: replaces everything in its navigator with page.
    // Without a navigator page is deleted and false returned.
    static bool replaceAllFrom(const QWidget *from, QWidget *page);

private:
    QStackedLayout *m_stack;
};

} // namespace qf
