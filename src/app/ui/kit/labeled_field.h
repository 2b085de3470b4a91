#pragma once

#include <QWidget>

class QLabel;

namespace qf {

// A caption above an input, joined to it as its buddy so screen readers and
// Alt+letter reach the input through the caption.
class LabeledField final : public QWidget
{
    Q_OBJECT
public:
    LabeledField(const QString &caption, QWidget *input, QWidget *parent = nullptr);

    QLabel *caption() const { return m_caption; }
    QWidget *input() const { return m_input; }

private:
    QLabel *m_caption;
    QWidget *m_input;
};

} // namespace qf
