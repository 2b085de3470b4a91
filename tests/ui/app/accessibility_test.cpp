// What a screen reader is given: every page of the menu is opened in the real
// shell and its accessibility tree (the one Qt hands to AT-SPI) is walked.
// Every control a user can reach must have a name; tables name their columns
// and their row actions.

#include "support/ledger_widget_test.h"

#include "ui/shell/finance_menu.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

namespace qf::test {
namespace {

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// One line per control: "<role> "<name>"", for the failure message and for
// reading what a screen reader hears.
struct Walk {
    QStringList heard;
    QStringList unnamed;
};

// On Linux a combo box's name is its shown value ("All"); a screen reader
// says what it is from the label that names it (a buddy label).
QString spokenName(QAccessibleInterface *node)
{
    if (node->role() != QAccessible::ComboBox)
        return node->text(QAccessible::Name).trimmed();
    const auto labels = node->relations(QAccessible::Label);
    for (const auto &[label, relation] : labels) {
        const QString text = label->text(QAccessible::Name).trimmed();
        if (!text.isEmpty())
            return text + QStringLiteral(": ") + node->text(QAccessible::Value);
    }
    return {};
}

void walk(QAccessibleInterface *node, Walk &result, int depth = 0)
{
    if (!node || depth > 60)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible || state.offscreen)
        return;
    const QAccessible::Role role = node->role();
    const QString name = isControl(role) ? spokenName(node) : QString();
    if (isControl(role) && !state.disabled) {
        const QObject *object = node->object();
        const QString id = object ? object->objectName() : QString();
        const QString className = object ? QString::fromLatin1(object->metaObject()->className()) : QString();
        if (name.isEmpty())
            result.unnamed << QStringLiteral("%1 %2 (%3)").arg(className, id).arg(int(role));
        else
            result.heard << QStringLiteral("%1 \"%2\"").arg(int(role)).arg(name);
    }
    // Table cells are read by the table itself; walking them all is slow.
    if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), result, depth + 1);
}

class AccessibilityTest : public LedgerWidgetTest
{
};

TEST_F(AccessibilityTest, EveryControlOnEveryPageHasAName)
{
    for (const MenuItemData &entry : FinanceMenu::allEntries()) {
        SCOPED_TRACE(entry.label.toStdString());
        FinanceShell *shell = openShellAt(entry.label);
        // Let the page's first deliveries arrive, so its lists and cards are built.
        QTest::qWait(300);
        Walk result;
        walk(QAccessible::queryAccessibleInterface(shell->window()), result);
        EXPECT_TRUE(result.unnamed.isEmpty()) << result.unnamed.join(QStringLiteral("\n")).toStdString();
        EXPECT_FALSE(result.heard.isEmpty());
        delete shell->window();
    }
}

TEST_F(AccessibilityTest, TablesNameTheirColumns)
{
    FinanceShell *shell = openShellAt(QStringLiteral("Donors"));
    QTest::qWait(300);
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(shell->window())};
    int tables = 0;
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        if (!node)
            continue;
        if (node->role() == QAccessible::Table) {
            ++tables;
            // The painted row buttons are told with the table.
            const QString description = node->text(QAccessible::Description);
            EXPECT_TRUE(description.startsWith(QStringLiteral("Row actions: ")) &&
                        description.contains(QStringLiteral("Delete donor")))
                << description.toStdString();
            QAccessibleTableInterface *table = node->tableInterface();
            ASSERT_NE(table, nullptr);
            // A missing value, drawn as a dash, is read as "None" (Ada has no phone).
            ASSERT_GE(table->rowCount(), 1);
            for (int column = 0; column < table->columnCount(); ++column) {
                if (table->columnDescription(column) == QStringLiteral("Phone")) {
                    EXPECT_EQ(table->cellAt(0, column)->text(QAccessible::Name), QStringLiteral("None"));
                }
            }
            // A donor without an e-mail is read by name alone.
            EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Ada Lovelace"));
            for (int column = 0; column < table->columnCount(); ++column) {
                const QString header = table->columnDescription(column);
                // The actions column is named by its buttons' summary instead.
                if (column + 1 < table->columnCount()) {
                    EXPECT_FALSE(header.trimmed().isEmpty()) << "column " << column;
                }
            }
            continue;
        }
        for (int i = 0; i < node->childCount(); ++i)
            pending.append(node->child(i));
    }
    EXPECT_GE(tables, 1);
}

} // namespace
} // namespace qf::test
