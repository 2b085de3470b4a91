// The import wizard's second step: which column holds what, how the file
// writes dates and amounts, and a preview of the first rows as stored.

#include "ui/pages/import/import_wizard.h"

#include "ui/kit/app_dropdown.h"
#include "ui/kit/base_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/table_columns.h"
#include "ui/kit/table_look.h"
#include "ui/pages/import/import_wizard_parts.h"
#include "ui/theme/app_colors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

// How many rows the mapping step shows as they would be stored.
constexpr int kPreviewRows = 10;

// The model goes on first: a QTableView has no columns until it has a model, so there would be
// nothing to size.
void setupTable(QTableView *table, QAbstractItemModel *model, const QList<TableColumn> &columns)
{
    table->setModel(model);
    sizeColumnsByWeight(table, columns, ImportRowsTableModel::kLeastColumnWidth);
}

} // namespace

// Builds the widgets only and shows nothing of a file yet; renderMapping() fills them once a table
// is loaded. Data runs one way round: a dropdown's handler writes the choice into m_mapping, then
// renderMapping() or renderPreview() draws from m_mapping again. A new setting needs both halves,
// or it is stored without being shown.
QWidget *ImportWizard::buildMapStep()
{
    // Made without a parent because importScrolled() below hands it to a scroll area, which then
    // owns it.
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 8, 28, 8);
    layout->setSpacing(16);

    BaseCard *columns =
        importSection(QStringLiteral("Columns"),
                      m_kind == ImportKind::Gifts
                          ? QStringLiteral("Which column holds what. A row's donor is found by envelope "
                                           "number, then e-mail, then donor ID, then first and last name.")
                          : QStringLiteral("Which column holds what. A donor already here (same envelope, "
                                           "e-mail, donor ID or name) is skipped."),
                      QStringLiteral("importColumnsSection"), body);
    m_mapFacts = new QLabel(columns);
    m_mapFacts->setObjectName(QStringLiteral("importMapFacts"));
    m_mapFacts->setProperty("role", QStringLiteral("caption"));
    m_mapFacts->setWordWrap(true);
    columns->contentLayout()->addWidget(m_mapFacts);
    columns->contentLayout()->addSpacing(6);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    // The kind decides which fields are offered. They fill the grid four to a line, so the field
    // at i = 5 lands in row 1, column 1.
    const QList<ImportField> &fields = fieldsFor(m_kind);
    for (int i = 0; i < fields.size(); ++i) {
        const ImportField field = fields.at(i);
        auto *box = new AppDropdown(columns);
        box->setObjectName(QStringLiteral("importColumn_%1").arg(int(field)));
        // The field is captured by value, as the loop variable is gone by the time the user picks
        // a column. A value of -1 means the file has no such column.
        connect(box, &AppDropdown::changed, this,
                [this, field](const QVariant &value) { setColumn(field, value.toInt()); });
        // Kept by field so that renderMapping() can give each box the column m_mapping holds for
        // it, also after setColumn() took a column away from another field.
        m_columnBoxes.insert(field, box);
        grid->addWidget(new LabeledField(fieldLabel(field), box, columns), i / 4, i % 4);
    }
    columns->contentLayout()->addLayout(grid);
    layout->addWidget(columns);

    BaseCard *values =
        importSection(QStringLiteral("Values"),
                      QStringLiteral("How the file writes dates and amounts, and what a row without a "
                                     "fund, category or method gets."),
                      QStringLiteral("importValuesSection"), body);
    auto *valueGrid = new QGridLayout;
    valueGrid->setHorizontalSpacing(14);
    valueGrid->setVerticalSpacing(8);
    for (int c = 0; c < 4; ++c)
        valueGrid->setColumnStretch(c, 1);
    m_dateOrder = new AppDropdown(values);
    m_dateOrder->setObjectName(QStringLiteral("importDateOrder"));
    m_dateOrder->setItems(
        {int(DateOrder::MonthDayYear), int(DateOrder::DayMonthYear), int(DateOrder::YearMonthDay)},
        [](const QVariant &v) { return dateOrderName(DateOrder(v.toInt())); });
    // A pick by the user settles the order even when the dates can be read two ways, so the flag
    // is set here and renderMapping() replaces the warning with the plain note. It must be set
    // before that call, which reads it.
    connect(m_dateOrder, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_mapping.dateOrder = DateOrder(value.toInt());
        m_dateOrderChosen = true;
        renderMapping();
    });
    m_dateOrderNote = new QLabel(values);
    m_dateOrderNote->setObjectName(QStringLiteral("importDateOrderNote"));
    m_dateOrderNote->setProperty("role", QStringLiteral("caption"));
    m_dateOrderNote->setWordWrap(true);
    m_decimalMark = new AppDropdown(values);
    m_decimalMark->setObjectName(QStringLiteral("importDecimalMark"));
    // The items are the enum's values as ints, because the dropdown carries QVariants; the label
    // function and the handler both cast them back.
    m_decimalMark->setItems({int(DecimalMark::Point), int(DecimalMark::Comma)}, [](const QVariant &v) {
        return DecimalMark(v.toInt()) == DecimalMark::Comma ? QStringLiteral("Decimal comma (1.234,56)")
                                                            : QStringLiteral("Decimal point (1,234.56)");
    });
    // Needs the full renderMapping(), not just the preview, since the note under the dropdown
    // changes with the mark.
    connect(m_decimalMark, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_mapping.decimalMark = DecimalMark(value.toInt());
        renderMapping();
    });
    m_decimalNote = new QLabel(values);
    m_decimalNote->setObjectName(QStringLiteral("importDecimalNote"));
    m_decimalNote->setProperty("role", QStringLiteral("caption"));
    m_decimalNote->setWordWrap(true);
    valueGrid->addWidget(new LabeledField(QStringLiteral("Date Order"), m_dateOrder, values), 0, 0);
    valueGrid->addWidget(new LabeledField(QStringLiteral("Amounts"), m_decimalMark, values), 0, 1);
    valueGrid->addWidget(m_dateOrderNote, 1, 0);
    valueGrid->addWidget(m_decimalNote, 1, 1);
    // The widgets in this block exist for gifts only. Code that touches them elsewhere has to test
    // the kind first, as renderMapping() does.
    if (m_kind == ImportKind::Gifts) {
        m_defaultFund = new AppDropdown(values);
        m_defaultFund->setObjectName(QStringLiteral("importDefaultFund"));
        // An empty string is the "First active fund" item and is stored as it is. The pick changes
        // no other control, so redrawing the preview is enough.
        connect(m_defaultFund, &AppDropdown::changed, this, [this](const QVariant &value) {
            m_mapping.defaultFund = value.toString();
            renderPreview();
        });
        m_defaultCategory = new AppDropdown(values);
        m_defaultCategory->setObjectName(QStringLiteral("importDefaultCategory"));
        // Id 0 is the "First active category" item and becomes an empty optional, while a pick of
        // 7 is stored as 7. renderMapping() turns the empty optional back into 0 for display.
        connect(m_defaultCategory, &AppDropdown::changed, this, [this](const QVariant &value) {
            m_mapping.defaultCategoryId =
                value.toLongLong() > 0 ? std::optional<qint64>(value.toLongLong()) : std::optional<qint64>();
            renderPreview();
        });
        m_defaultMethod = new AppDropdown(values);
        m_defaultMethod->setObjectName(QStringLiteral("importDefaultMethod"));
        // The methods are a fixed list, so they are set once here; funds and categories come from
        // m_reference and are filled in by renderMapping().
        m_defaultMethod->setStringItems({QStringLiteral("Cash"), QStringLiteral("Check"),
                                         QStringLiteral("Card"), QStringLiteral("Online")});
        connect(m_defaultMethod, &AppDropdown::changed, this, [this](const QVariant &value) {
            m_mapping.defaultMethod = value.toString();
            renderPreview();
        });
        valueGrid->addWidget(new LabeledField(QStringLiteral("Fund When None"), m_defaultFund, values), 0, 2);
        valueGrid->addWidget(
            new LabeledField(QStringLiteral("Category When None"), m_defaultCategory, values), 0, 3);
        // Row 1 holds the notes on dates and amounts, so this field starts row 2 and the check box
        // takes the three columns beside it.
        valueGrid->addWidget(new LabeledField(QStringLiteral("Method When None"), m_defaultMethod, values), 2,
                             0);
        m_createDonors =
            new QCheckBox(QStringLiteral("Create the donors no row matches (with the file's name, "
                                         "e-mail and address)"),
                          values);
        m_createDonors->setObjectName(QStringLiteral("importCreateDonors"));
        connect(m_createDonors, &QCheckBox::toggled, this, [this](bool on) {
            m_mapping.createDonors = on;
            renderPreview();
        });
        valueGrid->addWidget(m_createDonors, 2, 1, 1, 3, Qt::AlignBottom);
    }
    values->contentLayout()->addLayout(valueGrid);
    layout->addWidget(values);

    layout->addStretch(1);

    // The preview stays in sight below the settings it follows.
    auto *step = new QWidget;
    auto *stepLayout = new QVBoxLayout(step);
    stepLayout->setContentsMargins(0, 0, 0, 0);
    stepLayout->setSpacing(0);
    // Only the settings get the stretch: in a low window they shrink and scroll while the preview
    // keeps its full height.
    stepLayout->addWidget(importScrolled(body, step), 1);
    auto *previewHolder = new QWidget(step);
    previewHolder->setObjectName(QStringLiteral("importPreviewHolder"));
    // The holder lies outside the scrolled body and so has to paint the page colour itself. The
    // selector names it, which keeps the background from spreading to the card and table inside.
    previewHolder->setStyleSheet(
        QStringLiteral("#importPreviewHolder { background: %1; }").arg(colors::pageBackground.name()));
    auto *previewLayout = new QVBoxLayout(previewHolder);
    previewLayout->setContentsMargins(28, 8, 28, 0);
    BaseCard *preview =
        importSection(QStringLiteral("Preview"), QStringLiteral("The first rows as they would be stored."),
                      QStringLiteral("importPreviewSection"), previewHolder);
    m_previewModel = new ImportRowsTableModel(m_kind, this);
    m_previewTable = new QTableView(preview);
    m_previewTable->setObjectName(QStringLiteral("importPreviewTable"));
    m_previewTable->setAccessibleName(QStringLiteral("Preview of the first rows"));
    applyTableLook(m_previewTable);
    // The list look and pills without row buttons.
    auto *previewLook = new RowActionsDelegate({}, -1, -1, body);
    previewLook->attach(m_previewTable);
    // Comes to a fixed 196 pixels, so the settings above do not move when the number of preview
    // rows changes; rows that do not fit scroll inside the table.
    m_previewTable->setFixedHeight(52 * 3 + 40);
    QList<TableColumn> previewColumns = ImportRowsTableModel::tableColumns(m_kind);
    // Changes a local copy of the column list; the review table asks tableColumns() for its own
    // and keeps its actions column.
    if (m_kind == ImportKind::Gifts) // no row buttons before the review
        previewColumns.last() = {QString(), 0, 1};
    setupTable(m_previewTable, m_previewModel, previewColumns);
    // Has to follow setupTable(), because a column can be hidden only once the model has given the
    // table its columns.
    if (m_kind == ImportKind::Gifts)
        m_previewTable->setColumnHidden(ImportRowsTableModel::ActionsColumn, true);
    preview->contentLayout()->addWidget(m_previewTable);
    previewLayout->addWidget(preview);
    stepLayout->addWidget(previewHolder);
    return step;
}

// Gives a field its column, or takes it away when `column` is negative, then redraws the step. For
// Date and Amount the file's values are looked at again, so m_table must be loaded by then.
void ImportWizard::setColumn(ImportField field, int column)
{
    if (column >= 0) {
        // One column holds one field.
        for (auto it = m_mapping.columns.begin(); it != m_mapping.columns.end();) {
            // With Date on column 2, setting Amount to 2 removes Date from the mapping. The
            // field's own entry is left for insert() to overwrite. erase() returns the next entry,
            // so the iterator moves on by itself only when nothing was removed.
            if (it.value() == column && it.key() != field)
                it = m_mapping.columns.erase(it);
            else
                ++it;
        }
        m_mapping.columns.insert(field, column);
    } else {
        m_mapping.columns.remove(field);
    }
    if (field == ImportField::Date || field == ImportField::Amount) {
        // sniffValueFormats() works on the whole mapping and can change both formats, though only
        // one column moved. Both are saved first and the one that belongs to the other column is
        // put back: after a new Date column, a decimal comma picked earlier still stands.
        const DateOrder order = m_mapping.dateOrder;
        const DecimalMark mark = m_mapping.decimalMark;
        sniffValueFormats(m_mapping, *m_table);
        if (field == ImportField::Amount)
            m_mapping.dateOrder = order;
        else
            m_mapping.decimalMark = mark;
        // A new Date column drops the earlier answer: the order counts as chosen only if the new
        // dates can be read one way. A new Amount column leaves the flag alone.
        if (field == ImportField::Date)
            m_dateOrderChosen = !m_mapping.dateOrderAmbiguous;
    }
    renderMapping();
}

// Draws the whole step from m_mapping. Signals are blocked around each control it sets, so that a
// value written here cannot come back through a handler, which would call this method again.
void ImportWizard::renderMapping()
{
    if (!m_table)
        return;
    // Starts with -1 for "Not in the file", followed by the column indexes: a header of three
    // columns gives -1, 0, 1, 2.
    QVariantList columnItems{-1};
    for (int c = 0; c < m_table->header.size(); ++c)
        columnItems << c;
    const QStringList header = m_table->header;
    const auto columnLabel = [header](const QVariant &value) {
        const int c = value.toInt();
        if (c < 0 || c >= header.size())
            return QStringLiteral("Not in the file");
        // A column without a heading is named by its place counted from one, so index 2 shows as
        // "Column 3".
        const QString name = header.at(c).isEmpty() ? QStringLiteral("Column %1").arg(c + 1) : header.at(c);
        return name;
    };
    for (auto it = m_columnBoxes.begin(); it != m_columnBoxes.end(); ++it) {
        const QSignalBlocker block(it.value());
        it.value()->setItems(columnItems, columnLabel);
        it.value()->setValue(m_mapping.column(it.key()));
    }
    // Repeats the text of the first step's label, which must therefore be set before this runs.
    // Both parts go into one arg() call, so a percent sign with a digit in the first is not taken
    // for a place to fill.
    m_mapFacts->setText(QStringLiteral("%1%2").arg(
        m_fileFacts->text(),
        m_layoutRemembered ? QStringLiteral(" · Mapped as the last file with these columns") : QString()));
    {
        const QSignalBlocker block(m_dateOrder);
        m_dateOrder->setValue(int(m_mapping.dateOrder));
    }
    if (!m_dateOrderChosen) {
        m_dateOrderNote->setText(
            QStringLiteral("⚠ Every date reads both as M/D/Y and as D/M/Y: choose the order "
                           "(shown now: %1).")
                .arg(dateOrderName(m_mapping.dateOrder)));
        m_dateOrderNote->setProperty("note", QStringLiteral("warning"));
    } else {
        m_dateOrderNote->setText(QStringLiteral("Dates are read as %1, with or without a time.")
                                     .arg(dateOrderName(m_mapping.dateOrder)));
        m_dateOrderNote->setProperty("note", QString());
    }
    // Qt does not look at property selectors again when a property changes. Without this pair the
    // label would keep the colour of its former "note" value.
    m_dateOrderNote->style()->unpolish(m_dateOrderNote);
    m_dateOrderNote->style()->polish(m_dateOrderNote);
    {
        const QSignalBlocker block(m_decimalMark);
        m_decimalMark->setValue(int(m_mapping.decimalMark));
    }
    m_decimalNote->setText(
        m_mapping.decimalMark == DecimalMark::Comma
            ? QStringLiteral("This file writes decimal commas: 1.234,56 is read as 1234.56.")
            : QStringLiteral("Currency signs, thousands separators and (negatives) are read; "
                             "more than two decimals is an error."));
    if (m_kind == ImportKind::Gifts) {
        // The empty string leads the list as the choice for no fixed fund. Inactive funds are left
        // out, so a row without a fund cannot be given one from here.
        QVariantList funds{QString()};
        for (const Fund &fund : m_reference->funds) {
            if (fund.active)
                funds << fund.name;
        }
        // The blockers in this part last until the closing brace of the gifts block, which covers
        // setItems() and setValue() alike.
        const QSignalBlocker fundBlock(m_defaultFund);
        m_defaultFund->setItems(funds, [](const QVariant &v) {
            return v.toString().isEmpty() ? QStringLiteral("First active fund") : v.toString();
        });
        m_defaultFund->setValue(m_mapping.defaultFund);
        QVariantList categories{qlonglong(0)};
        // The items are ids, so the label function takes this map along to find their names later,
        // after this method has returned.
        QHash<qlonglong, QString> names;
        for (const Category &category : m_reference->categories) {
            if (category.active) {
                categories << qlonglong(category.id);
                names.insert(category.id, category.name);
            }
        }
        const QSignalBlocker categoryBlock(m_defaultCategory);
        m_defaultCategory->setItems(categories, [names](const QVariant &v) {
            return v.toLongLong() == 0 ? QStringLiteral("First active category")
                                       : names.value(v.toLongLong());
        });
        m_defaultCategory->setValue(qlonglong(m_mapping.defaultCategoryId.value_or(0)));
        const QSignalBlocker methodBlock(m_defaultMethod);
        m_defaultMethod->setValue(m_mapping.defaultMethod);
        const QSignalBlocker createBlock(m_createDonors);
        m_createDonors->setChecked(m_mapping.createDonors);
    }
    renderPreview();
    // renderPreview() updates the buttons too, but it leaves early when there is no reference
    // data, so the call is repeated here.
    updateButtons();
}

// Builds a small review of the first kPreviewRows rows from the current mapping and shows it. The
// result lives only in the preview's model; m_review and m_displays, which the review step draws
// from, are not touched.
void ImportWizard::renderPreview()
{
    if (!m_table || !m_reference)
        return;
    m_previewModel->setRows(reviewDisplays(std::make_shared<const ImportReview>(
        buildImportReview(*m_table, m_mapping, *m_reference, {}, kPreviewRows))));
    updateButtons();
}

} // namespace qf
