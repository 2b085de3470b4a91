#pragma once

#include <QByteArray>
#include <QString>

namespace qf {

// Replaces the file at path with data in one step: the bytes go to a
// temporary file beside it that is renamed over the old one, so an export
// that fails half-way leaves the previous file untouched. The file is
// readable by its owner only, a replaced one too. Throws std::runtime_error
// whose text names the path.
void writeDocumentFile(const QString &path, const QByteArray &data);

} // namespace qf
