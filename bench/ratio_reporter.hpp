#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Prints the runs as usual and keeps each benchmark's time, so that a program
// can report the ratio of two benchmarks measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) real_ns_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // Prints "label: measured / baseline" when both ran.
    void print_ratio(const std::string& measured, const std::string& baseline, const char* label) {
        const double a = real_ns_[measured], b = real_ns_[baseline];
        if (a > 0 && b > 0) std::printf("%s: %.2f\n", label, a / b);
    }

private:
    std::map<std::string, double> real_ns_;
};
