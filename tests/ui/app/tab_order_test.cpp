// Tab walks each page the way it reads: the menu top to bottom, then the
// page from its header down, left to right along each row of controls.

#include "support/ledger_widget_test.h"

#include "ui/shell/finance_menu.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDateTimeEdit>
#include <QScrollBar>

namespace qf::test {
namespace {

class TabOrderTest : public LedgerWidgetTest
{
};

struct Stop {
    QWidget *widget;
    QRect rect; // in window coordinates
};

// Where the widget sits on the whole page: focus scrolls a page's scroll
// areas, so their offsets are added back.
QRect pagePlace(QWidget *widget, QWidget *window)
{
    QPoint at = widget->mapTo(window, QPoint(0, 0));
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
            at += QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return {at, widget->size()};
}

QString describe(const Stop &stop)
{
    return QStringLiteral("%1 %2 at (%3, %4)")
        .arg(QString::fromLatin1(stop.widget->metaObject()->className()), stop.widget->objectName())
        .arg(stop.rect.x())
        .arg(stop.rect.y());
}

TEST_F(TabOrderTest, TabFollowsTheVisualOrderOnEveryPage)
{
    addFund(QStringLiteral("General"));
    addDonation(25.0, QStringLiteral("General"));
    for (const MenuItemData &entry : FinanceMenu::allEntries()) {
        SCOPED_TRACE(entry.label.toStdString());
        FinanceShell *shell = openShellAt(entry.label);
        QWidget *window = shell->window();
        QTest::qWait(300);
        QWidget *page = shell->currentPage();
        // Walk the page's own stops by pressing Tab from its first one.
        QList<Stop> stops;
        QWidget *first = nullptr;
        for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
                first = w;
                break;
            }
        if (!first)
            continue; // nothing to reach yet (an empty list)
        first->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !page->isAncestorOf(focus))
                break;
            if (!stops.isEmpty() && stops.first().widget == focus)
                break;
            stops.append({focus, pagePlace(focus, window)});
            QTest::keyClick(focus, Qt::Key_Tab);
            // A date field's Tab first walks its month, day and year.
            while (QApplication::focusWidget() == focus && qobject_cast<QDateTimeEdit *>(focus))
                QTest::keyClick(focus, Qt::Key_Tab);
        }
        ASSERT_FALSE(stops.isEmpty());
        for (int i = 1; i < stops.size(); ++i) {
            const QRect a = stops[i - 1].rect;
            const QRect b = stops[i].rect;
            // Same row: the two overlap vertically; then Tab goes right. Or
            // the next row down, or the top of a column further right.
            const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
            const bool readingOrder =
                sameRow ? b.left() > a.left() : b.top() >= a.bottom() - 4 || b.left() > a.right();
            EXPECT_TRUE(readingOrder)
                << describe(stops[i - 1]).toStdString() << " -> " << describe(stops[i]).toStdString();
            if (!readingOrder) {
                QStringList chain;
                for (const Stop &stop : stops)
                    chain << describe(stop);
                ADD_FAILURE() << chain.join(QStringLiteral("\n")).toStdString();
                break;
            }
        }
        delete window;
    }
}

} // namespace
} // namespace qf::test
