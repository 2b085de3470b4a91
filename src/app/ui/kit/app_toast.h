#pragma once

#include <QWidget>

class QLabel;

namespace qf {

enum class AppToastType { Success, Error, Warning, Info };

// A banner at the top-right corner of the window, above every page. It slides
// in, stays 4 seconds and removes itself; only one is shown at a time, and a
// new one replaces the current one at once.
class AppToast final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kMargin = 24;
    static constexpr int kLifetimeMs = 4000;
    static constexpr int kSlideMs = 250;

    static AppToast *show(QWidget *context, AppToastType type, const QString &message);
    static AppToast *success(QWidget *context, const QString &message);
    static AppToast *error(QWidget *context, const QString &message);
    static AppToast *warning(QWidget *context, const QString &message);
    static AppToast *info(QWidget *context, const QString &message);
    // The toast shown in context's window, or nullptr.
    static AppToast *current(const QWidget *context);

    static QString title(AppToastType type);
    static QColor background(AppToastType type);
    static QString iconName(AppToastType type);

    AppToastType type() const { return m_type; }
    QString message() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    AppToast(QWidget *window, AppToastType type, const QString &message);
    QPoint restingPosition() const;
    void dismiss();

    AppToastType m_type;
    QLabel *m_message;
    bool m_dismissed = false;
};

} // namespace qf
