#pragma once

#include <QFuture>
#include <QString>

#include <functional>

namespace qf {

// The shared steps of the deposit services: work that makes a file or
// resolves a folder runs on a thread-pool thread, and the path it returns is
// handed to the desktop's default application on the UI thread. The outcome
// of that request is ignored; failures of the work travel in the future.
namespace deposit_files {

QFuture<QString> inBackground(std::function<QString()> work);
QFuture<QString> openWhenReady(QFuture<QString> ready);

} // namespace deposit_files
} // namespace qf
