#pragma once

#include "data/stores/pledge_store.h"
#include "ui/kit/badge.h"

#include <QRect>
#include <QString>

class QPainter;

namespace qf {

// How every list shows a pledge's progress, so the Pledges page and the
// donor profile never disagree about a pledge.
namespace PledgeLook {

// Green for met, orange for behind, grey for no gifts yet.
BadgeTone statusTone(PledgeStatus status);
// "45%", rounded down, so a pledge one cent short never reads 100%.
QString percentText(double fraction);
// The progress bar (0..1, clamped) with its percentage to the right, inside
// a table cell's content.
void paintProgress(QPainter *painter, const QRect &content, double fraction, const QString &text);

} // namespace PledgeLook
} // namespace qf
