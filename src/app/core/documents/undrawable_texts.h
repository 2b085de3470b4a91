#pragma once

#include <QString>
#include <QStringList>

namespace qf {

// Texts that a written PDF printed with characters no installed font has,
// kept by the file's path until the page that asked for the file takes them.
// The document is still written and opened; the page then says what is
// missing instead of leaving a blank name unnoticed. Any thread.
namespace UndrawableTexts {

void record(const QString &path, const QStringList &texts);
QStringList take(const QString &path);
// Takes the path's texts: "Some names could not be drawn in {file}" when it
// had any, else empty.
QString takeWarning(const QString &path);

} // namespace UndrawableTexts
} // namespace qf
