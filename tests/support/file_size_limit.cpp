/*
 * Forks the process, runs a caller's function in the child under a lowered file-size limit and
 * carries its text back over a pipe. The child writes the text once and exits; the parent reads
 * until end of file, then reaps the child and uses its exit status to choose between that text and
 * a failure message.
 */
#include "support/file_size_limit.h"

#include <QByteArray>

#include <exception>

#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qf::test {
namespace {

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

[[noreturn]] void runChild(int fd, long long limitBytes, const std::function<QString()> &body)
{
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
    };
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard one stays as getrlimit reported it.
    limit.rlim_cur = rlim_t(limitBytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        writeAll(fd, "child could not set the limit");
        ::_exit(1);
    }
    QString result;
    try {
        result = body();
    } catch (const std::exception &error) {
        result = QStringLiteral("exception: ") + QString::fromUtf8(error.what());
    }
    // The pipe is not a file: the limit does not apply to it.
    writeAll(fd, result.toUtf8());
    ::close(fd);
    ::_exit(0);
}

} // namespace

QString inChildWithFileSizeLimit(long long limitBytes, const std::function<QString()> &body, int timeoutMs)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("child not started: no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("child not started: fork failed");
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], limitBytes, body);
    }
    ::close(fds[1]);

    QByteArray output;
    bool timedOut = false;
    // Read to the end before waitpid: a pipe holds a bounded amount, so a child with a long text
    // would block in write and never exit. Each poll waits timeoutMs afresh.
    for (;;) {
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, timeoutMs);
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, n);
    }
    ::close(fds[0]);
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (timedOut)
        return QStringLiteral("child timed out");
    // The number shown is the raw wait status: on Linux _exit(1) appears as 256, a SIGKILL as 9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child failed (status %1): %2").arg(status).arg(QString::fromUtf8(output));
    return QString::fromUtf8(output);
}

} // namespace qf::test
