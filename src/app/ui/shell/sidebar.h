#pragma once

#include "ui/kit/menu_item_data.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qf {

// One row of the sidebar menu: icon and label; the selected row is tinted
// green with a short accent bar at its left edge.
class SidebarItem final : public QAbstractButton
{
    Q_OBJECT
public:
    SidebarItem(const MenuItemData &item, QWidget *parent = nullptr);

    const MenuItemData &item() const { return m_item; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    // Narrower than the hint, so the menu gives way to its scroll bar in a
    // short window instead of sliding under it.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    MenuItemData m_item;
    bool m_selected = false;
    bool m_hovered = false;
};

// The fixed left column of the finance shell: the program's name, the menu
// of the pages the signed-in role may open, and the user box with "Change
// Password" and "Logout".
class Sidebar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 270;

    explicit Sidebar(QWidget *parent = nullptr);

    void setEntries(const QList<MenuItemData> &entries);
    QStringList entryLabels() const;
    SidebarItem *entry(int index) const;
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }

    void setUser(const QString &fullName, const QString &role);
    QString userName() const;
    QString userRole() const;

Q_SIGNALS:
    // A row other than the selected one was clicked.
    void entryActivated(int index);
    void changePasswordRequested();
    void logoutRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_menu;
    QList<SidebarItem *> m_items;
    int m_selected = -1;
    QLabel *m_userName;
    QLabel *m_userRole;
};

} // namespace qf
