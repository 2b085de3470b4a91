/*
 * Decides which image files can serve as the logo and copies the chosen one into the settings
 * folder. One format table feeds both the chooser's filter and the content check, so they accept
 * the same formats. keep does not repeat the image check: it looks only at size and read errors,
 * so problem should be asked first.
 */
#include "ui/pages/settings/logo_file.h"

#include "base/platform/atomic_file.h"
#include "data/settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <stdexcept>

namespace qf {
namespace {

struct LogoFormat {
    const char *format; // QImageReader's name
    QStringList extensions;
};

const QList<LogoFormat> &logoFormats()
{
    static const QList<LogoFormat> formats{
        {"png", {QStringLiteral("png")}},
        {"jpeg", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {"gif", {QStringLiteral("gif")}},
        {"bmp", {QStringLiteral("bmp")}},
        // Only with the image-formats plug-in, which not every system has.
        {"webp", {QStringLiteral("webp")}},
    };
    return formats;
}

// The absolute paths are compared first, which also works for a file that does not exist yet. The
// canonical paths then catch links to one file; they are empty for a missing file, so an empty one
// never counts as a match.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    const QString canonical = first.canonicalFilePath();
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

} // namespace

QList<QByteArray> LogoFile::acceptedFormats()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QList<QByteArray> accepted;
    for (const LogoFormat &entry : logoFormats()) {
        if (readable.contains(entry.format))
            accepted << entry.format;
    }
    return accepted;
}

QString LogoFile::chooserFilter()
{
    const QList<QByteArray> accepted = acceptedFormats();
    QStringList patterns;
    for (const LogoFormat &entry : logoFormats()) {
        if (!accepted.contains(entry.format))
            continue;
        for (const QString &extension : entry.extensions)
            patterns << QStringLiteral("*.") + extension;
    }
    // With all five readers present this gives "Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)".
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

std::optional<QString> LogoFile::problem(const QString &path)
{
    const QFileInfo info(path);
    // Exactly 10 * 1024 * 1024 = 10485760 bytes still passes; an empty file or a folder does not.
    if (!info.isFile() || info.size() <= 0 || info.size() > kMaxBytes)
        return unusableMessage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (!reader.canRead() || !acceptedFormats().contains(format))
        return unusableMessage();
    // The header's size, read without decoding: a huge image is refused
    // before it takes the memory.
    const QSize size = reader.size();
    // A reader that cannot tell the size gives an invalid one, which is refused too.
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return unusableMessage();
    return std::nullopt;
}

QString LogoFile::copyPath(const QString &sourcePath)
{
    // Only the part after the last dot counts and its case is kept: "logo.final.JPG" becomes
    // "church_logo.JPG".
    const QString suffix = QFileInfo(sourcePath).suffix();
    return QDir(SettingsFile::folderPath())
        .filePath(QStringLiteral("church_logo.") + (suffix.isEmpty() ? QStringLiteral("png") : suffix));
}

QString LogoFile::keep(const QString &sourcePath, const std::optional<QString> &savedLogo,
                       const std::function<void(const QString &copyPath)> &saveSettings)
{
    const QString target = copyPath(sourcePath);
    if (QFileInfo::exists(sourcePath) && sameFile(target, sourcePath)) {
        saveSettings(target); // the copy itself was chosen: nothing to copy
        return target;
    }
    if (!QDir().mkpath(SettingsFile::folderPath()))
        throw std::runtime_error("The settings folder could not be created.");
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    // Asking for one byte over the limit shows a file that is too large without reading all of it.
    const QByteArray bytes = in.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes || in.error() != QFileDevice::NoError)
        throw std::runtime_error("The logo could not be copied.");

    AtomicFile copy(target);
    copy.write(bytes);
    // With "church_logo.png" saved, another PNG has the same target and waits for saveSettings; a
    // JPG goes to "church_logo.jpg" and is committed first. If saveSettings throws, the later
    // commit is not reached.
    const bool replacesSavedLogo = savedLogo && sameFile(*savedLogo, target);
    if (!replacesSavedLogo)
        copy.commit();
    saveSettings(target);
    if (replacesSavedLogo)
        copy.commit();
    return target;
}

} // namespace qf
