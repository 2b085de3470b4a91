#pragma once

#include "data/stores/pledge_store.h"
#include "ui/kit/badge.h"

#include <QRect>
#include <QString>
#include <QVariant>

class QPainter;

namespace qf {

// The figures every list shows of a pledge; a list's row carries them.
struct PledgeFigures {
    QString pledgedText, givenText, remainingText;
    double fraction = 0.0;
    QString percentText; // "45%"
    QString statusText;
    BadgeTone statusTone = BadgeTone::Grey;
};

// How every list shows a pledge's progress, so the Pledges page and the
// donor profile never disagree about a pledge.
namespace PledgeLook {

PledgeFigures figuresOf(const PledgeProgress &pledge);

// A list's cell of one of the figures; `fractionRole` hands the progress
// bar its 0..1 fraction. A list keeps its figure columns in this order.
enum class Figure { Pledged, Given, Remaining, Progress, Status };
QVariant figureCell(const PledgeFigures &figures, Figure figure, int role, int fractionRole);

// Green for met, orange for behind, grey for no gifts yet.
BadgeTone statusTone(PledgeStatus status);
// "45%", rounded down, so a pledge one cent short never reads 100%.
QString percentText(double fraction);
// The progress bar (0..1, clamped) with its percentage to the right, inside
// a table cell's content.
void paintProgress(QPainter *painter, const QRect &content, double fraction, const QString &text);

} // namespace PledgeLook
} // namespace qf
