#include "ui/theme/app_theme.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Font files FreeType has mapped from the system's font folders: a face read
// from a file stays mapped while Qt keeps its engine.
QStringList mappedSystemInterFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path < 0)
            continue;
        const QString file = QString::fromUtf8(line.mid(path));
        if (file.contains(QLatin1String("/fonts/")) && file.contains(QLatin1String("Inter")) &&
            !files.contains(file))
            files.append(file);
    }
    return files;
}

// Where fonts-inter is installed, the system's copies share the embedded
// faces' family and styles; the program must still draw its own copies.
TEST(AppThemeFontsTest, EmbeddedInterFacesWinOverInstalledCopies)
{
    AppTheme::loadFonts();
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        painter.setFont(AppTheme::font(20, weight));
        painter.drawText(QRect(0, 0, 200, 60), Qt::AlignCenter, QStringLiteral("Sign in 0123"));
    }
    painter.end();
    EXPECT_EQ(mappedSystemInterFiles().join(QStringLiteral(", ")).toStdString(), "")
        << "system copies were drawn instead of the embedded faces";
}

} // namespace
} // namespace qf
