#pragma once

#include <QPixmap>
#include <QWidget>

namespace qf {

// The application logo, drawn sharp at any size from the embedded SVG.
class LogoTile final : public QWidget
{
    Q_OBJECT
public:
    explicit LogoTile(int size = 64, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QPixmap m_rendered; // the SVG drawn at the current size and pixel ratio
};

} // namespace qf
