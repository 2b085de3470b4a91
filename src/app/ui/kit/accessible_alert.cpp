/*
 * Gives marked widgets the alert role through an accessibility factory that recognises them by a
 * dynamic property, and raises the alert event on request.
 */
#include "ui/kit/accessible_alert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace qf {
namespace {

const char *const kAlertProperty = "qfAccessibleAlert";

QAccessibleInterface *alertFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(kAlertProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    // Null lets Qt go on to its other factories for this object.
    return nullptr;
}

} // namespace

void markAsAlert(QWidget *widget)
{
    // The static initializer registers the factory once, however many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(&alertFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kAlertProperty, true);
}

void announceAlert(QWidget *widget)
{
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace qf
