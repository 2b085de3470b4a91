#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/statements/statements_page_model.h"

#include <QPointer>

class QCheckBox;
class QPushButton;

namespace qf {

class FilterBar;
class ListCard;
class StatementBatchDialog;
class StatementsTableDelegate;
class StatementsTableModel;

// The year's giving statements: one row per donor who gave, each with its
// "detailed" switch, its PDF and the Statements folder, plus every listed
// donor's statement in one run. Documents are written off the UI thread;
// while one is made the actions are off, so a double click cannot write twice.
class StatementsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { DonorsCard, DonationsCard, TotalCard };
    enum Action { DetailedAction, OpenAction, FolderAction, ShareAction };
    enum Filter { FundFilter };

    explicit StatementsPage(int fiscalYear, QWidget *parent = nullptr);

    const StatementsPageModel &model() const { return m_model; }
    ListCard *list() const { return m_list; }
    bool isBusy() const { return m_busy; }
    // The open "Generate All Statements" dialog, if any.
    StatementBatchDialog *batchDialog() const;

    void toggleDetailed(int row);
    void openStatement(int row);
    void openFolder();
    void generateAll();
    // E-mails the row's statement through the desktop's mail program.
    void shareStatement(int row);
    // One statement per household; every statement also in one print file.
    void setHouseholds(bool households);
    void setCombinedFile(bool combined);
    QCheckBox *householdsBox() const { return m_householdsBox; }
    QCheckBox *combinedBox() const { return m_combinedBox; }

private:
    void buildToolbar();
    QWidget *buildMailingOptions(QWidget *parent);
    void render();
    void onRowAction(int row, int action);
    void setBusy(bool busy);

    int m_year;
    StatementsPageModel m_model;
    FilterBar *m_filters = nullptr;
    QPushButton *m_generateAll = nullptr;
    QCheckBox *m_householdsBox = nullptr;
    QCheckBox *m_combinedBox = nullptr;
    bool m_watchingDonors = false;
    ListCard *m_list = nullptr;
    StatementsTableModel *m_tableModel = nullptr;
    StatementsTableDelegate *m_delegate = nullptr;
    QPointer<StatementBatchDialog> m_batchDialog;
    bool m_busy = false;
    bool m_tableHadFocus = false;
};

} // namespace qf
