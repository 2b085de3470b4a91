#pragma once

#include <QWidget>

class QLabel;

namespace qf {

// The centred message a list shows when it has no records: an icon in a
// soft circle, a title and an optional explanation.
class EmptyState final : public QWidget
{
    Q_OBJECT
public:
    EmptyState(const QString &iconName, const QString &title, const QString &message = {},
               QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setMessage(const QString &message);
    QString title() const;

private:
    QLabel *m_title;
    QLabel *m_message;
};

} // namespace qf
