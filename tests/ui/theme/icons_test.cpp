/*
 * Renders named icons to images and judges the pixels, then installs the theme on the running
 * application and checks the result. The icon tests need no window, but the theme test needs a
 * QApplication to exist already, and what it installs stays in force for tests that run after it.
 */
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The box around every pixel that was drawn.
QRect inkBounds(const QImage &image)
{
    // Starts as a null rectangle, so an image with no ink returns an empty one, which the caller
    // tests first.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 40)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(IconsTest, NamesAreDrawnAsGlyphsNotAsLetters)
{
    for (const char *name : {"people", "receipt_long", "account_balance_wallet", "volunteer_activism", "lock",
                             "check_circle", "chevron_left", "search", "expand_more"}) {
        SCOPED_TRACE(name);
        const QImage image = Icons::pixmap(QString::fromLatin1(name), Qt::black, 48, 1.0).toImage();
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << "something was drawn";
        // A glyph fits the 48-pixel square; the word in letters would be cut
        // off on both sides and run edge to edge.
        EXPECT_GT(ink.left(), 0);
        // QRect::right() is left + width - 1, so 47 is the last column of a 48-pixel image and
        // must stay blank.
        EXPECT_LT(ink.right(), 47);
        EXPECT_GT(qMax(ink.width(), ink.height()), 20) << "drawn at icon size";
    }
}

TEST(IconsTest, DifferentNamesGiveDifferentGlyphs)
{
    const QImage people = Icons::pixmap(QStringLiteral("people"), Qt::black, 32, 1.0).toImage();
    const QImage lock = Icons::pixmap(QStringLiteral("lock"), Qt::black, 32, 1.0).toImage();
    EXPECT_NE(people, lock);
}

TEST(AppThemeTest, InstallsInterPaletteAndStyleSheet)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    AppTheme::install(*app);
    // QFontInfo reports the font Qt really resolved, so a silent fallback to another family fails
    // here.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Inter");
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0x01, 0xAD, 0x81));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF8, 0xFA, 0xFC));
    EXPECT_FALSE(app->styleSheet().contains(u'@')) << "every colour token was replaced";
}

} // namespace
} // namespace qf
