#pragma once

#include <QFrame>

class QVBoxLayout;

namespace qf {

// The white panel every page builds on: corners rounded by 22, a 1-pixel
// light grey border and a soft shadow. The shadow is painted inside the
// widget's margin, so cards can sit in any layout without clipping it.
class BaseCard : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kRadius = 22;
    static constexpr int kShadowMargin = 6;

    explicit BaseCard(QWidget *child = nullptr, int padding = 24, QWidget *parent = nullptr);

    // Replaces the content; the previous child is deleted.
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setPadding(int padding);
    int padding() const { return m_padding; }
    // For content built straight into the card instead of one child.
    QVBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QWidget *m_child = nullptr;
    int m_padding;
};

} // namespace qf
