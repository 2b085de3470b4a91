/*
 * Filters the events of the whole application until a paint event reaches a matching widget, then
 * queues an exit with code 0. Other named widgets that paint meanwhile are collected. A timer
 * bound to the same watcher prints those names and exits with 3 if it fires first. Both ways out
 * depend on a running event loop.
 */
#include "first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace qf::probe {
namespace {

class FirstPaintWatcher final : public QObject
{
public:
    explicit FirstPaintWatcher(QString objectName)
        : QObject(QCoreApplication::instance())
        , m_objectName(std::move(objectName))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_exitQueued)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // An empty name accepts top-level windows only; a given name matches a widget at any
        // depth.
        const bool matches =
            m_objectName.isEmpty() ? widget->isWindow() : widget->objectName() == m_objectName;
        if (!matches) {
            if (!widget->objectName().isEmpty())
                m_seen.insert(widget->objectName());
            return false;
        }
        // Let the whole paint cycle (and the flush to the window) finish first.
        m_exitQueued = true;
        QMetaObject::invokeMethod(
            this,
            [] {
                // _Exit runs no destructors or exit handlers and need not flush stdio, so buffered
                // output would otherwise be lost.
                std::fflush(stdout);
                std::_Exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

public:
    QStringList seen() const { return QStringList(m_seen.begin(), m_seen.end()); }

private:
    QString m_objectName;
    QSet<QString> m_seen;
    bool m_exitQueued = false;
};

} // namespace

void armFirstPaintExit(const QString &objectName, int timeLimitMs)
{
    auto *watcher = new FirstPaintWatcher(objectName);
    QCoreApplication::instance()->installEventFilter(watcher);
    QTimer::singleShot(timeLimitMs, watcher, [watcher, objectName] {
        std::fprintf(stderr, "first paint of \"%s\" not seen; painted: %s\n", qPrintable(objectName),
                     qPrintable(watcher->seen().join(QStringLiteral(", "))));
        std::fflush(stderr);
        std::_Exit(3);
    });
}

} // namespace qf::probe
