/*
 * Builds the page a second copy of the program shows: a centred card with a lock icon, a heading,
 * an explanation and one button. The whole page is put together once in the constructor and does
 * not change afterwards. The button is the only way it acts on the program, by calling the stored
 * exit function.
 */
#include "ui/app/already_running_page.h"

#include "ui/kit/base_card.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// An empty exitProcess is replaced by a call to QCoreApplication::exit, so m_exitProcess can be
// called later without a check.
AlreadyRunningPage::AlreadyRunningPage(std::function<void(int)> exitProcess, QWidget *parent)
    : QWidget(parent)
    , m_exitProcess(exitProcess ? std::move(exitProcess) : [](int status) { QCoreApplication::exit(status); })
{
    setObjectName(QStringLiteral("alreadyRunningPage"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);

    auto *icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("alreadyRunningIcon"));
    // The radius of 32 is half of the 64 pixel side, so the background is drawn as a circle. The
    // 32 pixel lock centred in it leaves 16 pixels free on each side.
    icon->setFixedSize(64, 64);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(QStringLiteral("lock"), colors::accent, 32));
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 32px;").arg(colors::accentSoft.name()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto *heading = new QLabel(QStringLiteral("Quillmoor Finance is already open"), content);
    heading->setObjectName(QStringLiteral("alreadyRunningHeading"));
    heading->setFont(AppTheme::font(22, QFont::Bold));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(12);

    auto *body = new QLabel(QStringLiteral("Please close the existing window before opening the application "
                                           "again.\n\nThis helps protect your finance database and prevents "
                                           "restore or backup conflicts."),
                            content);
    body->setObjectName(QStringLiteral("alreadyRunningMessage"));
    body->setProperty("role", QStringLiteral("subtitle"));
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    column->addSpacing(28);

    auto *close = new QPushButton(Icons::icon(QStringLiteral("close"), Qt::white, 18),
                                  QStringLiteral("Close This Window"), content);
    close->setObjectName(QStringLiteral("closeThisWindowButton"));
    close->setProperty("variant", QStringLiteral("primary"));
    close->setDefault(true);
    close->setMinimumHeight(44);
    close->setCursor(Qt::PointingHandCursor);
    // Status 0 reports a normal end, since finding another copy open is not an error. The default
    // function only asks the event loop to leave, so this click handler still returns first.
    connect(close, &QPushButton::clicked, this, [this] { m_exitProcess(0); });
    column->addWidget(close);

    auto *card = new BaseCard(content, 32, this);
    // The margin is added once for each side, so 520 pixels remain for the card between them.
    card->setFixedWidth(520 + 2 * BaseCard::kShadowMargin);

    // Stretches rather than an alignment flag, so the wrapped text gets its full height.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

} // namespace qf
