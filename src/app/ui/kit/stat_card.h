#pragma once

#include "ui/kit/base_card.h"

#include <QColor>

class QLabel;

namespace qf {

// A card with one figure: an icon in a tinted square, a grey caption, the
// value in large bold type and an optional note under it.
class StatCard final : public BaseCard
{
    Q_OBJECT
public:
    StatCard(const QString &title, const QString &iconName, const QColor &tint, QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setNote(const QString &note);
    QString value() const;
    QString title() const;
    // A muted placeholder in place of the figure until it is known; the
    // value set meanwhile shows when loading ends.
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

private:
    void updateAccessibleName();

    QLabel *m_title;
    QLabel *m_value;
    QLabel *m_note;
    QString m_shownValue;
    bool m_loading = false;
};

} // namespace qf
