#include "screen_reader_noise.hpp"

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <string>

namespace vultero::ui {
namespace {

struct Noise {
    std::string_view category;
    std::string_view starts;
};

// Empty for the Qt versions between.
const std::initializer_list<Noise> known = {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4 offers each key to the screen reader and waits for its answer
    // a short while; when Orca 43 answers late, Qt says so and hands the key
    // on to the window, as it would have anyway, and says so again when the
    // late answer comes.
    {"default", "QSpiApplication::keyEventError "},
    {"default", "QSpiApplication::notifyKeyboardListenerCallback with no queued key called"},
    // Qt 6.4's accessible table, asked for the cells of a row just after
    // the save dialog's folder list lost it, says so and answers nothing.
    {"default", "QAccessibleTable::child: Invalid index at: "},
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 sends no window:destroy event, and says so when a screen
    // reader asks for it, as Orca 48 does when it starts.
    {"qt.accessibility.atspi", "Subscription string not handled: \"Window:Destroy:\""},
    // Qt 6.8's accessible table, asked by Orca 48 where its viewport stands
    // among its children, which are only its cells and headers, says so.
    {"default", "WARNING QAccessibleTable::indexOfChild Fix my children... QAccessible::Client"},
#endif
};

QtMessageHandler passed_on = nullptr;

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtDebugMsg) {
        const std::string text = message.toStdString();
        if (is_screen_reader_noise(context.category ? context.category : "", text)) return;
    }
    passed_on(type, context, message);
}

}  // namespace

bool is_screen_reader_noise(std::string_view category, std::string_view message) {
    for (const Noise& noise : known)
        if (category == noise.category && message.starts_with(noise.starts)) return true;
    return false;
}

void quiet_screen_reader_noise() {
    if (!passed_on) passed_on = qInstallMessageHandler(on_message);
}

}  // namespace vultero::ui
