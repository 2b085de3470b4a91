#pragma once

#include <QList>
#include <QWidget>

namespace qf {

// Equal pills in step order (five, or six with the proof step), each a round
// badge and a label. Earlier steps show a check mark; the current and earlier
// ones are drawn in the accent colour, later ones greyed.
class SetupStepIndicator final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupStepIndicator(QWidget *parent = nullptr);

    // order: the steps shown (SetupWizardModel::stepOrder); position: the
    // current one's place in it.
    void setSteps(const QList<int> &order, int position);
    int position() const { return m_position; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_order;
    int m_position = 0;
};

} // namespace qf
