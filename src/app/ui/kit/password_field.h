#pragma once

#include <QLineEdit>

class QAction;
class QToolButton;

namespace qf {

// A masked text field with an eye button that shows or hides what was typed.
class PasswordField final : public QLineEdit
{
    Q_OBJECT
public:
    explicit PasswordField(const QString &placeholder = {}, QWidget *parent = nullptr);

    bool isHidden() const { return echoMode() != QLineEdit::Normal; }
    void setTextHidden(bool hidden);
    QAction *toggleAction() const { return m_toggle; }
    QToolButton *toggleButton() const { return m_toggleButton; }

private:
    QAction *m_toggle;
    QToolButton *m_toggleButton = nullptr;
};

} // namespace qf
