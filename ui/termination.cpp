#include "termination.hpp"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace vultero::ui {
namespace {

QPointer<QWidget> closing;

#if defined(Q_OS_UNIX)
// The signal's end writes, the event loop's reads: a handler may do no more
// than write(), and the window closes once the loop is back.
int ends[2] = {-1, -1};

void on_terminate(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(ends[0], &byte, 1);
    errno = saved;
}

void on_requested() {
    char bytes[64];
    while (::read(ends[1], bytes, sizeof bytes) > 0) {
    }
    if (closing && !QApplication::activeModalWidget()) closing->close();
}
#endif

}  // namespace

void close_on_termination(QWidget* window) {
    closing = window;
#if defined(Q_OS_UNIX)
    if (ends[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return;
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { on_requested(); });
    struct sigaction action {};
    action.sa_handler = on_terminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

}  // namespace vultero::ui
