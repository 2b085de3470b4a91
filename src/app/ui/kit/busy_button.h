#pragma once

#include <QPushButton>

namespace qf {

class BusyIndicator;

// A push button that, while work runs, is disabled and shows a small spinner
// (with an optional text such as "Saving...") instead of its label.
class BusyButton final : public QPushButton
{
    Q_OBJECT
public:
    explicit BusyButton(const QString &text, QWidget *parent = nullptr);

    void setBusy(bool busy, const QString &busyText = {});
    bool isBusy() const { return m_busy; }
    // The label shown when not busy.
    void setIdleText(const QString &text);
    QString idleText() const { return m_idleText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSpinner();

    BusyIndicator *m_spinner;
    QString m_idleText;
    QIcon m_idleIcon;
    bool m_busy = false;
};

} // namespace qf
