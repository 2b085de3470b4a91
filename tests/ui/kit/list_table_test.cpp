// The shared list kit: a list keeps the keyboard user's place across
// deliveries, and its row buttons name themselves plainly with their keys
// left to the screen reader's description.
#include "qstring_printer.h"
#include "ui/kit/display_table_model.h"
#include "ui/kit/list_card.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/table_look.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace qf {
namespace {

struct KeyedRow {
    // The id ties a row of one delivery to the same record in the next. Names are built from it,
    // so reading "Row 3" tells a test that the record with id 3 is current.
    qint64 id = 0;
    QString name;
};

// Without an id nothing but its position links a row to the next delivery.
struct PlainRow {
    QString name;
};

template <typename Row> class NamesModel final : public DisplayTableModel<Row>
{
public:
    // Column 0 holds the name the tests read back. The second column has no title and no text,
    // which leaves it free for row buttons.
    NamesModel()
        : DisplayTableModel<Row>({{QStringLiteral("Name"), 3}, {QString(), 0, 120}})
    {}

protected:
    QVariant cell(const Row &row, int column, int role) const override
    {
        // An invalid QVariant means there is nothing for that role. Returning the name regardless
        // of role would hand the view text where it asks for a font, a colour or an alignment.
        return column == 0 && role == Qt::DisplayRole ? QVariant(row.name) : QVariant();
    }
};

// The list is taken by value and moved into shared const storage, so a caller may pass a named
// list and use it again for a second delivery.
template <typename Row> std::shared_ptr<const QList<Row>> rowsOf(QList<Row> rows)
{
    return std::make_shared<const QList<Row>>(std::move(rows));
}

// The order of the ids is the order of the rows: {9, 1} gives "Row 9" at row 0 and "Row 1" at row
// 1.
QList<KeyedRow> keyed(std::initializer_list<int> ids)
{
    QList<KeyedRow> rows;
    for (int id : ids)
        rows.append({id, QStringLiteral("Row %1").arg(id)});
    return rows;
}

// The marker keeps a lost current row distinct from a row whose name is empty when an expectation
// fails.
QString currentName(const QTableView &table)
{
    return table.currentIndex().isValid() ? table.currentIndex().data().toString() : QStringLiteral("<none>");
}

TEST(DisplayTableModelTest, TheCurrentRowFollowsItsRecordThroughEveryDelivery)
{
    NamesModel<KeyedRow> model;
    // The tester listens from before the first delivery. In Fatal mode an inconsistent model
    // signal ends the run where it happens, not later as a puzzling current row.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView table;
    applyTableLook(&table);
    table.setModel(&model);
    RowActionsDelegate delegate({{1, QStringLiteral("edit"), QStringLiteral("Edit"), Qt::blue, Qt::Key_F2}},
                                1, 1);
    delegate.attach(&table);
    model.setRows(rowsOf(keyed({1, 2, 3, 4})));
    table.setCurrentIndex(model.index(2, 0)); // Row 3
    ASSERT_EQ(currentName(table), QStringLiteral("Row 3"));

    struct Step {
        const char *what;
        std::initializer_list<int> ids;
        const char *current;
    };
    // The steps build on each other, so their order matters. The third leaves Row 3 at row 1; the
    // fourth drops it, and row 1 is now Row 9. The fifth has no row 1 left, so the place falls
    // back to the last row, Row 4.
    const Step steps[] = {
        {"the same rows again (a save elsewhere)", {1, 2, 3, 4}, "Row 3"},
        {"a new row above it", {9, 1, 2, 3, 4}, "Row 3"},
        {"the rows in another order", {4, 3, 9, 2, 1}, "Row 3"},
        {"its own row gone: the row now in its place", {4, 9, 2, 1}, "Row 9"},
        {"rows gone below it: the last row", {4}, "Row 4"},
    };
    for (const Step &step : steps) {
        model.setRows(rowsOf(keyed(step.ids)));
        EXPECT_EQ(currentName(table), QString::fromLatin1(step.current)) << step.what;
        // A selection model holds the current index and the selection separately, so a delivery
        // could restore one and lose the other.
        EXPECT_TRUE(table.selectionModel()->isRowSelected(table.currentIndex().row(), {})) << step.what;
    }
    // With no rows there is nothing to fall back on, so the current index has to become invalid.
    model.setRows(rowsOf(QList<KeyedRow>{}));
    EXPECT_FALSE(table.currentIndex().isValid());
}

TEST(DisplayTableModelTest, ShownOrderAndRowsWithoutAnIdKeepThePlace)
{
    // A filter's order: the record keeps the focus wherever the filter puts it.
    NamesModel<KeyedRow> filtered;
    QTableView table;
    table.setModel(&filtered);
    const auto rows = rowsOf(keyed({1, 2, 3, 4}));
    // The second list holds positions in the rows, in the order shown. Shown row 2 is position 3,
    // the record with id 4.
    filtered.setRows(rows, std::make_shared<const QList<qsizetype>>(QList<qsizetype>{0, 1, 3}));
    table.setCurrentIndex(filtered.index(2, 0));
    ASSERT_EQ(currentName(table), QStringLiteral("Row 4"));
    // The same rows come in a new order: Row 4 moves from shown row 2 to shown row 0. Keeping the
    // place by number would miss it, since two rows are left.
    filtered.setRows(rows, std::make_shared<const QList<qsizetype>>(QList<qsizetype>{3, 2}));
    EXPECT_EQ(currentName(table), QStringLiteral("Row 4"));

    // Rows known only by their place keep the place.
    NamesModel<PlainRow> plain;
    QTableView plainTable;
    plainTable.setModel(&plain);
    plain.setRows(
        rowsOf(QList<PlainRow>{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}));
    plainTable.setCurrentIndex(plain.index(1, 0));
    plain.setRows(
        rowsOf(QList<PlainRow>{{QStringLiteral("x")}, {QStringLiteral("y")}, {QStringLiteral("z")}}));
    EXPECT_EQ(currentName(plainTable), QStringLiteral("y"));
}

TEST(DisplayTableModelTest, TheScrollPlaceSurvivesADelivery)
{
    NamesModel<KeyedRow> model;
    QTableView table;
    applyTableLook(&table);
    table.setModel(&model);
    QList<KeyedRow> many;
    // Ids start at 1 and rows at 0, so row 40 is "Row 41". Sixty rows are more than the 300 pixel
    // high table can show, which gives the scroll bar a range.
    for (int id = 1; id <= 60; ++id)
        many.append({id, QStringLiteral("Row %1").arg(id)});
    model.setRows(rowsOf(many));
    table.resize(400, 300);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.setCurrentIndex(model.index(40, 0));
    table.scrollTo(model.index(40, 0));
    const int scrolled = table.verticalScrollBar()->value();
    // At 0 the comparison below would prove nothing, because a delivery that jumped back to the
    // top would pass it too.
    ASSERT_GT(scrolled, 0);

    model.setRows(rowsOf(many));
    // A view may put off its layout until the event loop runs, so a late jump would show only
    // after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(table.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(currentName(table), QStringLiteral("Row 41"));
}

// The tooltip a pointer resting on a row's button gets.
QString toolTipOver(QTableView &table, RowActionsDelegate &delegate, int row, int action)
{
    // The cell and button rectangles are in viewport coordinates, so the event goes to the
    // viewport, with the same point mapped to the screen. Sending it directly skips the hover
    // delay, and the text can be read at once.
    const QRect cell = table.visualRect(table.model()->index(row, delegate.actionsColumn()));
    const QPoint at = delegate.actionRect(cell, action).center();
    QHelpEvent event(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &event);
    return QToolTip::text();
}

TEST(RowActionsDelegateTest, TooltipsAreTheActionNamesAndTheKeysAreInTheDescription)
{
    NamesModel<KeyedRow> model;
    model.setRows(rowsOf(keyed({1, 2})));
    QTableView table;
    applyTableLook(&table);
    table.setModel(&model);
    table.setColumnWidth(0, 200);
    RowActionsDelegate delegate(
        {{1, QStringLiteral("edit"), QStringLiteral("Edit donation"), Qt::blue, Qt::Key_F2},
         {2, QStringLiteral("delete"), QStringLiteral("Delete donation"), Qt::red, Qt::Key_Delete},
         {3, QStringLiteral("folder_open"), QStringLiteral("Open Receipts Folder"), Qt::blue, 0}},
        1, 1);
    delegate.attach(&table);
    table.resize(600, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

    const QString expected[] = {QStringLiteral("Edit donation"), QStringLiteral("Delete donation"),
                                QStringLiteral("Open Receipts Folder")};
    // The number passed is the place in the delegate's list, 0 to 2, not the action's id, which
    // runs from 1 to 3.
    for (int action = 0; action < 3; ++action)
        EXPECT_EQ(toolTipOver(table, delegate, 1, action), expected[action]);

    const QString description = table.accessibleDescription();
    // Key names differ by platform, so the expected text is made with the same native format
    // instead of being spelled out.
    const auto key = [](int k) { return QKeySequence(k).toString(QKeySequence::NativeText); };
    // Edit was given F2 alone, yet its entry must name Return as well.
    EXPECT_TRUE(description.contains(
        QStringLiteral("Edit donation (%1, %2)").arg(key(Qt::Key_Return), key(Qt::Key_F2))))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Delete donation (%1)").arg(key(Qt::Key_Delete))))
        << description.toStdString();
    // This action has key 0. The semicolon right after the name shows that no empty brackets are
    // added.
    EXPECT_TRUE(description.contains(QStringLiteral("Open Receipts Folder;"))) << description.toStdString();
}

// A page may make its delegate before or after its list and needs no
// destructor of its own: the table, focused and shown, is destroyed while
// the delegate still filters its events (or the other way round), and
// nothing reads the half-destroyed table as a table.
TEST(RowActionsDelegateTest, EitherCreationOrderDestroysCleanly)
{
    // A QObject deletes its children in the order they were added, so creation order decides
    // whether the table or the delegate goes first.
    for (const bool delegateFirst : {false, true}) {
        SCOPED_TRACE(delegateFirst ? "delegate first" : "list first");
        auto page = std::make_unique<QWidget>();
        NamesModel<KeyedRow> model;
        model.setRows(rowsOf(keyed({1, 2})));
        RowActionsDelegate *delegate = nullptr;
        const auto makeDelegate = [&] {
            delegate = new RowActionsDelegate(
                {{1, QStringLiteral("edit"), QStringLiteral("Edit donation"), Qt::blue, Qt::Key_F2}}, 1, 1,
                page.get());
        };
        if (delegateFirst)
            makeDelegate();
        auto *list = new ListCard({QStringLiteral("donation"), QStringLiteral("Donations"), QString(),
                                   QStringLiteral("No donations found"), QString()},
                                  page.get());
        if (!delegateFirst)
            makeDelegate();
        list->table()->setModel(&model);
        delegate->attach(list->table());
        int triggered = 0;
        QObject::connect(delegate, &RowActionsDelegate::actionTriggered, [&] { ++triggered; });
        page->resize(600, 300);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        list->table()->setFocus();
        list->table()->setCurrentIndex(model.index(0, 0));
        // One trigger shows that the delegate was really handling the table's keys before the
        // destruction, and that a press is not handled twice.
        QTest::keyClick(list->table(), Qt::Key_F2);
        EXPECT_EQ(triggered, 1);
        // The page goes while the model and the counter still exist. The connection has no context
        // object and ends with the delegate, so the lambda cannot outlive the counter it refers
        // to.
        page.reset();
    }
}

} // namespace
} // namespace qf
