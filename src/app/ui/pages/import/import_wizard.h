#pragma once

#include "ui/pages/import/import_review.h"
#include "ui/pages/import/import_rows_table_model.h"

#include <QDialog>
#include <QHash>

#include <atomic>

#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace qf {

class AppDropdown;
class BaseCard;
class ImportRowsDelegate;
class ListCard;
class StatCardRow;

// "Import Gifts" / "Import Donors": choose a file, map its columns, review
// every row, import. Reading, matching, reviewing and storing run off the UI
// thread behind the progress bar; nothing is stored before "Import".
class ImportWizard final : public QDialog
{
    Q_OBJECT
public:
    enum class Step { ChooseFile, MapColumns, Review, Done };

    ImportWizard(ImportKind kind, QWidget *parent = nullptr);
    ~ImportWizard() override;

    Step step() const { return m_step; }
    bool isBusy() const { return m_busy; }
    const ImportMapping &mapping() const { return m_mapping; }
    // The review on screen (null before the review step).
    std::shared_ptr<const ImportReview> review() const { return m_review; }
    const ReviewChoices &choices() const { return m_choices; }
    bool layoutRemembered() const { return m_layoutRemembered; }

    // What the buttons do (tests drive these too).
    void goNext();
    void goBack();
    // The review's row actions.
    void pickDonor(int reviewRow, RowId donorId);
    void toggleKeep(int reviewRow);
    // A file text of the review mapped to one of ours ("" creates it).
    void mapValue(ImportField field, const QString &key, const QString &target);
    void setColumn(ImportField field, int column);

    // Esc and Cancel close the wizard, except while an import is being stored.
    void reject() override;

Q_SIGNALS:
    // After a commit: the outcome for the page's message bar.
    void imported(const QString &message);

private:
    void buildFrame();
    QWidget *buildChooseStep();
    QWidget *buildMapStep();
    QWidget *buildReviewStep();
    QWidget *buildDoneStep();
    void showStep(Step step);
    void setBusy(bool busy, const QString &status, int done = 0, int total = 0);
    void showProblem(const QString &message);

    void readFile();
    struct FileReading {
        std::shared_ptr<const CsvTable> table;
        ImportReference reference;
        std::optional<QString> remembered;
    };
    struct ReviewResult {
        std::shared_ptr<const ImportReference> reference;
        std::shared_ptr<const ImportReview> review;
        std::shared_ptr<const QList<ReviewRowDisplay>> displays;
    };
    void fileRead(FileReading reading);
    void renderMapping();
    void renderPreview();
    void startReview();
    void rebuildReview(bool readStoredGifts = false);
    void renderReview();
    void renderValueMappings();
    void applyReviewFilter();
    void onReviewAction(int row, int action);
    void commit();
    bool canGoNext(QString *why) const;
    void updateButtons();

    ImportKind m_kind;
    Step m_step = Step::ChooseFile;
    bool m_busy = false;
    bool m_committing = false;
    int m_generation = 0; // a newer review makes an older one stale
    // The generation the background review may finish; -1 once the wizard has gone.
    std::shared_ptr<std::atomic_int> m_alive = std::make_shared<std::atomic_int>(0);
    std::shared_ptr<const CsvTable> m_table;
    std::shared_ptr<const ImportReference> m_reference;
    ImportMapping m_mapping;
    bool m_dateOrderChosen = true;
    bool m_layoutRemembered = false;
    ReviewChoices m_choices;
    std::shared_ptr<const ImportReview> m_review;
    std::shared_ptr<const QList<ReviewRowDisplay>> m_displays;

    QLabel *m_stepLabels[4] = {};
    QStackedWidget *m_steps = nullptr;
    QLabel *m_problem = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_cancel = nullptr;

    // Choose a file
    QLineEdit *m_path = nullptr;
    AppDropdown *m_delimiter = nullptr;
    QLabel *m_fileFacts = nullptr;

    // Map columns
    QLabel *m_mapFacts = nullptr;
    QHash<ImportField, AppDropdown *> m_columnBoxes;
    AppDropdown *m_dateOrder = nullptr;
    QLabel *m_dateOrderNote = nullptr;
    AppDropdown *m_decimalMark = nullptr;
    QLabel *m_decimalNote = nullptr;
    AppDropdown *m_defaultFund = nullptr;
    AppDropdown *m_defaultCategory = nullptr;
    AppDropdown *m_defaultMethod = nullptr;
    QCheckBox *m_createDonors = nullptr;
    ImportRowsTableModel *m_previewModel = nullptr;
    QTableView *m_previewTable = nullptr;

    // Review
    QLabel *m_reviewTitle = nullptr;
    StatCardRow *m_reviewCards = nullptr;
    BaseCard *m_valueCard = nullptr;
    QScrollArea *m_valueScroll = nullptr;
    QGridLayout *m_valueRows = nullptr;
    AppDropdown *m_filter = nullptr;
    QLineEdit *m_search = nullptr;
    ListCard *m_reviewList = nullptr;
    ImportRowsTableModel *m_reviewModel = nullptr;
    ImportRowsDelegate *m_reviewDelegate = nullptr;

    // Done
    QLabel *m_doneTitle = nullptr;
    QLabel *m_doneText = nullptr;
};

} // namespace qf
