/*
 * Keeps one map for the whole process from a file's path to its texts, with each access under one
 * mutex. record() replaces a path's entry, and take() removes what it returns, so a second take
 * gives an empty list.
 */
#include "core/documents/undrawable_texts.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace qf::UndrawableTexts {
namespace {

QMutex &guard()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, QStringList> &byPath()
{
    static QHash<QString, QStringList> texts;
    return texts;
}

} // namespace

void record(const QString &path, const QStringList &texts)
{
    const QMutexLocker lock(&guard());
    if (texts.isEmpty())
        byPath().remove(path); // a rewrite that now draws everything
    else
        byPath().insert(path, texts);
}

QStringList take(const QString &path)
{
    const QMutexLocker lock(&guard());
    return byPath().take(path);
}

QString takeWarning(const QString &path)
{
    // The entry is used up here even though the texts themselves are not shown.
    if (take(path).isEmpty())
        return {};
    return QStringLiteral("Some names could not be drawn in %1").arg(QFileInfo(path).fileName());
}

} // namespace qf::UndrawableTexts
