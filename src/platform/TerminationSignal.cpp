/*
 * Each SIGTERM puts a byte in the pipe, which wakes the notifier; drain then empties the pipe and
 * emits received. The pipe is at file scope because a signal handler is given no object.
 */
#include "platform/TerminationSignal.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// The pipe's ends: the handler writes, the event loop reads.
int pipeEnds[2] = { -1, -1 };

extern "C" void onTermination(int)
{
    // The handler may interrupt code about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // Full (requests not yet read): one is enough.
    static_cast<void>(::write(pipeEnds[1], &byte, 1));
    errno = saved;
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    // Non-blocking, so that neither a full pipe stalls the handler nor an empty one drain.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::drain);
    struct sigaction action {
    };
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    if (!notifier_)
        return;
    ::signal(SIGTERM, SIG_DFL);
    // The default action is back before the pipe closes, so no later signal writes to a closed
    // end.
    delete notifier_;
    for (int& end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignal::drain()
{
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) { }
    emit received();
}
