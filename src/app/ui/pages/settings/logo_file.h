#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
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

    // The image formats a logo may have (as QImageReader names them): PNG,
    // JPEG, GIF, BMP and WebP, each only when this Qt has a reader for it.
    static QList<QByteArray> acceptedFormats();
    // The file chooser's filter over exactly those formats, so it never
    // offers a file that is then refused: "Images (*.png *.jpg ...)".
    static QString chooserFilter();

    // None when the file is an image of an accepted format that can be
    // read, at most 10 MB and 6000 px on a side; otherwise the message
    // above. The content decides, not the name: a renamed text file is
    // refused.
    static std::optional<QString> problem(const QString &path);

    // The copy's path: the settings folder / "church_logo" plus the chosen
    // file's extension (".png" when it has none).
    static QString copyPath(const QString &sourcePath);

    // Copies the chosen image in as the logo and calls saveSettings with the
    // copy's path, in an order that never leaves the saved settings naming an
    // image other than the one they were saved with: a copy that would
    // replace the logo the saved settings name (savedLogo) takes its place
    // only after saveSettings succeeded; a copy under another name goes in
    // first, so the settings never name a missing file. Every byte of the
    // copy is on the disk before either. Throws std::runtime_error with the
    // reason when the copy or saveSettings fails; the saved logo is then
    // unchanged. Returns the copy's path.
    static QString keep(const QString &sourcePath, const std::optional<QString> &savedLogo,
                        const std::function<void(const QString &copyPath)> &saveSettings);
};

} // namespace qf
