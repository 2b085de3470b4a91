// Every page of the finance shell, tabbed through: a scroll area that only
// carries a page's content is never a Tab stop of its own.
#include "qstring_printer.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QScrollArea>

namespace qf::test {
namespace {

class PageFocusTest : public WidgetTest
{
};

TEST_F(PageFocusTest, NoPageScrollAreaTakesATabStop)
{
    FinanceShell *shell = openShellAt(QStringLiteral("Dashboard"));
    QWidget *window = shell->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QList<FinanceMenuPage> entries = shell->allowedPages();
    ASSERT_GT(entries.size(), 5);
    int checked = 0;
    for (int i = 0; i < entries.size(); ++i) {
        shell->selectEntry(i);
        QWidget *page = shell->currentPage();
        ASSERT_NE(page, nullptr) << entries[i].label.toStdString();
        QCoreApplication::processEvents();
        // From the page's first Tab stop round the window; while the focus
        // is on the page, a scroll area must never hold it.
        QWidget *first = nullptr;
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (!first && widget->isVisibleTo(window) && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus))
                first = widget;
        }
        if (!first)
            continue; // an empty log offers nothing to tab to
        ++checked;
        first->setFocus(Qt::TabFocusReason);
        int onPage = 0;
        for (int press = 0; press < 150; ++press) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                break;
            if (page->isAncestorOf(focused)) {
                ++onPage;
                EXPECT_EQ(qobject_cast<QScrollArea *>(focused), nullptr)
                    << entries[i].label.toStdString() << ": " << focused->objectName().toStdString();
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        EXPECT_GT(onPage, 0) << entries[i].label.toStdString();
    }
    EXPECT_GE(checked, entries.size() - 1);
}

} // namespace
} // namespace qf::test
