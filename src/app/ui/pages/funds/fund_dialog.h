#pragma once

#include "data/database/rows.h"
#include "ui/kit/named_item_dialog.h"

#include <QPointer>

#include <optional>

class QLineEdit;

namespace qf {

// "Add Fund" (no fund given) or "Edit Fund": name, description and
// QuickBooks account. A taken name is refused; a rename offers to move the
// donations that carry the old name. While it saves, its buttons are off so
// a second click cannot write twice, and it cannot be dismissed.
class FundDialog final : public NamedItemDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 540;

    FundDialog(std::optional<Fund> fund, QWidget *page);

    // The open "move donations" question, if any (tests, accessibility).
    QDialog *moveQuestion() const { return m_moveQuestion; }

private:
    void save() override;
    void askToMove(const Fund &updated, const QString &oldName, qint64 count);
    void write(const Fund &fund, bool moveDonations);
    Fund formFund() const;

    std::optional<Fund> m_fund;
    QLineEdit *m_account;
    QPointer<QDialog> m_moveQuestion;
};

} // namespace qf
