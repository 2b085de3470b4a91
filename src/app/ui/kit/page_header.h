#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace qf {

// The top of every page: title, a grey subtitle below it, and the page's
// action buttons on the right.
class PageHeader final : public QWidget
{
    Q_OBJECT
public:
    explicit PageHeader(const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    // Actions appear right-aligned in the order they are added.
    void addAction(QWidget *action);

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    QHBoxLayout *m_actions;
};

} // namespace qf
