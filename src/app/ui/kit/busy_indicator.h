#pragma once

#include <QWidget>

class QVariantAnimation;

namespace qf {

// A turning arc in the accent colour, for "working on it" moments.
class BusyIndicator final : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget *parent = nullptr, int diameter = 40);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_spin;
    int m_diameter;
    int m_angle = 0;
};

} // namespace qf
