/*
 * Draws the finance shell's left column and reports what the user clicks in it. setEntries turns a
 * list of entries into rows, and a click on a row that is not selected comes out as entryActivated
 * with its index. The click does not move the highlight itself: that waits until the owner calls
 * setSelectedIndex. Since setEntries drops the selection, it has to run before setSelectedIndex.
 * The user box buttons are likewise passed on as signals, and the owner does the work.
 */
#include "ui/shell/sidebar.h"

#include "ui/kit/logo_tile.h"
#include "ui/shell/finance_shell.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qf {
namespace {

// The fixed height and both size hints share this value, so a row and its layout agree.
constexpr int kItemHeight = 40;
constexpr int kIconSize = 20;

QPushButton *userBoxButton(const QString &text, const QString &icon, const QString &objectName,
                           QWidget *parent)
{
    auto *button = new QPushButton(Icons::icon(icon, colors::textSecondary, 18), text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(36);
    return button;
}

} // namespace

SidebarItem::SidebarItem(const MenuItemData &item, QWidget *parent)
    : QAbstractButton(parent)
    , m_item(item)
{
    setText(item.label);
    setAccessibleName(item.label);
    setCursor(Qt::PointingHandCursor);
    // Rows can be reached by Tab as well as by click; paintEvent tints the focused one.
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kItemHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // may shrink to its minimum
    // remove() changes the string in place, hence the copy. A label "Bank Accounts" would give
    // "sidebarItem_BankAccounts".
    setObjectName(QStringLiteral("sidebarItem_") + QString(item.label).remove(QLatin1Char(' ')));
}

// The column's width less its two side margins of 16: 270 - 32 = 238 pixels.
QSize SidebarItem::sizeHint() const
{
    return {Sidebar::kWidth - 32, kItemHeight};
}

QSize SidebarItem::minimumSizeHint() const
{
    return {kIconSize * 4, kItemHeight};
}

// The early return spares a repaint, as setSelectedIndex calls this for every row.
void SidebarItem::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("Selected") : QString());
    update();
}

void SidebarItem::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// Paints the whole row without the base class, so the text given to setText is not drawn twice.
void SidebarItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Selection wins over hover and focus, which share one tint.
    if (m_selected || m_hovered || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? colors::accentSoft : colors::divider);
        painter.drawRoundedRect(box, 12, 12);
    }
    if (m_selected) {
        // The pen is still NoPen here, because a selected row has passed through the block above.
        painter.setBrush(colors::accent);
        // Centred vertically: in a row 40 high the bar runs from y = 10 to y = 30.
        painter.drawRoundedRect(QRectF(0, (height() - 20) / 2.0, 4, 20), 2, 2);
    }
    const QColor ink = m_selected ? colors::accent : colors::textSecondary;
    const int left = 18;
    painter.drawPixmap(left, (height() - kIconSize) / 2,
                       Icons::pixmap(m_item.icon, ink, kIconSize, devicePixelRatioF()));
    painter.setPen(m_selected ? colors::accent : colors::textPrimary);
    painter.setFont(AppTheme::font(14, m_selected ? QFont::DemiBold : QFont::Medium));
    // The text starts at 18 + 20 + 14 = 52. In a row 238 wide it gets 180 pixels and ends at 232,
    // 6 short of the right edge.
    painter.drawText(QRect(left + kIconSize + 14, 0, width() - left - kIconSize - 20, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_item.label);
}

Sidebar::Sidebar(QWidget *parent)
    : QWidget(parent)
    , m_menu(new QVBoxLayout)
    , m_userName(new QLabel(this))
    , m_userRole(new QLabel(this))
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(kWidth);
    setAccessibleName(QStringLiteral("Main menu"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(0);

    auto *brand = new QHBoxLayout;
    brand->setContentsMargins(6, 0, 0, 0);
    brand->setSpacing(12);
    brand->addWidget(new LogoTile(40, this));
    auto *name = new QLabel(QStringLiteral("Quillmoor Finance"), this);
    name->setObjectName(QStringLiteral("sidebarTitle"));
    name->setFont(AppTheme::font(18, QFont::Bold));
    brand->addWidget(name, 1);
    layout->addLayout(brand);
    layout->addSpacing(20);

    // The menu scrolls when the window is too short for all fourteen rows.
    auto *menuHost = new QWidget;
    menuHost->setObjectName(QStringLiteral("sidebarMenu"));
    m_menu->setParent(nullptr);
    menuHost->setLayout(m_menu);
    m_menu->setContentsMargins(0, 0, 0, 0);
    m_menu->setSpacing(4);
    // The stretch stays last, below the rows, and keeps them packed at the top when there is
    // height to spare.
    m_menu->addStretch(1);
    auto *scroll = new QScrollArea(this);
    // The scroll area takes ownership of menuHost. The host's layout has to be set before this
    // call, or the host would not be visible.
    scroll->setWidget(menuHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns this property on. With both fills off, the surface
    // painted by paintEvent shows through.
    menuHost->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layout->addWidget(scroll, 1);
    layout->addSpacing(12);

    auto *userBox = new QFrame(this);
    userBox->setObjectName(QStringLiteral("sidebarUserBox"));
    // The selector names the box itself; a bare declaration would also give its labels and buttons
    // the border.
    userBox->setStyleSheet(QStringLiteral("QFrame#sidebarUserBox { background: %1; border: 1px solid %2; "
                                          "border-radius: 16px; }")
                               .arg(colors::pageBackground.name(), colors::border.name()));
    auto *box = new QVBoxLayout(userBox);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(8);
    auto *who = new QHBoxLayout;
    who->setSpacing(10);
    auto *avatar = new QLabel(userBox);
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(Icons::pixmap(QStringLiteral("person"), colors::accent, 22));
    avatar->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 20px;").arg(colors::accentSoft.name()));
    who->addWidget(avatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    m_userName->setParent(userBox);
    m_userName->setObjectName(QStringLiteral("sidebarUserName"));
    m_userName->setFont(AppTheme::font(14, QFont::DemiBold));
    m_userRole->setParent(userBox);
    m_userRole->setObjectName(QStringLiteral("sidebarUserRole"));
    // Matches the QLabel[role="caption"] rule in the application's style sheet.
    m_userRole->setProperty("role", QStringLiteral("caption"));
    names->addWidget(m_userName);
    names->addWidget(m_userRole);
    who->addLayout(names, 1);
    box->addLayout(who);

    auto *changePassword = userBoxButton(QStringLiteral("Change Password"), QStringLiteral("lock"),
                                         QStringLiteral("changePasswordButton"), userBox);
    auto *logout = userBoxButton(QStringLiteral("Logout"), QStringLiteral("logout"),
                                 QStringLiteral("logoutButton"), userBox);
    box->addWidget(changePassword);
    box->addWidget(logout);
    layout->addWidget(userBox);

    connect(changePassword, &QPushButton::clicked, this, &Sidebar::changePasswordRequested);
    connect(logout, &QPushButton::clicked, this, &Sidebar::logoutRequested);
}

// Replaces all rows and leaves none selected; an empty list leaves an empty menu.
void Sidebar::setEntries(const QList<MenuItemData> &entries)
{
    // A deleted widget leaves its layout too, so m_menu holds just the stretch again and new rows
    // can be inserted from index 0.
    qDeleteAll(m_items);
    m_items.clear();
    m_selected = -1;
    for (const MenuItemData &entry : entries) {
        auto *item = new SidebarItem(entry);
        const int index = static_cast<int>(m_items.size());
        // Only shows the keys; nothing here binds them. Rows with an empty shortcut get no
        // tooltip.
        const QKeySequence shortcut = FinanceShell::entryShortcut(index);
        if (!shortcut.isEmpty()) {
            const QString keys = shortcut.toString(QKeySequence::NativeText);
            item->setToolTip(QStringLiteral("%1 (%2)").arg(entry.label, keys));
            item->setAccessibleDescription(keys);
        }
        // The index is fixed when the row is made, while m_selected is read at the time of the
        // click.
        connect(item, &SidebarItem::clicked, this, [this, index] {
            if (index != m_selected)
                Q_EMIT entryActivated(index);
        });
        // Inserting at the row's own index keeps it above the stretch, and gives the parentless
        // item to the menu's host widget.
        m_menu->insertWidget(index, item);
        m_items.append(item);
    }
}

QStringList Sidebar::entryLabels() const
{
    QStringList labels;
    for (const SidebarItem *item : m_items)
        labels.append(item->item().label);
    return labels;
}

SidebarItem *Sidebar::entry(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// Emits nothing, so the owner can call it while handling entryActivated. An index that fits no
// row, such as -1, clears the highlight.
void Sidebar::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setSelected(i == index);
}

void Sidebar::setUser(const QString &fullName, const QString &role)
{
    m_userName->setText(fullName);
    m_userRole->setText(role);
}

QString Sidebar::userName() const
{
    return m_userName->text();
}

QString Sidebar::userRole() const
{
    return m_userRole->text();
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::surface);
    painter.setPen(colors::border);
    // The border takes the last pixel column, x = 269 at the fixed width of 270.
    painter.drawLine(width() - 1, 0, width() - 1, height());
}

} // namespace qf
