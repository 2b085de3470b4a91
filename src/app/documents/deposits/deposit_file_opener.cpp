#include "documents/deposits/deposit_file_opener.h"

#include "base/async/ui_continuation.h"
#include "base/platform/platform_services.h"

namespace qf::deposit_files {

QFuture<QString> inBackground(std::function<QString()> work)
{
    return QtFuture::makeReadyFuture().then(QtFuture::Launch::Async,
                                            [work = std::move(work)] { return work(); });
}

QFuture<QString> openWhenReady(QFuture<QString> ready)
{
    // No owner to guard: the file is written, so it is opened whoever asked.
    return ready.then(uiContext(), [](const QString &path) {
        if (ShareService *share = PlatformServices::instance().share())
            share->openPath(path);
        return path;
    });
}

} // namespace qf::deposit_files
