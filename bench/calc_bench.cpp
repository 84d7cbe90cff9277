// One whole calculation from the sample texts against its floor: the bare
// conversions it cannot avoid (12 std::from_chars of the field texts and 13
// shortest std::to_chars of the results). Run both in one process and compare
// the ratio, not the absolute times.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "ratio_reporter.hpp"
#include "recording_form.hpp"
#include "vultero/calculate.hpp"

namespace {

using vultero::testing::RecordingForm;

void WholeCalculation(benchmark::State& state) {
    RecordingForm form;
    vultero::Quantities q;
    for (auto _ : state) {
        form.events.clear();
        auto outcome = vultero::calculate(q, form);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(form.boxes);
    }
}
BENCHMARK(WholeCalculation);

// The thirteen values the boxes show after a calculation from the sample
// texts, in full precision.
std::array<double, vultero::result_box_count> sample_results() {
    RecordingForm form;
    vultero::Quantities q;
    vultero::calculate(q, form);
    const double useful = q.MWhAcqCaldEff + q.MWhRiscEff;
    return {q.EurosuMWh, q.litriGasAcqCald, q.litriGasAcqCald * q.costoGasAlLitro / q.AcquaCalda,
            q.MWhAcqCaldEff, useful, useful * q.EurosuMWhTele, q.SpesaGas,
            q.litriGasAcqCald + q.litriGasRisc, q.litriGasRisc,
            q.litriGasRisc * q.costoGasAlLitro / q.MWhRiscEff, q.euroRiscUt, q.euroAcqCaldUt,
            q.euroAcqCaldUt + q.euroRiscUt};
}

void ConversionFloor(benchmark::State& state) {
    const auto results = sample_results();
    std::array<char, 32> buffer{};
    for (auto _ : state) {
        for (std::string_view text : vultero::testing::sample_texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
        for (double value : results) {
            benchmark::DoNotOptimize(value);
            auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            benchmark::DoNotOptimize(written);
            benchmark::DoNotOptimize(buffer);
        }
    }
}
BENCHMARK(ConversionFloor);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.print_ratio("WholeCalculation", "ConversionFloor",
                         "whole calculation / conversion floor (goal: at most 1.50)");
    return 0;
}
