// The widgets of the import wizard's steps and how each shows its state;
// the work behind them is in import_wizard.cpp.

#include "ui/pages/import/import_wizard.h"

#include "base/format/money_format.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/base_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/stat_card_row.h"
#include "ui/kit/table_columns.h"
#include "ui/kit/table_look.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

// How many rows the mapping step shows as they would be stored.
constexpr int kPreviewRows = 10;

enum ReviewCard { NewGiftsCard, TotalCard, NewDonorsCard, DuplicatesCard, ErrorsCard };

QString wizardStyle()
{
    return QStringLiteral("#importWizardBody { background: %1; }"
                          "QLabel[stepLabel=\"true\"] { color: %2; padding: 6px 14px; border-radius: 15px; }"
                          "QLabel[stepLabel=\"true\"][passed=\"true\"] { color: %3; }"
                          "QLabel[stepLabel=\"true\"][current=\"true\"] { background: %4; color: %5; "
                          "font-weight: 600; }"
                          "#importProblem { color: %6; background: #FEF2F2; border: 1px solid #FECACA; "
                          "border-radius: 10px; padding: 10px 14px; }"
                          "QLabel[note=\"warning\"] { color: %7; }")
        .arg(colors::pageBackground.name(), colors::textMuted.name(), colors::accent.name(),
             colors::accentSoft.name(), colors::accentDark.name(), colors::error.name(),
             colors::warning.name());
}

BaseCard *section(const QString &title, const QString &hint, const QString &objectName, QWidget *parent)
{
    auto *card = new BaseCard(nullptr, 22, parent);
    card->setObjectName(objectName);
    auto *heading = new QLabel(title, card);
    heading->setProperty("role", QStringLiteral("section"));
    card->contentLayout()->addWidget(heading);
    if (!hint.isEmpty()) {
        auto *hintLabel = new QLabel(hint, card);
        hintLabel->setProperty("role", QStringLiteral("caption"));
        hintLabel->setWordWrap(true);
        card->contentLayout()->addWidget(hintLabel);
    }
    card->contentLayout()->addSpacing(10);
    return card;
}

QScrollArea *scrolled(QWidget *body, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->setObjectName(QStringLiteral("importWizardBody"));
    scroll->setWidget(body);
    return scroll;
}

void setupTable(QTableView *table, QAbstractItemModel *model, const QList<TableColumn> &columns)
{
    table->setModel(model);
    sizeColumnsByWeight(table, columns);
}

} // namespace

void ImportWizard::buildFrame()
{
    const QString title =
        m_kind == ImportKind::Gifts ? QStringLiteral("Import Gifts") : QStringLiteral("Import Donors");
    setObjectName(QStringLiteral("importWizard"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setStyleSheet(wizardStyle());
    QSize size(1280, 820);
    if (QWidget *window = parentWidget() ? parentWidget()->window() : nullptr)
        size = size.boundedTo(window->size() - QSize(48, 48));
    resize(size.expandedTo(QSize(900, 600)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: icon, title and subtitle, the four steps.
    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(28, 22, 28, 14);
    headerRow->setSpacing(14);
    auto *icon = new QLabel(header);
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(m_kind == ImportKind::Gifts ? QStringLiteral("upload_file")
                                                              : QStringLiteral("group_add"),
                                  colors::accent, 24));
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 14px;").arg(colors::accentSoft.name()));
    headerRow->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleLabel = new QLabel(title, header);
    titleLabel->setObjectName(QStringLiteral("importWizardTitle"));
    titleLabel->setFont(AppTheme::font(22, QFont::Bold));
    texts->addWidget(titleLabel);
    auto *subtitle =
        new QLabel(m_kind == ImportKind::Gifts
                       ? QStringLiteral("Bring in the gifts of an online giving export, a bank "
                                        "export or your previous program.")
                       : QStringLiteral("Bring in the donors of a spreadsheet or your previous program."),
                   header);
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(subtitle);
    headerRow->addLayout(texts, 1);
    const QStringList stepNames = {QStringLiteral("1  Choose file"), QStringLiteral("2  Map columns"),
                                   QStringLiteral("3  Review"), QStringLiteral("4  Import")};
    for (int i = 0; i < 4; ++i) {
        m_stepLabels[i] = new QLabel(stepNames.at(i), header);
        m_stepLabels[i]->setObjectName(QStringLiteral("importStep%1").arg(i + 1));
        m_stepLabels[i]->setProperty("stepLabel", true);
        headerRow->addWidget(m_stepLabels[i], 0, Qt::AlignVCenter);
    }
    layout->addWidget(header);

    m_steps = new QStackedWidget(this);
    m_steps->setObjectName(QStringLiteral("importSteps"));
    m_steps->addWidget(buildChooseStep());
    m_steps->addWidget(buildMapStep());
    m_steps->addWidget(buildReviewStep());
    m_steps->addWidget(buildDoneStep());
    layout->addWidget(m_steps, 1);

    // Footer: the problem, the progress, the buttons.
    auto *footer = new QWidget(this);
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(28, 10, 28, 20);
    footerLayout->setSpacing(10);
    m_problem = new QLabel(footer);
    m_problem->setObjectName(QStringLiteral("importProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    markAsAlert(m_problem);
    m_problem->hide();
    footerLayout->addWidget(m_problem);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_progress = new QProgressBar(footer);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setAccessibleName(QStringLiteral("Import progress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(220);
    m_progress->hide();
    row->addWidget(m_progress);
    m_status = new QLabel(footer);
    m_status->setObjectName(QStringLiteral("importStatus"));
    m_status->setProperty("role", QStringLiteral("subtitle"));
    m_status->hide();
    row->addWidget(m_status, 1);
    row->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    m_cancel->setObjectName(QStringLiteral("importCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancel);
    m_back = new QPushButton(QStringLiteral("Back"), footer);
    m_back->setObjectName(QStringLiteral("importBack"));
    m_back->setAutoDefault(false);
    connect(m_back, &QPushButton::clicked, this, &ImportWizard::goBack);
    row->addWidget(m_back);
    m_next = new QPushButton(QStringLiteral("Next"), footer);
    m_next->setObjectName(QStringLiteral("importNext"));
    m_next->setProperty("variant", QStringLiteral("primary"));
    m_next->setDefault(true);
    m_next->setMinimumWidth(112);
    connect(m_next, &QPushButton::clicked, this, &ImportWizard::goNext);
    row->addWidget(m_next);
    footerLayout->addLayout(row);
    layout->addWidget(footer);
}

QWidget *ImportWizard::buildChooseStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 8, 28, 8);
    layout->setSpacing(16);
    BaseCard *card =
        section(QStringLiteral("File"),
                m_kind == ImportKind::Gifts
                    ? QStringLiteral("A CSV file with a header row: the weekly export of your online "
                                     "giving platform, a bank export, or the gifts of your previous "
                                     "program. UTF-8, UTF-16 and Windows files are all read.")
                    : QStringLiteral("A CSV file with a header row and one donor per row."),
                QStringLiteral("importFileSection"), body);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_path = new QLineEdit(card);
    m_path->setObjectName(QStringLiteral("importFilePath"));
    m_path->setPlaceholderText(QStringLiteral("Choose a .csv or .txt file…"));
    connect(m_path, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(m_path, &QLineEdit::returnPressed, this, &ImportWizard::goNext);
    auto *pathField = new LabeledField(QStringLiteral("File"), m_path, card);
    row->addWidget(pathField, 1);
    auto *browse = new QPushButton(Icons::icon(QStringLiteral("folder_open"), colors::textSecondary, 18),
                                   QStringLiteral("Browse…"), card);
    browse->setObjectName(QStringLiteral("importBrowse"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString start = m_path->text().isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                  : QFileInfo(m_path->text()).absolutePath();
        const QString chosen =
            QFileDialog::getOpenFileName(this, QStringLiteral("Choose a File to Import"), start,
                                         QStringLiteral("CSV files (*.csv *.txt *.tsv);;All files (*)"));
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });
    row->addWidget(browse, 0, Qt::AlignBottom);
    card->contentLayout()->addLayout(row);

    m_delimiter = new AppDropdown(card);
    m_delimiter->setObjectName(QStringLiteral("importDelimiter"));
    m_delimiter->setItems({0, int(','), int(';'), int('\t')}, [](const QVariant &value) {
        return value.toInt() == 0 ? QStringLiteral("Find out from the file")
                                  : delimiterName(char(value.toInt()));
    });
    m_delimiter->setValue(0);
    m_delimiter->setMinimumWidth(260);
    auto *delimiterRow = new QHBoxLayout;
    delimiterRow->addWidget(new LabeledField(QStringLiteral("Separator"), m_delimiter, card));
    delimiterRow->addStretch(2);
    card->contentLayout()->addSpacing(6);
    card->contentLayout()->addLayout(delimiterRow);
    m_fileFacts = new QLabel(card);
    m_fileFacts->setObjectName(QStringLiteral("importFileFacts"));
    m_fileFacts->setProperty("role", QStringLiteral("caption"));
    card->contentLayout()->addWidget(m_fileFacts);
    layout->addWidget(card);

    BaseCard *help =
        section(QStringLiteral("What Is Read"), QString(), QStringLiteral("importHelpSection"), body);
    const QStringList lines =
        m_kind == ImportKind::Gifts
            ? QStringList{QStringLiteral(
                              "• Dates as M/D/Y, D/M/Y or Y-M-D, with or without a time; you choose "
                              "when the file does not tell."),
                          QStringLiteral(
                              "• Amounts with a currency sign, thousands separators or (parentheses); "
                              "more than two decimals is an error."),
                          QStringLiteral(
                              "• Each gift's donor by envelope number, e-mail, donor ID or name; a row "
                              "that matches two donors waits for you to pick."),
                          QStringLiteral(
                              "• A transaction imported before is skipped; a gift like one already "
                              "stored is skipped unless you keep it."),
                          QStringLiteral(
                              "• Nothing is stored before the review, and an import can be undone as "
                              "a whole.")}
            : QStringList{
                  QStringLiteral("• Names, household, envelope number, contact details, group and notes."),
                  QStringLiteral("• A donor already here (same envelope, e-mail, donor ID or name) is "
                                 "skipped."),
                  QStringLiteral("• Nothing is stored before the review, and an import can be undone as "
                                 "a whole.")};
    for (const QString &line : lines) {
        auto *label = new QLabel(line, help);
        label->setWordWrap(true);
        help->contentLayout()->addWidget(label);
    }
    layout->addWidget(help);
    layout->addStretch(1);
    return scrolled(body, this);
}

QWidget *ImportWizard::buildMapStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 8, 28, 8);
    layout->setSpacing(16);

    BaseCard *columns =
        section(QStringLiteral("Columns"),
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
    const QList<ImportField> &fields = fieldsFor(m_kind);
    for (int i = 0; i < fields.size(); ++i) {
        const ImportField field = fields.at(i);
        auto *box = new AppDropdown(columns);
        box->setObjectName(QStringLiteral("importColumn_%1").arg(int(field)));
        connect(box, &AppDropdown::changed, this,
                [this, field](const QVariant &value) { setColumn(field, value.toInt()); });
        m_columnBoxes.insert(field, box);
        grid->addWidget(new LabeledField(fieldLabel(field), box, columns), i / 4, i % 4);
    }
    columns->contentLayout()->addLayout(grid);
    layout->addWidget(columns);

    BaseCard *values =
        section(QStringLiteral("Values"),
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
    m_decimalMark->setItems({int(DecimalMark::Point), int(DecimalMark::Comma)}, [](const QVariant &v) {
        return DecimalMark(v.toInt()) == DecimalMark::Comma ? QStringLiteral("Decimal comma (1.234,56)")
                                                            : QStringLiteral("Decimal point (1,234.56)");
    });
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
    if (m_kind == ImportKind::Gifts) {
        m_defaultFund = new AppDropdown(values);
        m_defaultFund->setObjectName(QStringLiteral("importDefaultFund"));
        connect(m_defaultFund, &AppDropdown::changed, this, [this](const QVariant &value) {
            m_mapping.defaultFund = value.toString();
            renderPreview();
        });
        m_defaultCategory = new AppDropdown(values);
        m_defaultCategory->setObjectName(QStringLiteral("importDefaultCategory"));
        connect(m_defaultCategory, &AppDropdown::changed, this, [this](const QVariant &value) {
            m_mapping.defaultCategoryId =
                value.toLongLong() > 0 ? std::optional<qint64>(value.toLongLong()) : std::optional<qint64>();
            renderPreview();
        });
        m_defaultMethod = new AppDropdown(values);
        m_defaultMethod->setObjectName(QStringLiteral("importDefaultMethod"));
        m_defaultMethod->setStringItems({QStringLiteral("Cash"), QStringLiteral("Check"),
                                         QStringLiteral("Card"), QStringLiteral("Online")});
        connect(m_defaultMethod, &AppDropdown::changed, this, [this](const QVariant &value) {
            m_mapping.defaultMethod = value.toString();
            renderPreview();
        });
        valueGrid->addWidget(new LabeledField(QStringLiteral("Fund When None"), m_defaultFund, values), 0, 2);
        valueGrid->addWidget(
            new LabeledField(QStringLiteral("Category When None"), m_defaultCategory, values), 0, 3);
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
    stepLayout->addWidget(scrolled(body, step), 1);
    auto *previewHolder = new QWidget(step);
    previewHolder->setObjectName(QStringLiteral("importPreviewHolder"));
    previewHolder->setStyleSheet(
        QStringLiteral("#importPreviewHolder { background: %1; }").arg(colors::pageBackground.name()));
    auto *previewLayout = new QVBoxLayout(previewHolder);
    previewLayout->setContentsMargins(28, 8, 28, 0);
    BaseCard *preview =
        section(QStringLiteral("Preview"), QStringLiteral("The first rows as they would be stored."),
                QStringLiteral("importPreviewSection"), previewHolder);
    m_previewModel = new ImportRowsTableModel(m_kind, this);
    m_previewTable = new QTableView(preview);
    m_previewTable->setObjectName(QStringLiteral("importPreviewTable"));
    m_previewTable->setAccessibleName(QStringLiteral("Preview of the first rows"));
    applyTableLook(m_previewTable);
    // The list look and pills without row buttons.
    auto *previewLook = new RowActionsDelegate({}, -1, -1, body);
    previewLook->attach(m_previewTable);
    m_previewTable->setFixedHeight(52 * 3 + 40);
    QList<TableColumn> previewColumns = ImportRowsTableModel::columnTable(m_kind);
    if (m_kind == ImportKind::Gifts) // no row buttons before the review
        previewColumns.last() = {QString(), 0, 1};
    setupTable(m_previewTable, m_previewModel, previewColumns);
    if (m_kind == ImportKind::Gifts)
        m_previewTable->setColumnHidden(ImportRowsTableModel::ActionsColumn, true);
    preview->contentLayout()->addWidget(m_previewTable);
    previewLayout->addWidget(preview);
    stepLayout->addWidget(previewHolder);
    return step;
}

QWidget *ImportWizard::buildReviewStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 4, 28, 8);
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
    m_reviewCards = new StatCardRow(cards, body);
    layout->addWidget(m_reviewCards);

    m_valueCard =
        section(QStringLiteral("Texts Not Found Here"),
                QStringLiteral("Each fund, category and method of the file that is not one of ours, "
                               "mapped once for all its rows."),
                QStringLiteral("importValueMappings"), body);
    m_valueCard->setPadding(18);
    // Many texts scroll inside the card; the rows below keep the room.
    auto *valueScroll = new QScrollArea(m_valueCard);
    m_valueScroll = valueScroll;
    valueScroll->setObjectName(QStringLiteral("importValueScroll"));
    valueScroll->setWidgetResizable(true);
    valueScroll->setFrameShape(QFrame::NoFrame);
    valueScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *valueBody = new QWidget(valueScroll);
    valueBody->setObjectName(QStringLiteral("importValueBody"));
    valueBody->setStyleSheet(
        QStringLiteral("#importValueBody { background: %1; }").arg(colors::surface.name()));
    m_valueRows = new QGridLayout(valueBody);
    m_valueRows->setContentsMargins(0, 0, 8, 0);
    m_valueRows->setHorizontalSpacing(18);
    m_valueRows->setVerticalSpacing(8);
    m_valueRows->setColumnStretch(0, 1);
    m_valueRows->setColumnStretch(2, 1);
    valueScroll->setWidget(valueBody);
    m_valueCard->contentLayout()->addWidget(valueScroll);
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
    table->setModel(m_reviewModel);
    m_reviewDelegate->attach(table);
    sizeColumnsByWeight(table, ImportRowsTableModel::columnTable(m_kind));
    table->setMinimumHeight(180);
    connect(m_reviewDelegate, &RowActionsDelegate::actionTriggered, this, &ImportWizard::onReviewAction);
    layout->addWidget(m_reviewList, 1);
    setTabOrder(m_filter, m_search);
    setTabOrder(m_search, table);
    body->setObjectName(QStringLiteral("importWizardBody"));
    return body;
}

QWidget *ImportWizard::buildDoneStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 40, 28, 8);
    layout->setSpacing(12);
    layout->addStretch(1);
    auto *icon = new QLabel(body);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(QStringLiteral("task_alt"), colors::success, 56));
    layout->addWidget(icon);
    m_doneTitle = new QLabel(body);
    m_doneTitle->setObjectName(QStringLiteral("importDoneTitle"));
    m_doneTitle->setAlignment(Qt::AlignCenter);
    m_doneTitle->setFont(AppTheme::font(20, QFont::Bold));
    layout->addWidget(m_doneTitle);
    m_doneText = new QLabel(body);
    m_doneText->setObjectName(QStringLiteral("importDoneText"));
    m_doneText->setAlignment(Qt::AlignCenter);
    m_doneText->setWordWrap(true);
    m_doneText->setProperty("role", QStringLiteral("subtitle"));
    layout->addWidget(m_doneText);
    auto *hint =
        new QLabel(QStringLiteral("The import is listed on the Import page, where it can be undone while "
                                  "none of its gifts is in a bank deposit."),
                   body);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setProperty("role", QStringLiteral("caption"));
    layout->addWidget(hint);
    layout->addStretch(2);
    return scrolled(body, this);
}

void ImportWizard::setColumn(ImportField field, int column)
{
    if (column >= 0) {
        // One column holds one field.
        for (auto it = m_mapping.columns.begin(); it != m_mapping.columns.end();) {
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
        const DateOrder order = m_mapping.dateOrder;
        const DecimalMark mark = m_mapping.decimalMark;
        sniffValueFormats(m_mapping, *m_table);
        if (field == ImportField::Amount)
            m_mapping.dateOrder = order;
        else
            m_mapping.decimalMark = mark;
        if (field == ImportField::Date)
            m_dateOrderChosen = !m_mapping.dateOrderAmbiguous;
    }
    renderMapping();
}

void ImportWizard::renderMapping()
{
    if (!m_table)
        return;
    QVariantList columnItems{-1};
    for (int c = 0; c < m_table->header.size(); ++c)
        columnItems << c;
    const QStringList header = m_table->header;
    const auto columnLabel = [header](const QVariant &value) {
        const int c = value.toInt();
        if (c < 0 || c >= header.size())
            return QStringLiteral("Not in the file");
        const QString name = header.at(c).isEmpty() ? QStringLiteral("Column %1").arg(c + 1) : header.at(c);
        return name;
    };
    for (auto it = m_columnBoxes.begin(); it != m_columnBoxes.end(); ++it) {
        const QSignalBlocker block(it.value());
        it.value()->setItems(columnItems, columnLabel);
        it.value()->setValue(m_mapping.column(it.key()));
    }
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
        QVariantList funds{QString()};
        for (const Fund &fund : m_reference->funds) {
            if (fund.active)
                funds << fund.name;
        }
        const QSignalBlocker fundBlock(m_defaultFund);
        m_defaultFund->setItems(funds, [](const QVariant &v) {
            return v.toString().isEmpty() ? QStringLiteral("First active fund") : v.toString();
        });
        m_defaultFund->setValue(m_mapping.defaultFund);
        QVariantList categories{qlonglong(0)};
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
    updateButtons();
}

void ImportWizard::renderPreview()
{
    if (!m_table || !m_reference)
        return;
    m_previewModel->setRows(reviewDisplays(std::make_shared<const ImportReview>(
        buildImportReview(*m_table, m_mapping, *m_reference, {}, kPreviewRows))));
    updateButtons();
}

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
    m_reviewCards->setNote(ErrorsCard,
                           review.needsDonor > 0
                               ? QStringLiteral("%1 more need a donor picked").arg(review.needsDonor)
                               : QString());
    renderValueMappings();
    applyReviewFilter();
}

void ImportWizard::renderValueMappings()
{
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
        m_valueRows->addWidget(label, i / 2, (i % 2) * 2);
        auto *box = new AppDropdown(row);
        box->setObjectName(QStringLiteral("importValue_%1_%2").arg(int(value.field)).arg(i));
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        QVariantList items;
        QString createLabel;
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
        const QString own = value.fileText;
        if (!items.contains(own))
            items.prepend(own);
        box->setItems(items, [own, createLabel, items](const QVariant &v) {
            return v.toString() == own && items.first().toString() == own ? createLabel.arg(own)
                                                                          : v.toString();
        });
        box->setValue(value.target);
        box->setMinimumWidth(240);
        const ImportField field = value.field;
        const QString key = value.key;
        connect(box, &AppDropdown::changed, this,
                [this, field, key](const QVariant &target) { mapValue(field, key, target.toString()); });
        m_valueRows->addWidget(box, i / 2, (i % 2) * 2 + 1);
    }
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

void ImportWizard::applyReviewFilter()
{
    if (!m_displays)
        return;
    const auto shown =
        filterReviewRows(*m_displays, ReviewFilter(m_filter->shownValue().toInt()), m_search->text());
    m_reviewModel->setRows(m_displays, shown);
    m_reviewList->setRecordsText(QStringLiteral("%1 of %2 rows").arg(shown->size()).arg(m_displays->size()));
    m_reviewList->showRows(shown->isEmpty());
}

} // namespace qf
