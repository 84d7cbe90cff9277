// Start-up and click cost of the window, offscreen. Form1 is compared, in the
// same run, with a bare QWidget holding the same number of plain controls at
// the same places: the ratio is what counts, not the absolute times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "form1.hpp"
#include "form_layout.hpp"
#include "qt_text.hpp"
#include "ratio_reporter.hpp"

namespace {

using namespace vultero::ui;

// Builds the window, shows it and waits for its first paint to finish.
template <typename Build>
void first_paint(benchmark::State& state, Build build) {
    for (auto _ : state) {
        auto window = build();
        window->show();
        window->grab();  // renders every control once, as the first paint does
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.get());
    }
}

// The same controls with the same texts and font, and nothing else.
std::unique_ptr<QWidget> plain_window() {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(px(client_width), px(client_height));
    window->setFont(control_font());
    for (const ControlSpec& row : controls()) {
        const QString text = qstr(row.text);
        QWidget* control = nullptr;
        switch (row.kind) {
        case Kind::Input: control = new QLineEdit(text, window.get()); break;
        case Kind::Button: control = new QPushButton(text, window.get()); break;
        case Kind::Result:
        case Kind::Caption:
        case Kind::Heading: control = new QLabel(text, window.get()); break;
        }
        control->setGeometry(px(row.left), px(row.top), px(row.width), px(row.height));
    }
    for (std::size_t i = 0; i < lines().size(); ++i) new QWidget(window.get());
    return window;
}

void PlainWindowFirstPaint(benchmark::State& state) { first_paint(state, plain_window); }
BENCHMARK(PlainWindowFirstPaint)->Unit(benchmark::kMicrosecond);

void Form1FirstPaint(benchmark::State& state) {
    first_paint(state, [] { return std::make_unique<Form1>(); });
}
BENCHMARK(Form1FirstPaint)->Unit(benchmark::kMicrosecond);

// One click on "Calcola" with the sample texts, until the boxes are repainted.
void Form1Click(benchmark::State& state) {
    Form1 form;
    form.show();
    QCoreApplication::processEvents();
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* last = form.findChild<QLabel*>(QStringLiteral("Label28"));
    for (auto _ : state) {
        button->click();
        last->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(Form1Click)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.print_ratio("Form1FirstPaint", "PlainWindowFirstPaint", "Form1 first paint / plain window first paint");
    return 0;
}
