#pragma once

#include <QWidget>

namespace qf {

// Five equal pills in step order, each a round badge and a label. Earlier
// steps show a check mark; the current and earlier ones are drawn in the
// accent colour, later ones greyed.
class SetupStepIndicator final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupStepIndicator(QWidget *parent = nullptr);

    void setCurrentStep(int step);
    int currentStep() const { return m_step; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_step = 0;
};

} // namespace qf
