#pragma once

#include "ui/kit/stat_card_row.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace qf {

class FirstDeliveryGate;
class ListCard;
class LiveQueryBase;
class PageHeader;

// What every page of the finance shell stands on: the margins, the header
// with its title, subtitle and action buttons, an optional row of figure
// cards, then the page's own content. Outcomes go to the shell's message bar
// (PageMessageBar), not to the page.
//
//     class FundsPage final : public PageScaffold { … };
//     FundsPage::FundsPage(int fiscalYear, QWidget *parent)
//         : PageScaffold(QStringLiteral("fundsPage"), QStringLiteral("Funds"), subtitle, parent)
//     {
//         addHeaderButton(QStringLiteral("add"), QStringLiteral("Add Fund"),
//         QStringLiteral("addFundButton")); addCardRow(kCards); addContent(m_list, 1);
//     }
class PageScaffold : public QWidget
{
    Q_OBJECT
public:
    PageScaffold(const QString &objectName, const QString &title, const QString &subtitle,
                 QWidget *parent = nullptr);

    PageHeader *header() const { return m_header; }
    StatCardRow *cardRow() const { return m_cards; }
    // True until the queries given to showLoadingUntilDelivered() delivered.
    bool isLoading() const;

protected:
    // A right-aligned header button; the first one added is the page's main
    // action (accent coloured).
    QPushButton *addHeaderButton(const QString &icon, const QString &text, const QString &objectName);
    StatCardRow *addCardRow(const QList<StatCardSpec> &cards);
    // The page's content below the header; a scroll area in it (or it
    // itself) takes no Tab stop.
    void addContent(QWidget *widget, int stretch = 0);
    QVBoxLayout *contentLayout() const { return m_layout; }
    // The card row and the given lists show the loading state until every
    // query has delivered once (or failed: its list shows the error).
    // `heldBack` (breakdowns, charts) stays hidden until then.
    void showLoadingUntilDelivered(const QList<LiveQueryBase *> &queries, const QList<ListCard *> &lists,
                                   const QList<QWidget *> &heldBack = {});
    // The same for a first read that is no live query: loading until
    // firstReadDone() (after its rows or its error are shown).
    void showLoadingUntilRead(const QList<ListCard *> &lists, const QList<QWidget *> &heldBack = {});
    void firstReadDone();

private:
    QVBoxLayout *m_layout;
    PageHeader *m_header;
    StatCardRow *m_cards = nullptr;
    bool m_hasMainAction = false;
    FirstDeliveryGate *m_loading = nullptr;
};

} // namespace qf
