// The import wizard's frame (header, steps, footer), its first and last
// steps, and the pieces every step's look shares; the mapping and review
// steps are in their own files, the work behind them in import_wizard.cpp.

#include "ui/pages/import/import_wizard.h"

#include "ui/kit/accessible_alert.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/base_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/pages/import/import_wizard_parts.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace qf {
namespace {

// One sheet for the whole dialog, found by object name and by the properties "stepLabel",
// "passed", "current" and "note". Renaming one of them in the code drops its look without any
// error. The rule for "current" stands after "passed" and weighs the same, so it wins for a label
// that has both. The colours fill %1 to %7 in the order of the arguments.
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

} // namespace

// Returns the card with its heading in place; callers add their own content below through
// contentLayout(). The parent owns the card but does not lay it out, so the caller still has to
// add it to a layout.
BaseCard *importSection(const QString &title, const QString &hint, const QString &objectName, QWidget *parent)
{
    auto *card = new BaseCard(nullptr, 22, parent);
    card->setObjectName(objectName);
    auto *heading = new QLabel(title, card);
    heading->setProperty("role", QStringLiteral("section"));
    card->contentLayout()->addWidget(heading);
    // An empty hint makes no label at all, so a card such as "What Is Read" has no blank line
    // under its title.
    if (!hint.isEmpty()) {
        auto *hintLabel = new QLabel(hint, card);
        hintLabel->setProperty("role", QStringLiteral("caption"));
        hintLabel->setWordWrap(true);
        card->contentLayout()->addWidget(hintLabel);
    }
    card->contentLayout()->addSpacing(10);
    return card;
}

// Takes over `body`: the scroll area owns it from here on, and any object name it had is replaced.
// The body needs its layout before the call, since the area sizes it from that.
QScrollArea *importScrolled(QWidget *body, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // The body follows the width of the area, so long labels wrap instead of running off to the
    // side, where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This name is what the background rule in wizardStyle() looks for; without it the page would
    // not get the page colour.
    body->setObjectName(QStringLiteral("importWizardBody"));
    scroll->setWidget(body);
    return scroll;
}

// Puts the dialog together from top to bottom: header, the four pages, footer. The pages are built
// before the footer's buttons exist, so a page builder should not set off a handler that ends in
// updateButtons(), such as the one on the file path.
void ImportWizard::buildFrame()
{
    const QString title =
        m_kind == ImportKind::Gifts ? QStringLiteral("Import Gifts") : QStringLiteral("Import Donors");
    setObjectName(QStringLiteral("importWizard"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setStyleSheet(wizardStyle());
    // Starts from the wanted size, stays 48 pixels under the parent window each way, but never
    // goes below 900 by 600. A parent of 1366 by 768 gives 1280 by 720. One of 800 by 600 would
    // give 752 by 552 and is raised to 900 by 600, larger than the parent itself. Without a parent
    // the full size is used.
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
    // The labels are kept by index from 0, while their object names count from 1 like the numbers
    // in the text. "passed" and "current" are not set yet, so all four start in the muted colour.
    for (int i = 0; i < 4; ++i) {
        m_stepLabels[i] = new QLabel(stepNames.at(i), header);
        m_stepLabels[i]->setObjectName(QStringLiteral("importStep%1").arg(i + 1));
        m_stepLabels[i]->setProperty("stepLabel", true);
        headerRow->addWidget(m_stepLabels[i], 0, Qt::AlignVCenter);
    }
    layout->addWidget(header);

    m_steps = new QStackedWidget(this);
    m_steps->setObjectName(QStringLiteral("importSteps"));
    // The order of these calls is the page index: 0 choose, 1 map, 2 review, 3 done. It has to
    // match the step labels above. The stack becomes the owner of the pages.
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
    // Lets the user mark and copy the message, for example to pass it on.
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    markAsAlert(m_problem);
    // Hidden widgets take no room in a layout, so the footer stays low until there is a problem to
    // show.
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
    // The status label takes the spare width while it is visible; this stretch keeps the buttons
    // at the right edge while it is hidden.
    row->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    m_cancel->setObjectName(QStringLiteral("importCancel"));
    // Buttons in a QDialog become the default when they get the focus. Turning that off here and
    // for Back and Browse keeps Enter from being claimed by them, so Next stays the default.
    m_cancel->setAutoDefault(false);
    // Escape ends in reject() as well, so closing by key and by button take the same path.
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

// Builds the page where the file and its separator are chosen. Nothing is read here: the path and
// the separator only wait in their widgets until the wizard moves on.
QWidget *ImportWizard::buildChooseStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 8, 28, 8);
    layout->setSpacing(16);
    BaseCard *card =
        importSection(QStringLiteral("File"),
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
    // The buttons depend on what the path holds, so they are updated for typed text and for a path
    // set by Browse alike.
    connect(m_path, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(m_path, &QLineEdit::returnPressed, this, &ImportWizard::goNext);
    auto *pathField = new LabeledField(QStringLiteral("File"), m_path, card);
    row->addWidget(pathField, 1);
    auto *browse = new QPushButton(Icons::icon(QStringLiteral("folder_open"), colors::textSecondary, 18),
                                   QStringLiteral("Browse…"), card);
    browse->setObjectName(QStringLiteral("importBrowse"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        // Opens where the current path points, so a second try starts in the same folder; with no
        // path yet it starts in the downloads folder.
        const QString start = m_path->text().isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                  : QFileInfo(m_path->text()).absolutePath();
        const QString chosen =
            QFileDialog::getOpenFileName(this, QStringLiteral("Choose a File to Import"), start,
                                         QStringLiteral("CSV files (*.csv *.txt *.tsv);;All files (*)"));
        // A cancelled dialog returns an empty string, and the path already typed is then kept.
        // Otherwise setText() also updates the buttons through the handler above.
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });
    row->addWidget(browse, 0, Qt::AlignBottom);
    card->contentLayout()->addLayout(row);

    m_delimiter = new AppDropdown(card);
    m_delimiter->setObjectName(QStringLiteral("importDelimiter"));
    // The items are character codes, with 0 standing for finding the separator out. The label
    // function turns the others back into a character for delimiterName(), so a new separator
    // needs only its code added here.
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
    // Empty at first. The mapping step copies this label's text into its own line, so what is
    // written here shows up in both places.
    m_fileFacts = new QLabel(card);
    m_fileFacts->setObjectName(QStringLiteral("importFileFacts"));
    m_fileFacts->setProperty("role", QStringLiteral("caption"));
    card->contentLayout()->addWidget(m_fileFacts);
    layout->addWidget(card);

    BaseCard *help =
        importSection(QStringLiteral("What Is Read"), QString(), QStringLiteral("importHelpSection"), body);
    // These lines tell the user rules that other places repeat: the date orders are offered in
    // buildMapStep(), and the limit of two decimals stands in the note set by renderMapping(). A
    // change to one of the rules has to reach all of these texts.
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
    // Each line gets its own label, so a long one wraps by itself and the next still begins on a
    // new line.
    for (const QString &line : lines) {
        auto *label = new QLabel(line, help);
        label->setWordWrap(true);
        help->contentLayout()->addWidget(label);
    }
    layout->addWidget(help);
    // Takes up the spare height, so the cards keep to the top instead of being spread over the
    // page.
    layout->addStretch(1);
    // The parent given here is only the first one; adding the page to m_steps moves it under the
    // stack.
    return importScrolled(body, this);
}

// Builds the closing page. The title and the text below it start empty and depend on how the
// import went, whereas the hint about undoing is the same each time.
QWidget *ImportWizard::buildDoneStep()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 40, 28, 8);
    layout->setSpacing(12);
    // One part of the spare height goes above the block and two parts below, so it sits a little
    // above the middle: 300 spare pixels are split into 100 and 200.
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
    return importScrolled(body, this);
}

} // namespace qf
