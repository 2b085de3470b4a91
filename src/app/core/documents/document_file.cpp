#include "core/documents/document_file.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace qf {

void writeDocumentFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    const auto fail = [&path](const QString &reason) {
        throw std::runtime_error(QStringLiteral("Could not write %1: %2")
                                     .arg(QDir::toNativeSeparators(path), reason)
                                     .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace qf
