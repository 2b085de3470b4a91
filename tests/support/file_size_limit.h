#pragma once

#include <QString>

#include <functional>

namespace qf::test {

// Runs body in a child process (a fork of this one) in which no file may
// grow past limitBytes: RLIMIT_FSIZE with SIGXFSZ ignored, so a write past
// the limit fails with EFBIG the way a full disk refuses bytes. Returns the
// text body returned ("exception: …" when it threw), or a text starting
// "child " when the child crashed or did not finish within timeoutMs. Only
// the calling thread lives on in the child: body must not wait for the
// database thread or the thread pool, nor paint widgets.
QString inChildWithFileSizeLimit(long long limitBytes, const std::function<QString()> &body,
                                 int timeoutMs = 30000);

} // namespace qf::test
