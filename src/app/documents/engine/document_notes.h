#pragma once

#include <QString>
#include <QStringList>

namespace qf {

// What a written document could not hold as given, kept by the file's path
// until the page that asked for the file takes it: texts a PDF printed with
// characters no installed font has, texts a workbook shortened to fit its
// cell limit. The document is still written and opened; the page then says
// what is missing instead of leaving it unnoticed. Any thread.
namespace DocumentNotes {

void recordUndrawable(const QString &path, const QStringList &texts);
void recordShortenedTexts(const QString &path, bool shortened);
// Takes the path's notes, as sentences without the last full stop: "Some
// names could not be drawn in {file}", "Some long texts were shortened to
// fit Excel's limit in {file}"; empty when there are none.
QString take(const QString &path);
// Takes the path's notes; true when some text could not be drawn.
bool takeUndrawable(const QString &path);

} // namespace DocumentNotes
} // namespace qf
