#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Ratios of two pieces of work that hold from one run to the next. On a
// shared machine one measurement of each, one after the other, can swing by
// a factor of two. Here the two alternate within every iteration, so both
// see the same load, and each repetition yields one ratio; the median of the
// repetitions is reported with their spread.
//
// Times `measured` and `baseline`, `batch` calls each, alternately, once an
// iteration; the repetition's ratio and both times a call go to its counters.
// `prepare` runs untimed before each batch of `measured`.
template <typename Measured, typename Baseline, typename Prepare = void (*)()>
void alternate(
    benchmark::State& state, int batch, Measured measured, Baseline baseline, Prepare prepare = [] {}) {
    using clock = std::chrono::steady_clock;
    clock::duration measured_time{}, baseline_time{};
    for (auto _ : state) {
        prepare();
        const auto start = clock::now();
        for (int i = 0; i < batch; ++i) measured();
        const auto middle = clock::now();
        for (int i = 0; i < batch; ++i) baseline();
        baseline_time += clock::now() - middle;
        measured_time += middle - start;
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    const double measured_ns = std::chrono::duration<double, std::nano>(measured_time).count();
    const double baseline_ns = std::chrono::duration<double, std::nano>(baseline_time).count();
    state.counters["measured_ns"] = measured_ns / calls;
    state.counters["baseline_ns"] = baseline_ns / calls;
    state.counters["ratio"] = baseline_ns > 0 ? measured_ns / baseline_ns : 0;
}

// Whether `run` stopped early (an error, or a skip it asked for). Google
// Benchmark 1.8 replaced the flag `error_occurred` with `skipped`.
template <typename Run>
bool stopped_early(const Run& run) {
    if constexpr (requires { run.skipped; }) return run.skipped != 0;
    else return run.error_occurred;
}

// Shows the repetitions' summaries and keeps each repetition's ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a log or a pipe gets plain lines.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    // Every benchmark runs as repetitions unless the command line says
    // otherwise: these flags go before its own.
    static std::vector<char*> with_repetitions(int argc, char** argv) {
        static char repetitions[] = "--benchmark_repetitions=15";
        std::vector<char*> args{argv[0], repetitions};
        args.insert(args.end(), argv + 1, argv + argc);
        args.push_back(nullptr);
        return args;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const auto ratio = run.counters.find("ratio");
            if (stopped_early(run)) failed_.insert(run.run_name.function_name);
            else if (run.run_type == Run::RT_Iteration && ratio != run.counters.end())
                ratios_[run.run_name.function_name].push_back(ratio->second.value);
            // A single run is shown as it is; repetitions by their summaries.
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    // Prints "label (goal: at most G) (N repetitions, L to H): M", M being
    // the median of the repetitions' ratios and L and H the lowest and
    // highest, so that the ratio is the last number on the line. Returns M,
    // or 0 if `benchmark` did not run.
    double print_ratio(const std::string& benchmark, const char* label, double goal) {
        std::vector<double> ratios = ratios_[benchmark];
        if (ratios.empty()) return 0;
        std::sort(ratios.begin(), ratios.end());
        const std::size_t n = ratios.size();
        const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        std::printf("%s (goal: at most %.2f) (%zu repetitions, %.2f to %.2f): %.2f\n", label, goal, n,
                    ratios.front(), ratios.back(), median);
        return median;
    }

    // Whether `benchmark` stopped early: these benchmarks stop only when what
    // they would compare is not what they should.
    bool failed(const std::string& benchmark) const { return failed_.count(benchmark) != 0; }

private:
    std::map<std::string, std::vector<double>> ratios_;
    std::set<std::string> failed_;
};

// A ratio the program reports: its benchmark, what it compares, and the
// most it may be.
struct RatioGoal {
    const char* benchmark;
    const char* label;
    double goal;
};

// A benchmark program's main: runs the registered benchmarks with the
// reporter, then prints each named benchmark's ratio under its label and
// goal. Exits with 1 when a ratio misses its goal or its benchmark stopped
// with an error; a benchmark left out by --benchmark_filter is not counted.
inline int run_ratio_benchmarks(int argc, char** argv, std::initializer_list<RatioGoal> ratios) {
    std::vector<char*> args = RatioReporter::with_repetitions(argc, argv);
    argc = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int missed = 0;
    for (const RatioGoal& ratio : ratios) {
        const double median = reporter.print_ratio(ratio.benchmark, ratio.label, ratio.goal);
        std::fflush(stdout);  // each miss after its ratio's line
        if (reporter.failed(ratio.benchmark)) {
            std::fprintf(stderr, "%s: stopped with an error\n", ratio.benchmark);
            ++missed;
        } else if (median > ratio.goal) {
            std::fprintf(stderr, "%s: %.2f misses its goal of at most %.2f\n", ratio.benchmark, median,
                         ratio.goal);
            ++missed;
        }
    }
    return missed == 0 ? 0 : 1;
}
