#pragma once

#include <QByteArray>
#include <QString>

namespace qf {

// Replaces one file in a single step, or not at all. The bytes go to a new,
// hidden, owner-only file beside the target; every write is checked (a full
// disk refuses bytes at the write, the flush or the close, and each of those
// is an error here), the file is synced to the disk and only then renamed
// over the target. On any failure the new file is removed and the target is
// left as it was. Errors are std::runtime_error with a text fit for the user
// ("Could not write {path}: {reason}").
//
// QSaveFile is not used: on Qt 6.4 its commit() reports success after a
// failed flush and renames a short file over the good one.
//
// Two steps, so a caller can hold a file ready and put it in place only once
// something else has succeeded (the logo after the settings that name it).
// A file never committed is removed when the object goes away.
class AtomicFile final
{
public:
    enum class Sync {
        // Synced before the rename, and the folder after it: settings, keys,
        // logo, restore notes, which cannot be made again.
        Durable,
        // Renamed without waiting for the disk: documents, which can always
        // be written again from the books.
        NoWait,
    };

    explicit AtomicFile(const QString &path, Sync sync = Sync::Durable);
    ~AtomicFile();
    AtomicFile(AtomicFile &&other) noexcept;
    AtomicFile &operator=(AtomicFile &&other) = delete;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // The file this replaces.
    QString path() const { return m_path; }

    // Writes the whole content to the hidden file (once). Throws; the
    // hidden file is then gone.
    void write(const QByteArray &bytes);
    // Renames the written file over the target. Throws when nothing was
    // written or the rename fails; the target is then unchanged.
    void commit();
    // Removes the written file, if any; the target is untouched.
    void discard() noexcept;

    // write() then commit().
    static void replace(const QString &path, const QByteArray &bytes, Sync sync = Sync::Durable);

private:
    [[noreturn]] void fail(const QString &reason);

    QString m_path;
    QString m_partPath; // the written, not yet committed file; empty when none
    Sync m_sync;
};

} // namespace qf
