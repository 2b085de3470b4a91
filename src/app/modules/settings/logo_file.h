#pragma once

#include <QString>

#include <optional>

namespace qf {

// The church logo: which files are accepted and how the chosen one is kept.
class LogoFile final
{
public:
    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;
    static constexpr int kMaxSide = 6000;

    static QString unusableMessage()
    {
        return QStringLiteral("This file is not an image the program can use.");
    }

    // None when the file is a PNG, JPEG, GIF or BMP image that can be read,
    // at most 10 MB and 6000 px on a side; otherwise the message above. The
    // content decides, not the name: a renamed text file is refused.
    static std::optional<QString> problem(const QString &path);

    // Copies the chosen image into the settings folder as "church_logo" plus
    // its extension (".png" when it has none) through a temporary file that
    // is renamed at the end, so a failed copy never leaves half a logo in
    // place of the old one. Returns the copy's path. The current logo itself
    // is kept as it is. Throws std::runtime_error with the reason.
    static QString keep(const QString &sourcePath);
};

} // namespace qf
