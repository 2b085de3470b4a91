/*
 * Shows the stored imports as cards and a table and lets the user add or undo one. A watch on the
 * import batches delivers their list, which is turned into m_view, and render() copies m_view into
 * the cards and the table model. The header buttons open the wizard; a row's action goes through
 * onRowAction() and requestUndo(), and undo() runs once the question is accepted. Neither
 * importing nor undoing changes the table from here: it follows the next delivery of the watch.
 */
#include "ui/pages/import/import_page.h"

#include "data/activity/activity_log_service.h"
#include "data/stores/import_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/import/import_wizard.h"
#include "ui/theme/app_colors.h"

#include <QPushButton>
#include <QTableView>

namespace qf {

ImportPage::ImportPage(QWidget *parent)
    : PageScaffold(
          QStringLiteral("importPage"), QStringLiteral("Import"),
          QStringLiteral("Bring in gifts and donors from online giving, bank exports and your previous "
                         "program; undo an import as a whole."),
          parent)
    , m_tableModel(new ImportHistoryTableModel(this))
    , m_delegate(new ImportHistoryDelegate(this))
    , m_list(
          new ListCard({QStringLiteral("import"), QStringLiteral("Import History"),
                        QStringLiteral("upload_file"), QStringLiteral("No imports yet"),
                        QStringLiteral("Import the gifts of an online giving export, a bank export or your "
                                       "previous program to see them here.")},
                       this))
{
    QPushButton *gifts = addHeaderButton(QStringLiteral("upload_file"), QStringLiteral("Import Gifts"),
                                         QStringLiteral("importGiftsButton"));
    connect(gifts, &QPushButton::clicked, this, [this] { openWizard(ImportKind::Gifts); });
    QPushButton *donors = addHeaderButton(QStringLiteral("group_add"), QStringLiteral("Import Donors"),
                                          QStringLiteral("importDonorsButton"));
    connect(donors, &QPushButton::clicked, this, [this] { openWizard(ImportKind::Donors); });
    addCardRow({
        {ImportsCard, QStringLiteral("importsCard"), QStringLiteral("Imports"), QStringLiteral("upload_file"),
         colors::accent},
        {GiftsCard, QStringLiteral("importedGiftsCard"), QStringLiteral("Gifts Imported"),
         QStringLiteral("volunteer_activism"), colors::success},
        {DonorsCard, QStringLiteral("importedDonorsCard"), QStringLiteral("Donors Created"),
         QStringLiteral("person_add"), QColor(0x25, 0x63, 0xEB)},
        {LastImportCard, QStringLiteral("lastImportCard"), QStringLiteral("Last Import"),
         QStringLiteral("event"), colors::warning},
    });

    // The model goes in first: a table view has no columns to size before it has one, and
    // setModel() also replaces the selection model.
    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, ImportHistoryTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &ImportPage::onRowAction);
    addContent(m_list, 1);
    // Each call puts its second widget right after its first, so the pairs must be chained in this
    // order: gifts, donors, table.
    setTabOrder(gifts, donors);
    setTabOrder(donors, table);

    auto *batches = ImportStore().watchImportBatches(this);
    batches->onDelivered([this](const QList<ImportBatch> &rows) {
        // A delivery after a failure clears the flag before render() reads it, so the figures and
        // rows come back by themselves.
        m_loadFailed = false;
        m_view = buildImportHistory(rows);
        render();
    });
    batches->onFailed([this](const QString &message) {
        // m_view keeps the rows of the last delivery, but render() shows none of them while the
        // flag is set. It also returns before showRows(), so the error text set here is not
        // replaced.
        m_loadFailed = true;
        m_list->showError(QStringLiteral("Could not load imports: ") + message);
        render();
    });
    showLoadingUntilDelivered({batches}, {m_list});
    // Does not wait for a delivery, so render() must work on a default-made m_view too, whose row
    // list it dereferences.
    render();
}

void ImportPage::render()
{
    // After a failure a dash stands in for the figures, so old or empty numbers are not taken for
    // current ones.
    const auto figure = [this](const QString &value) { return m_loadFailed ? QStringLiteral("—") : value; };
    cardRow()->setValue(ImportsCard, figure(m_view.importsFigure));
    cardRow()->setValue(GiftsCard, figure(m_view.giftsFigure));
    cardRow()->setValue(DonorsCard, figure(m_view.donorsFigure));
    cardRow()->setValue(LastImportCard, figure(m_view.lastImportFigure));
    if (m_loadFailed) {
        // The model gets an empty list rather than a null pointer.
        m_tableModel->setRows(std::make_shared<const QList<ImportHistoryRow>>());
        return;
    }
    m_tableModel->setRows(m_view.rows);
    m_list->setRecordsText(m_view.recordsText);
    m_list->showRows(m_view.rows->isEmpty());
}

ImportWizard *ImportPage::openWizard(ImportKind kind)
{
    // The page is the wizard's parent, but the wizard deletes itself on closing, so callers must
    // not keep the returned pointer beyond that.
    auto *wizard = new ImportWizard(kind, this);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    connect(wizard, &ImportWizard::imported, this,
            [this](const QString &message) { PageMessageBar::showMessage(this, message); });
    m_wizard = wizard;
    // open() returns at once, so the result of the import arrives later through the signal
    // connected above.
    wizard->open();
    return wizard;
}

ImportWizard *ImportPage::openedWizard() const
{
    // Null before the first wizard and again once the last opened one is deleted, because a
    // QPointer clears itself.
    return m_wizard;
}

void ImportPage::onRowAction(int row, int action)
{
    // The row may be gone from the model by now, and an import already undone is not offered to
    // the store again.
    const ImportHistoryRow *shown = m_tableModel->rowAt(row);
    if (!shown || action != int(ImportHistoryAction::Undo) || shown->undone)
        return;
    requestUndo(shown->batch);
}

void ImportPage::requestUndo(const ImportBatch &batch)
{
    // The file name is filled in last, so a percent sign in it cannot be taken for the place of a
    // later value. A gifts import of 120 gifts and 8 donors names both counts, a donors import
    // only its donors.
    const QString text =
        batch.kind == QLatin1String("Donors")
            ? QStringLiteral("This removes the %1 donors that %2 brought in.")
                  .arg(batch.donorCount)
                  .arg(batch.fileName)
            : QStringLiteral("This removes the %1 gifts and the %2 new donors that %3 brought in.")
                  .arg(batch.giftCount)
                  .arg(batch.donorCount)
                  .arg(batch.fileName);
    auto *question = new QuestionDialog(QStringLiteral("Undo this import?"), text,
                                        QStringLiteral("Undo Import"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("undoImportDialog"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The batch is captured by value: the dialog stays open after this method returns, and a
    // delivery may replace the model's row that the reference came from.
    connect(question, &QDialog::accepted, this, [this, batch] { undo(batch); });
    question->open();
}

void ImportPage::undo(const ImportBatch &batch)
{
    // Asks nothing, so it must be called only once the user has agreed. The log text is made up
    // front and handed to the store together with the batch's id.
    const QString details = QStringLiteral("Undid the import of %1: %2 gifts and %3 donors removed")
                                .arg(batch.fileName)
                                .arg(batch.giftCount)
                                .arg(batch.donorCount);
    // The success message works from its own copy of the name and does not need the batch to be
    // alive when it is made.
    const QString fileName = batch.fileName;
    ActionStep::write(
        this,
        ImportStore().undoImport(batch.id, ActivityLogService::entry(QStringLiteral("Undo Import"), details,
                                                                     QStringLiteral("Import"))),
        ActionOutcome<void>{QStringLiteral("Could not undo the import"),
                            [fileName](const std::monostate &) {
                                return QStringLiteral("The import of %1 was undone.").arg(fileName);
                            },
                            {},
                            {},
                            {},
                            {}});
}

} // namespace qf
