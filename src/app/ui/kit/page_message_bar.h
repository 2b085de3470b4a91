#pragma once

#include <QQueue>
#include <QWidget>

class QLabel;

namespace qf {

// The plain bar at the bottom of the window in which pages report the outcome
// of an action. A message stays 4 seconds; a newer one waits its turn.
class PageMessageBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLifetimeMs = 4000;
    static constexpr int kMargin = 24;

    // Shows message for the page context, if the page is still shown.
    static void showMessage(QWidget *context, const QString &message);
    // The bar of context's window, or nullptr when none was made yet.
    static PageMessageBar *of(const QWidget *context);

    // The message on screen; empty when none.
    QString currentMessage() const;
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit PageMessageBar(QWidget *window);
    void enqueue(const QString &message);
    void showNext();
    void place();

    QLabel *m_label;
    QQueue<QString> m_waiting;
    bool m_showing = false;
};

} // namespace qf
