// Loaded into a Qt program with LD_PRELOAD (by the start-up benchmark and the
// package test), so the real, unchanged program can be watched as a whole
// process: when the program creates its application object, the hook arms an
// exit after the first paint of the widget named by QF_FIRST_PAGE (empty or
// unset: the first window).

#include "first_paint_exit.h"

#include <QCoreApplication>

namespace {

void armHook()
{
    qf::probe::armFirstPaintExit(qEnvironmentVariable("QF_FIRST_PAGE"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(armHook)
