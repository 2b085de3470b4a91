/*
 * Remembers per file path whether its last export had undrawable or shortened texts, until someone
 * asks. The recorders set one flag each and taking a note removes it, all under one mutex, so
 * different threads may record and read.
 */
#include "documents/engine/document_notes.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace qf::DocumentNotes {
namespace {

struct Notes {
    bool undrawable = false;
    bool shortened = false;
};

QMutex &guard()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Notes> &byPath()
{
    static QHash<QString, Notes> notes;
    return notes;
}

// A rewrite of the same file replaces what was noted of the last one.
void set(const QString &path, bool Notes::*which, bool value)
{
    const QMutexLocker lock(&guard());
    // An unknown path yields two false flags, and a known one keeps its other flag. Entries with
    // neither set are removed, so the table holds only files with something to report.
    Notes notes = byPath().value(path);
    notes.*which = value;
    if (!notes.undrawable && !notes.shortened)
        byPath().remove(path);
    else
        byPath().insert(path, notes);
}

Notes takeNotes(const QString &path)
{
    const QMutexLocker lock(&guard());
    return byPath().take(path);
}

} // namespace

void recordUndrawable(const QString &path, const QStringList &texts)
{
    set(path, &Notes::undrawable, !texts.isEmpty());
}

void recordShortenedTexts(const QString &path, bool shortened)
{
    set(path, &Notes::shortened, shortened);
}

QString take(const QString &path)
{
    const Notes notes = takeNotes(path);
    const QString file = QFileInfo(path).fileName();
    QStringList sentences;
    if (notes.undrawable)
        sentences << QStringLiteral("Some names could not be drawn in %1").arg(file);
    if (notes.shortened)
        sentences << QStringLiteral("Some long texts were shortened to fit Excel's limit in %1").arg(file);
    return sentences.join(QStringLiteral(". "));
}

bool takeUndrawable(const QString &path)
{
    // The whole entry is taken, so a note on shortened texts goes with it and a following take()
    // returns an empty text.
    return takeNotes(path).undrawable;
}

} // namespace qf::DocumentNotes
