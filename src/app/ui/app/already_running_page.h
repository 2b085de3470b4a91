#pragma once

#include <QWidget>

#include <functional>

namespace qf {

// Shown instead of everything else when another copy holds the lock.
class AlreadyRunningPage final : public QWidget
{
    Q_OBJECT
public:
    // exitProcess ends the process with the given status; the default leaves
    // the event loop, so the host's main returns that status.
    explicit AlreadyRunningPage(std::function<void(int)> exitProcess = {}, QWidget *parent = nullptr);

private:
    std::function<void(int)> m_exitProcess;
};

} // namespace qf
