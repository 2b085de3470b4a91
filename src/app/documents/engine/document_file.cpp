#include "documents/engine/document_file.h"

#include "base/platform/atomic_file.h"

namespace qf {

void writeDocumentFile(const QString &path, const QByteArray &data)
{
    // Not synced to the disk: a document can always be written again from
    // the books, which SQLite keeps durable, while a forced flush per file
    // made a run of two thousand statements wait on the disk two thousand
    // times. Owner-only like everything else the program writes: statements
    // and receipts name donors and their gifts.
    AtomicFile::replace(path, data, AtomicFile::Sync::NoWait);
}

} // namespace qf
