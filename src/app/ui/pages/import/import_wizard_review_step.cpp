// The import wizard's review step: the counts, the texts of the file that
// are not ours, and every row, filtered and searched.

#include "ui/pages/import/import_wizard.h"

#include "base/format/money_format.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/base_card.h"
#include "ui/kit/list_card.h"
#include "ui/kit/stat_card_row.h"
#include "ui/kit/table_columns.h"
#include "ui/pages/import/import_wizard_parts.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

// Ids that tie the cards made in buildReviewStep() to the values set in renderReview(). The first
// two cards are made for gifts only, so their values are set only then.
enum ReviewCard { NewGiftsCard, TotalCard, NewDonorsCard, DuplicatesCard, ErrorsCard };

} // namespace

// Builds the step empty; renderReview() fills it in. The page is not put into a scroll area as the
// other steps are: the row list takes the spare height and scrolls by itself.
QWidget *ImportWizard::buildReviewStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 10, 28, 8);
    layout->setSpacing(10);
    m_reviewTitle = new QLabel(body);
    m_reviewTitle->setObjectName(QStringLiteral("importReviewTitle"));
    m_reviewTitle->setProperty("role", QStringLiteral("subtitle"));
    m_reviewTitle->setWordWrap(true);
    layout->addWidget(m_reviewTitle);
    const bool gifts = m_kind == ImportKind::Gifts;
    QList<StatCardSpec> cards;
    if (gifts) {
        cards << StatCardSpec{NewGiftsCard, QStringLiteral("importNewGiftsCard"), QStringLiteral("New Gifts"),
                              QStringLiteral("volunteer_activism"), colors::accent}
              << StatCardSpec{TotalCard, QStringLiteral("importTotalCard"),
                              QStringLiteral("Total of New Gifts"), QStringLiteral("payments"),
                              colors::success};
    }
    cards << StatCardSpec{NewDonorsCard, QStringLiteral("importNewDonorsCard"), QStringLiteral("New Donors"),
                          QStringLiteral("person_add"), QColor(0x25, 0x63, 0xEB)}
          << StatCardSpec{DuplicatesCard, QStringLiteral("importDuplicatesCard"),
                          QStringLiteral("Duplicates Skipped"), QStringLiteral("content_copy"),
                          colors::textSecondary}
          << StatCardSpec{ErrorsCard, QStringLiteral("importErrorsCard"), QStringLiteral("Errors"),
                          QStringLiteral("error"), colors::error};
    // The cards follow the order they were added in, with the two gift cards in front; a donor
    // import shows only the last three.
    m_reviewCards = new StatCardRow(cards, body);
    layout->addWidget(m_reviewCards);

    m_valueCard =
        importSection(QStringLiteral("Texts Not Found Here"),
                      QStringLiteral("Each fund, category and method of the file that is not one of ours, "
                                     "mapped once for all its rows."),
                      QStringLiteral("importValueMappings"), body);
    m_valueCard->setPadding(18);
    // Many texts scroll inside the card; the rows below keep the room.
    auto *valueScroll = new QScrollArea(m_valueCard);
    m_valueScroll = valueScroll;
    valueScroll->setObjectName(QStringLiteral("importValueScroll"));
    // The inner widget follows the width of the card, so with the sideways scroll bar off its
    // lines are fitted to the card.
    valueScroll->setWidgetResizable(true);
    valueScroll->setFrameShape(QFrame::NoFrame);
    valueScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *valueBody = new QWidget(valueScroll);
    valueBody->setObjectName(QStringLiteral("importValueBody"));
    // The rule names the widget, so the dropdowns and labels placed on it later do not inherit the
    // background.
    valueBody->setStyleSheet(
        QStringLiteral("#importValueBody { background: %1; }").arg(colors::surface.name()));
    m_valueRows = new QGridLayout(valueBody);
    m_valueRows->setContentsMargins(0, 0, 8, 0);
    m_valueRows->setHorizontalSpacing(18);
    m_valueRows->setVerticalSpacing(8);
    // Columns 0 and 2 hold the labels and share the spare width; the dropdowns in 1 and 3 stay
    // near their own size.
    m_valueRows->setColumnStretch(0, 1);
    m_valueRows->setColumnStretch(2, 1);
    // Set after the layout is in place, because QScrollArea takes the widget's size from it.
    valueScroll->setWidget(valueBody);
    m_valueCard->contentLayout()->addWidget(valueScroll);
    // Stays hidden until renderValueMappings() finds texts to map.
    m_valueCard->hide();
    layout->addWidget(m_valueCard);

    auto *toolbar = new QWidget(body);
    auto *toolRow = new QHBoxLayout(toolbar);
    toolRow->setContentsMargins(BaseCard::kShadowMargin, 0, BaseCard::kShadowMargin, 0);
    toolRow->setSpacing(12);
    m_filter = new AppDropdown(toolbar);
    m_filter->setObjectName(QStringLiteral("importReviewFilter"));
    m_filter->setAccessibleName(QStringLiteral("Show rows"));
    m_filter->setItems({int(ReviewFilter::All), int(ReviewFilter::Imported), int(ReviewFilter::Duplicates),
                        int(ReviewFilter::NeedsDonor), int(ReviewFilter::Errors)},
                       [](const QVariant &v) { return reviewFilterName(ReviewFilter(v.toInt())); });
    m_filter->setValue(int(ReviewFilter::All));
    m_filter->setMinimumWidth(200);
    // The value is put on the dropdown first, since applyReviewFilter() takes the filter from the
    // dropdown and not from an argument.
    connect(m_filter, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_filter->setValue(value);
        applyReviewFilter();
    });
    toolRow->addWidget(m_filter);
    m_search = new QLineEdit(toolbar);
    m_search->setObjectName(QStringLiteral("importReviewSearch"));
    m_search->setPlaceholderText(
        QStringLiteral("Search rows by donor, amount, fund, problem or row number..."));
    m_search->setAccessibleName(QStringLiteral("Search rows"));
    m_search->addAction(Icons::icon(QStringLiteral("search"), colors::textMuted, 18),
                        QLineEdit::LeadingPosition);
    // Filters again at each change of the text. Before a review exists applyReviewFilter() returns
    // at once, so typing or clearing early does no harm.
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyReviewFilter(); });
    toolRow->addWidget(m_search, 1);
    layout->addWidget(toolbar);

    // Children of the body made before the list, so they go before it: the
    // delegate watches the table's events until it is gone.
    m_reviewModel = new ImportRowsTableModel(m_kind, body);
    m_reviewDelegate = new ImportRowsDelegate(body);
    m_reviewList = new ListCard({QStringLiteral("importRow"), QStringLiteral("Rows"),
                                 QStringLiteral("filter_list_off"), QStringLiteral("No rows to show"),
                                 QStringLiteral("Choose another filter or clear the search.")},
                                body);
    QTableView *table = m_reviewList->table();
    // The model comes before the column widths, as in the preview: without it the table has no
    // columns to size.
    table->setModel(m_reviewModel);
    m_reviewDelegate->attach(table);
    sizeColumnsByWeight(table, ImportRowsTableModel::tableColumns(m_kind),
                        ImportRowsTableModel::kLeastColumnWidth);
    // Keeps some rows in view when the card of unknown texts is open in a low window.
    table->setMinimumHeight(180);
    connect(m_reviewDelegate, &RowActionsDelegate::actionTriggered, this, &ImportWizard::onReviewAction);
    layout->addWidget(m_reviewList, 1);
    // Tab goes from the filter to the search and on to the rows. The three already sit under the
    // same body, which matters because setTabOrder() links only widgets of one window.
    setTabOrder(m_filter, m_search);
    setTabOrder(m_search, table);
    // importScrolled() gives the other pages this name; this page skips it and has to set the name
    // itself to get the page colour from wizardStyle().
    body->setObjectName(QStringLiteral("importWizardBody"));
    return body;
}

// Shows the current review: title, counts, texts to map, then the rows. m_review and m_table must
// be set. The filter and the search keep their settings, so a review built again after a pick is
// shown through the same view.
void ImportWizard::renderReview()
{
    const ImportReview &review = *m_review;
    m_reviewTitle->setText(QStringLiteral("%1 · %2 rows read · nothing is stored until Import.")
                               .arg(m_table->fileName)
                               .arg(review.rows.size()));
    if (m_kind == ImportKind::Gifts) {
        m_reviewCards->setValue(NewGiftsCard, QString::number(review.newGifts));
        m_reviewCards->setValue(TotalCard, formatMoney(review.newGiftsTotal));
    }
    m_reviewCards->setValue(NewDonorsCard, QString::number(review.newDonors.size()));
    m_reviewCards->setValue(DuplicatesCard, QString::number(review.duplicatesSkipped));
    m_reviewCards->setValue(ErrorsCard, QString::number(review.errors));
    // Rows waiting for a donor are counted apart from the errors: with 3 of them the note reads "3
    // more need a donor picked". With none, the empty text clears a note left by an earlier
    // review.
    m_reviewCards->setNote(ErrorsCard,
                           review.needsDonor > 0
                               ? QStringLiteral("%1 more need a donor picked").arg(review.needsDonor)
                               : QString());
    renderValueMappings();
    applyReviewFilter();
}

// Throws the old lines away and makes new ones from m_review, two texts to a line, each with a
// dropdown for what it becomes.
void ImportWizard::renderValueMappings()
{
    // takeAt() hands over the layout item but not its widget, so both are let go here. The widget
    // goes by deleteLater(), since a dropdown must not be destroyed while its own signal is still
    // being handled.
    while (QLayoutItem *item = m_valueRows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QList<ValueMapping> &mappings = m_review->valueMappings;
    m_valueCard->setVisible(!mappings.isEmpty());
    // Two lines show; more scroll.
    const int lines = int(qMin<qsizetype>(2, (mappings.size() + 1) / 2));
    m_valueScroll->setFixedHeight(qMax(1, lines) * 48 - 8);
    // A column mapped by mistake (notes as the fund) can hold thousands of
    // texts; a dropdown each would stall the window.
    constexpr int kMostShown = 60;
    const int shown = int(qMin<qsizetype>(mappings.size(), kMostShown));
    for (int i = 0; i < shown; ++i) {
        const ValueMapping &value = mappings.at(i);
        QWidget *row = m_valueRows->parentWidget();
        auto *label = new QLabel(
            QStringLiteral("%1 \u201C%2\u201D · %3")
                .arg(fieldLabel(value.field), value.fileText)
                .arg(value.rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(value.rows)),
            row);
        // Label and dropdown sit side by side, two pairs to a line: the text at i = 3 goes to row
        // 1, with its label in column 2 and its box in column 3.
        m_valueRows->addWidget(label, i / 2, (i % 2) * 2);
        auto *box = new AppDropdown(row);
        box->setObjectName(QStringLiteral("importValue_%1_%2").arg(int(value.field)).arg(i));
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        QVariantList items;
        QString createLabel;
        // The choices depend on the field: names of funds or categories from m_reference, inactive
        // ones included, or else the four fixed methods. The label for the file's own text keeps
        // its %1 open until the dropdown asks for it.
        if (value.field == ImportField::Fund) {
            for (const Fund &fund : m_reference->funds)
                items << fund.name;
            createLabel = QStringLiteral("Create fund \u201C%1\u201D");
        } else if (value.field == ImportField::Category) {
            for (const Category &category : m_reference->categories)
                items << category.name;
            createLabel = QStringLiteral("Create category \u201C%1\u201D");
        } else {
            items << QStringLiteral("Cash") << QStringLiteral("Check") << QStringLiteral("Card")
                  << QStringLiteral("Online");
            createLabel = QStringLiteral("Keep \u201C%1\u201D as written");
        }
        // The text as written is always a choice. With "Building" in the file and only General and
        // Missions here, the list becomes Building, General, Missions, and the first shows as a
        // fund to create. The item's value stays the bare text; only its label differs.
        const QString own = value.fileText;
        if (!items.contains(own))
            items.prepend(own);
        box->setItems(items, [own, createLabel, items](const QVariant &v) {
            return v.toString() == own && items.first().toString() == own ? createLabel.arg(own)
                                                                          : v.toString();
        });
        // Set before the signal is connected, so filling the box does not count as a pick and call
        // mapValue().
        box->setValue(value.target);
        box->setMinimumWidth(240);
        // Field and key are copied because `value` refers into the list held by m_review, which
        // may have been replaced by the time the user picks.
        const ImportField field = value.field;
        const QString key = value.key;
        connect(box, &AppDropdown::changed, this,
                [this, field, key](const QVariant &target) { mapValue(field, key, target.toString()); });
        m_valueRows->addWidget(box, i / 2, (i % 2) * 2 + 1);
    }
    // With 75 texts, 60 get a dropdown and this line speaks of the other 15. It goes on row 30,
    // the first free one, across all four columns.
    if (mappings.size() > shown) {
        auto *more = new QLabel(QStringLiteral("… and %1 more texts, each taken as written. So many usually "
                                               "means a column is mapped to the wrong field.")
                                    .arg(mappings.size() - shown),
                                m_valueRows->parentWidget());
        more->setObjectName(QStringLiteral("importValueMore"));
        more->setProperty("note", QStringLiteral("warning"));
        more->setWordWrap(true);
        m_valueRows->addWidget(more, (shown + 1) / 2, 0, 1, 4);
    }
}

// Shows the rows that pass both the filter and the search. It reads both from their widgets, so
// either handler can call it without knowing about the other.
void ImportWizard::applyReviewFilter()
{
    if (!m_displays)
        return;
    const auto shown =
        filterReviewRows(*m_displays, ReviewFilter(m_filter->shownValue().toInt()), m_search->text());
    // The model gets the full list together with the selection from it, so filtering does not
    // build the rows again.
    m_reviewModel->setRows(m_displays, shown);
    m_reviewList->setRecordsText(QStringLiteral("%1 of %2 rows").arg(shown->size()).arg(m_displays->size()));
    // Tells the list whether nothing is left, so that it can show its "No rows to show" text. The
    // count above still gives the full number, as in "0 of 340 rows".
    m_reviewList->showRows(shown->isEmpty());
}

} // namespace qf
