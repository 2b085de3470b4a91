#include "ui/pages/deposits/deposit_details_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/platform/platform_services.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/deposit_details_store.h"
#include "data/stores/deposit_store.h"
#include "documents/deposits/deposit_export_service.h"
#include "documents/deposits/deposit_pdf_service.h"
#include "documents/engine/document_notes.h"
#include "documents/quickbooks/quickbooks_iif_export_service.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/table_columns.h"
#include "ui/kit/table_look.h"
#include "ui/pages/deposits/deposit_details_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

constexpr int kWidth = 1040;
constexpr int kRowHeight = 52;
constexpr int kHeaderHeight = 40;
constexpr int kVisibleRows = 8; // longer lists scroll inside their table
const QString kModule = QStringLiteral("Bank Deposits");
enum Slot { LoadingSlot, ContentSlot };

QString boxStyle()
{
    return QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
        .arg(QStringLiteral("%1"), colors::pageBackground.name(), colors::border.name());
}

} // namespace

DepositDetailsDialog::DepositDetailsDialog(RowId depositId, QWidget *parent)
    : QDialog(parent)
    , m_depositId(depositId)
{
    build();
    load();
}

QString DepositDetailsDialog::message() const
{
    return m_message->text();
}

void DepositDetailsDialog::build()
{
    setObjectName(QStringLiteral("depositDetailsDialog"));
    setWindowTitle(QStringLiteral("Deposit Details"));
    setAccessibleName(QStringLiteral("Deposit Details"));
    setModal(true);
    setFixedWidth(kWidth);
    resize(kWidth, 820);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(14);

    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(QStringLiteral("Deposit Details"), this);
    title->setObjectName(QStringLiteral("depositDetailsTitle"));
    title->setFont(AppTheme::font(22, QFont::Bold));
    auto *subtitle = new QLabel(QStringLiteral("Review, print, share or export this bank deposit."), this);
    subtitle->setObjectName(QStringLiteral("depositDetailsSubtitle"));
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    header->addLayout(texts, 1);
    auto *close =
        new QPushButton(Icons::icon(QStringLiteral("close"), colors::textSecondary, 20), QString(), this);
    close->setObjectName(QStringLiteral("depositDetailsClose"));
    close->setProperty("variant", QStringLiteral("ghost"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::TabFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_stack = new QStackedWidget(this);
    m_loadState = new QLabel(QStringLiteral("Loading deposit…"), m_stack);
    m_loadState->setObjectName(QStringLiteral("depositDetailsLoadState"));
    m_loadState->setAlignment(Qt::AlignCenter);
    m_loadState->setWordWrap(true);
    m_loadState->setProperty("role", QStringLiteral("subtitle"));
    m_stack->insertWidget(LoadingSlot, m_loadState);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("depositDetailsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the content scrolls: the area itself takes no Tab stop, and
    // follows the focus as Tab walks the buttons and tables.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setObjectName(QStringLiteral("depositDetailsViewport"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea#depositDetailsScroll, QWidget#depositDetailsViewport, "
                                         "QWidget#depositDetailsContent { background: transparent; }"));
    scroll->setWidget(buildContent());
    m_stack->insertWidget(ContentSlot, scroll);
    m_stack->setCurrentIndex(LoadingSlot);
    layout->addWidget(m_stack, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("depositDetailsCloseButton"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
}

QWidget *DepositDetailsDialog::detailBox(const QString &label, const char *valueName, QLabel **value)
{
    auto *box = new QFrame;
    box->setObjectName(QString::fromLatin1(valueName) + QStringLiteral("Box"));
    box->setStyleSheet(boxStyle().arg(box->objectName()));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    auto *caption = new QLabel(label, box);
    caption->setProperty("role", QStringLiteral("subtitle"));
    caption->setFont(AppTheme::font(12, QFont::DemiBold));
    *value = new QLabel(box);
    (*value)->setObjectName(QString::fromLatin1(valueName));
    (*value)->setFont(AppTheme::font(16, QFont::DemiBold));
    (*value)->setWordWrap(true);
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The box and its value are read as "Deposit Total: $85.50" (setBoxValue).
    (*value)->setProperty("caption", label);
    setBoxValue(*value, QString());
    caption->setBuddy(*value);
    column->addWidget(caption);
    column->addWidget(*value);
    column->addStretch(1); // boxes of one row share the tallest height; values stay under their labels
    return box;
}

void DepositDetailsDialog::setBoxValue(QLabel *value, const QString &text)
{
    const QString caption = value->property("caption").toString();
    const QString spoken = text.isEmpty() ? caption : QStringLiteral("%1: %2").arg(caption, text);
    value->setText(text);
    value->setAccessibleName(spoken);
    if (QWidget *box = value->parentWidget())
        box->setAccessibleName(spoken);
}

QWidget *DepositDetailsDialog::tableSection(const QString &title, const char *name,
                                            DepositDetailsTableModel *model, QTableView **table,
                                            QLabel **empty)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *heading = new QLabel(title, section);
    heading->setFont(AppTheme::font(17, QFont::Bold));
    column->addWidget(heading);

    auto *frame = new QFrame(section);
    frame->setObjectName(QString::fromLatin1(name) + QStringLiteral("Frame"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 12px; background: %3; }")
            .arg(frame->objectName(), colors::border.name(), colors::surface.name()));
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    *table = new QTableView(frame);
    (*table)->setObjectName(QString::fromLatin1(name));
    (*table)->setAccessibleName(title);
    applyTableLook(*table);
    (*table)->setModel(model);
    sizeColumnsByWeight(*table, model->columns());
    *empty = new QLabel(frame);
    (*empty)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Empty"));
    (*empty)->setAlignment(Qt::AlignCenter);
    (*empty)->setProperty("role", QStringLiteral("subtitle"));
    (*empty)->setMinimumHeight(72);
    inner->addWidget(*table);
    inner->addWidget(*empty);
    column->addWidget(frame);
    heading->setBuddy(*table);
    return section;
}

QWidget *DepositDetailsDialog::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("depositDetailsContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 16, 0);
    layout->setSpacing(16);

    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    boxes->addWidget(detailBox(QStringLiteral("Deposit Date"), "depositDateValue", &m_date), 1);
    boxes->addWidget(detailBox(QStringLiteral("Bank Account"), "bankAccountValue", &m_bankAccount), 1);
    QWidget *totalBox = detailBox(QStringLiteral("Deposit Total"), "depositTotalValue", &m_total);
    m_totalNote = new QLabel(totalBox);
    m_totalNote->setObjectName(QStringLiteral("storedTotalNote"));
    m_totalNote->setWordWrap(true);
    m_totalNote->setStyleSheet(QStringLiteral("color: %1;").arg(colors::warning.name()));
    m_totalNote->hide();
    auto *totalColumn = static_cast<QVBoxLayout *>(totalBox->layout());
    totalColumn->insertWidget(totalColumn->count() - 1, m_totalNote);
    boxes->addWidget(totalBox, 1);
    layout->addLayout(boxes);
    layout->addWidget(detailBox(QStringLiteral("Description"), "descriptionValue", &m_description));

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    for (const DepositDetailsAction action : DepositDetailsModel::actions()) {
        const DepositActionTexts texts = DepositDetailsModel::texts(action);
        auto *button = new BusyButton(texts.button, content);
        button->setObjectName(texts.objectName);
        button->setAccessibleName(texts.button);
        // Enter on a focused action runs it; elsewhere Enter closes the dialog.
        button->setAutoDefault(true);
        button->setEnabled(false);
        if (action == DepositDetailsAction::DepositsFolder)
            button->setProperty("variant", QStringLiteral("primary"));
        connect(button, &QPushButton::clicked, this, [this, action] { trigger(action); });
        m_buttons.insert(int(action), button);
        actions->addWidget(button);
    }
    layout->addLayout(actions);

    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("depositDetailsMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    markAsAlert(m_message);
    m_message->hide();
    layout->addWidget(m_message);

    m_donationModel =
        new DepositDetailsTableModel(DepositDetailsTableModel::donationColumns(), colors::success, this);
    m_expenseModel =
        new DepositDetailsTableModel(DepositDetailsTableModel::expenseColumns(), colors::error, this);
    layout->addWidget(tableSection(QStringLiteral("Included Donations"), "donationsTable", m_donationModel,
                                   &m_donationTable, &m_donationsEmpty));
    layout->addWidget(tableSection(QStringLiteral("Cash Expenses Applied"), "expensesTable", m_expenseModel,
                                   &m_expenseTable, &m_expensesEmpty));
    layout->addStretch(1);
    return content;
}

void DepositDetailsDialog::load()
{
    m_pendingLoads = 3;
    const auto step = [this] {
        if (--m_pendingLoads == 0)
            loaded();
    };
    const auto failure = [this, step](const QString &error) {
        if (!m_loadError)
            m_loadError = error;
        step();
    };
    DepositDetailsStore()
        .getBankDeposit(m_depositId)
        .then(uiContext(), guarded(this,
                                   [this, step](const std::optional<BankDeposit> &deposit) {
                                       m_deposit = deposit;
                                       step();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, failure));
    DepositStore()
        .getDonationsForDeposit(m_depositId)
        .then(uiContext(), guarded(this,
                                   [this, step](const QList<DonationWithDonor> &donations) {
                                       m_donations = donations;
                                       step();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, failure));
    DepositStore()
        .getCashExpensesForDeposit(m_depositId)
        .then(uiContext(), guarded(this,
                                   [this, step](const QList<ExpenseWithFund> &expenses) {
                                       m_expenses = expenses;
                                       step();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, failure));
}

void DepositDetailsDialog::loaded()
{
    if (m_loadError || !m_deposit) {
        m_deposit.reset();
        const QString error = m_loadError.value_or(QStringLiteral("This deposit no longer exists."));
        m_loadState->setText(QStringLiteral("Could not open deposit: %1").arg(error));
        Q_EMIT loadFailed(error);
        return;
    }
    render();
    m_stack->setCurrentIndex(ContentSlot);
    m_loaded = true;
    setBusy(false);
    Q_EMIT ready();
}

void DepositDetailsDialog::render()
{
    const DepositDetailsView view = DepositDetailsModel::view(*m_deposit, m_donations, m_expenses);
    setBoxValue(m_date, view.depositDate);
    setBoxValue(m_bankAccount, view.bankAccount);
    setBoxValue(m_total, view.depositTotal);
    m_totalNote->setText(view.totalNote);
    m_totalNote->setVisible(!view.totalNote.isEmpty());
    setBoxValue(m_description, view.description);

    const auto fill = [](DepositDetailsTableModel *model, QTableView *table, QLabel *empty,
                         const QList<DepositDetailsRow> &rows, const QString &emptyText) {
        model->setRows(std::make_shared<const QList<DepositDetailsRow>>(rows));
        const int shown = std::min<int>(int(rows.size()), kVisibleRows);
        table->setFixedHeight(kHeaderHeight + shown * kRowHeight + 2);
        table->setVisible(!rows.isEmpty());
        empty->setText(emptyText);
        empty->setVisible(rows.isEmpty());
    };
    fill(m_donationModel, m_donationTable, m_donationsEmpty, view.donations, view.donationsEmptyText);
    fill(m_expenseModel, m_expenseTable, m_expensesEmpty, view.expenses, view.expensesEmptyText);
}

void DepositDetailsDialog::trigger(DepositDetailsAction action)
{
    if (m_busy || !m_loaded)
        return;
    if (action != DepositDetailsAction::Iif || !m_deposit->exported) {
        run(action);
        return;
    }
    // Importing the same deposit twice records it twice in QuickBooks.
    auto *question =
        new QuestionDialog(QStringLiteral("Export again?"), DepositDetailsModel::alreadyExportedQuestion(),
                           QStringLiteral("Export Again"), QuestionDialog::Tone::Warning, this);
    question->setObjectName(QStringLiteral("exportAgainDialog"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, [this] { run(DepositDetailsAction::Iif); });
    question->open();
}

QFuture<QString> DepositDetailsDialog::start(DepositDetailsAction action, const std::shared_ptr<bool> &opened)
{
    const BankDeposit &deposit = *m_deposit;
    // The written files are opened here, not by the services' open calls,
    // so the message can say whether any program took the file.
    const auto open = [opened](QFuture<QString> written) {
        // No owner to guard: the file is written, so it is opened whoever asked.
        return written.then(uiContext(), [opened](const QString &path) {
            ShareService *share = PlatformServices::instance().share();
            *opened = share && share->openPath(path);
            return path;
        });
    };
    *opened = true;
    switch (action) {
    case DepositDetailsAction::Pdf:
        return open(DepositPdfService::generateDepositPdf(m_expenses, deposit, m_donations));
    case DepositDetailsAction::Excel:
        return open(DepositExportService::exportExcel(m_expenses, deposit, m_donations));
    case DepositDetailsAction::Csv:
        return open(DepositExportService::exportCsv(m_expenses, deposit, m_donations));
    case DepositDetailsAction::Iif:
        // Only the file: exportIif marks the deposit, then opens it.
        return QuickBooksIifExportService::exportDeposit(m_expenses, deposit, m_donations);
    case DepositDetailsAction::QuickBooksFolder:
        return QuickBooksIifExportService::openExportsFolder();
    case DepositDetailsAction::DepositsFolder:
        return DepositPdfService::openDepositsFolder();
    }
    return {};
}

void DepositDetailsDialog::run(DepositDetailsAction action)
{
    if (m_busy || !m_loaded)
        return;
    setBusy(true, action);
    showMessage({}, false);
    const DepositActionTexts texts = DepositDetailsModel::texts(action);
    const ActivityLogsCompanion entry = ActivityLogService::entry(
        texts.activityAction, DepositDetailsModel::activityDetails(action, *m_deposit), kModule);
    auto opened = std::make_shared<bool>(true);
    QFuture<QString> written = start(action, opened);
    if (action == DepositDetailsAction::Iif) {
        exportIif(std::move(written), entry);
        return;
    }
    auto undrawn = std::make_shared<QString>();
    ActionStep::effect(
        this, std::move(written), [entry](const QString &) { return entry; },
        ActionOutcome<QString>{texts.failurePrefix,
                               [action, opened, undrawn](const QString &path) {
                                   *undrawn = DocumentNotes::take(path);
                                   return *opened ? DepositDetailsModel::doneMessage(action, path)
                                                  : QStringLiteral("Saved %1; no program opened it.")
                                                        .arg(QFileInfo(path).fileName());
                               },
                               [this, undrawn](const QString &) {
                                   // After the outcome, so a failed entry still reads as "Saved …, but …".
                                   if (!undrawn->isEmpty())
                                       showMessage(m_message->text() + QLatin1Char(' ') + *undrawn +
                                                       QLatin1Char('.'),
                                                   m_messageIsError);
                                   setBusy(false);
                               },
                               [this](const QString &) { setBusy(false); },
                               [this](const QString &text, bool failure) { showMessage(text, failure); }});
}

void DepositDetailsDialog::exportIif(QFuture<QString> written, const ActivityLogsCompanion &entry)
{
    const RowId id = m_depositId;
    const QString failurePrefix = DepositDetailsModel::texts(DepositDetailsAction::Iif).failurePrefix;
    auto target = std::make_shared<ActionStep::Target>(
        this, [this](const QString &text, bool failure) { showMessage(text, failure); });
    QPointer<DepositDetailsDialog> self(this);
    QPointer<QWidget> beneath(parentWidget());
    // The file first; then the deposit's mark and its entry, one transaction,
    // made even when the dialog has gone meanwhile. Only a marked deposit's
    // file is opened: an unmarked one would be imported without the warning
    // before a second import.
    written
        .then(uiContext(),
              [self, beneath, id, entry](const QString &path) {
                  QWidget *starter = self ? static_cast<QWidget *>(self.data()) : beneath.data();
                  std::function<void(const QString &, bool)> show;
                  if (DepositDetailsDialog *dialog = self.data())
                      show = [dialog](const QString &text, bool failure) {
                          dialog->showMessage(text, failure);
                      };
                  const auto reread = [self](const QString &) {
                      if (self)
                          self->refreshDeposit();
                  };
                  ActionStep::write(
                      starter,
                      DepositStore().markBankDepositExported(id, entry).then(
                          uiContext(),
                          [path] {
                              if (ShareService *share = PlatformServices::instance().share())
                                  share->openPath(path);
                              return path;
                          }),
                      ActionOutcome<QString>{
                          QStringLiteral("Saved %1, but the deposit could not be marked exported or logged")
                              .arg(QFileInfo(path).fileName()),
                          [](const QString &file) {
                              return DepositDetailsModel::doneMessage(DepositDetailsAction::Iif, file);
                          },
                          reread, reread, show});
              })
        .onFailed(uiContext(), [target, self, failurePrefix](const std::exception &error) {
            if (isChainEnd(error))
                return;
            target->tell(ActionStep::failureText(failurePrefix, userMessage(error)), true);
            if (self)
                self->setBusy(false);
        });
}

void DepositDetailsDialog::refreshDeposit()
{
    // The export marked the deposit: a PDF made next must say "Exported: Yes".
    DepositDetailsStore()
        .getBankDeposit(m_depositId)
        .then(uiContext(), guarded(this,
                                   [this](const std::optional<BankDeposit> &deposit) {
                                       if (deposit)
                                           m_deposit = deposit;
                                       render();
                                       setBusy(false);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &error) {
                      showMessage(QStringLiteral("Could not reload the deposit: %1").arg(error), true);
                      setBusy(false);
                  }));
}

void DepositDetailsDialog::setBusy(bool busy, std::optional<DepositDetailsAction> action)
{
    m_busy = busy;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        BusyButton *button = it.value();
        const bool running = busy && action && int(*action) == it.key();
        button->setBusy(running, running ? QStringLiteral("Working…") : QString());
        button->setEnabled(!busy && m_loaded);
    }
}

void DepositDetailsDialog::showMessage(const QString &text, bool error)
{
    m_messageIsError = error;
    m_message->setText(text);
    m_message->setStyleSheet(
        QStringLiteral("color: %1;").arg(error ? colors::error.name() : colors::textSecondary.name()));
    // Named for what it says, so a screen reader reads the outcome itself.
    m_message->setAccessibleName(text);
    m_message->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        announceAlert(m_message);
}

} // namespace qf
