/*
 * Checks a picked image and copies it into the settings folder. The two steps are separate: keep()
 * tests the size again but not the image format, so problem() has to be asked first.
 */
#include "modules/settings/logo_file.h"

#include "database/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <stdexcept>

namespace qf {

std::optional<QString> LogoFile::problem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0 || info.size() > kMaxBytes)
        return unusableMessage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    static const QList<QByteArray> accepted{"png", "jpeg", "jpg", "gif", "bmp"};
    const QByteArray format = reader.format().toLower();
    if (!reader.canRead() || !accepted.contains(format))
        return unusableMessage();
    // The header's size, read without decoding: a huge image is refused
    // before it takes the memory.
    const QSize size = reader.size();
    // A side of 6000 passes and 6001 is refused; a format that cannot tell its size in advance is
    // refused too.
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return unusableMessage();
    return std::nullopt;
}

QString LogoFile::keep(const QString &sourcePath)
{
    const QFileInfo source(sourcePath);
    // The suffix is taken as written, so Photo.JPG becomes church_logo.JPG.
    const QString suffix = source.suffix().isEmpty() ? QStringLiteral("png") : source.suffix();
    const QString folder = SettingsFile::folderPath();
    const QString target = QDir(folder).filePath(QStringLiteral("church_logo.") + suffix);
    // Missing files have an empty canonical path, so two of them would compare equal; exists()
    // rules that out.
    if (QFileInfo(target).canonicalFilePath() == source.canonicalFilePath() && source.exists())
        return target;
    if (!QDir().mkpath(folder))
        throw std::runtime_error("The settings folder could not be created.");
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(out.errorString().toStdString());
    // Asking for one byte over the limit exposes a file that grew since it was checked: 10485761
    // bytes read means too large.
    const QByteArray bytes = in.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(QStringLiteral("The logo could not be copied.").toStdString());
    return target;
}

} // namespace qf
