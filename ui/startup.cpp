#include "startup.hpp"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "messages.hpp"

namespace vultero::ui {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A message of Qt's, kept to be passed on once the window system is there.
struct Message {
    QtMsgType type;
    std::string category;
    QString text;
};

// The guard's state: Qt's message handler is a plain function.
struct Held {
    QtMessageHandler previous = nullptr;
    std::vector<Message> messages;
    std::FILE* printed = nullptr;  // standard error meanwhile, for the
    int saved_stderr = -1;         // libraries under Qt that print to it
};
Held held;

std::string read_printed() {
    std::string text;
    if (!held.printed) return text;
    std::fflush(held.printed);
    std::rewind(held.printed);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held.printed)) > 0;) text.append(buffer, n);
    return text;
}

void restore_stderr() {
#if defined(Q_OS_UNIX)
    if (held.saved_stderr >= 0) {
        std::fflush(stderr);
        dup2(held.saved_stderr, STDERR_FILENO);
        close(held.saved_stderr);
        held.saved_stderr = -1;
    }
#endif
}

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        held.messages.push_back({type, context.category ? context.category : "", message});
        return;
    }
    // Qt is giving up on the window system: say why in one line, and leave
    // without the abort (and its core file) that would follow.
    std::string said = read_printed();
    for (const Message& held_message : held.messages)
        said.append(held_message.text.toStdString()).append("\n");
    said.append(message.toStdString());
    restore_stderr();
    const std::string display = environment("DISPLAY"), wayland = environment("WAYLAND_DISPLAY"),
                      platform = environment("QT_QPA_PLATFORM");
    std::fprintf(stderr, "%s\n", presentation::startup_failure({display, wayland, platform, said}).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

StartupGuard::StartupGuard() {
#if defined(Q_OS_UNIX)
    std::fflush(stderr);
    held.printed = std::tmpfile();
    if (held.printed) {
        held.saved_stderr = dup(STDERR_FILENO);
        dup2(fileno(held.printed), STDERR_FILENO);
    }
#endif
    held.previous = qInstallMessageHandler(on_message);
}

StartupGuard::~StartupGuard() { started(); }

void StartupGuard::started() {
    if (!held.previous) return;
    qInstallMessageHandler(held.previous);
    held.previous = nullptr;
    const std::string printed = read_printed();
    if (held.printed) std::fclose(held.printed);
    held.printed = nullptr;
    restore_stderr();
    std::fputs(printed.c_str(), stderr);
    for (const Message& message : held.messages)
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                          message.text);
    held.messages.clear();
}

}  // namespace vultero::ui
