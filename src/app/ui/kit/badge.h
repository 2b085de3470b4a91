#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace qf {

enum class BadgeTone { Green, Red, Orange, Blue, Grey, Accent, Violet };

// A small rounded pill with a short status text ("Deposited", "Admin").
// Tables draw the same pill through paint() from their delegates.
class Badge final : public QWidget
{
    Q_OBJECT
public:
    explicit Badge(const QString &text = {}, BadgeTone tone = BadgeTone::Grey, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setTone(BadgeTone tone);
    BadgeTone tone() const { return m_tone; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QColor background(BadgeTone tone);
    static QColor foreground(BadgeTone tone);
    static QFont font();
    static QSize sizeFor(const QString &text);
    // Paints the pill with its top-left corner at topLeft; returns its size.
    static QSize paint(QPainter *painter, const QPoint &topLeft, const QString &text, BadgeTone tone);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    BadgeTone m_tone;
};

} // namespace qf
