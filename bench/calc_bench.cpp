// One whole calculation from the sample texts against its floor: the bare
// conversions it cannot avoid (12 std::from_chars of the field texts and 13
// shortest std::to_chars of the results, copied out). The two alternate in
// one loop and the ratio counts, not the absolute times. The floor reads the
// texts at run time, as the calculation does, not from constants the
// compiler could see through.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ratio_reporter.hpp"
#include "sample.hpp"
#include "season_account.hpp"
#include "user_split.hpp"
#include "vultero/calculate.hpp"

namespace {

// The sample's field texts, looked up once before the clock runs.
std::array<std::string_view, vultero::input_field_count> sample_texts() {
    std::array<std::string_view, vultero::input_field_count> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = vultero::sample::text(static_cast<vultero::InputField>(i));
    return texts;
}

// The least a window can do: hand out the sample texts and copy each box's
// text into a buffer of its own, as the floor copies its renderings. The
// recording test double would add its log and string assignments.
class SampleForm : public vultero::FormIo {
public:
    std::string text(vultero::InputField field) override {
        return std::string(texts[static_cast<std::size_t>(field)]);
    }
    void show(vultero::ResultBox box, std::string_view text) override {
        text.copy(boxes[static_cast<std::size_t>(box)].data(), boxes[0].size());
    }
    std::array<std::string_view, vultero::input_field_count> texts = sample_texts();
    std::array<std::array<char, 32>, vultero::result_box_count> boxes{};
};

// The thirteen numbers the boxes show after a calculation from the sample
// texts, as the floor renders them.
std::array<double, vultero::result_box_count> sample_results() {
    std::array<double, vultero::result_box_count> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view text = vultero::sample::boxes[i];
        std::from_chars(text.data(), text.data() + text.size(), values[i]);
    }
    return values;
}

void CalculationAgainstFloor(benchmark::State& state) {
    SampleForm form;
    vultero::Quantities q;
    const auto calculation = [&] {
        auto outcome = vultero::calculate(q, form);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(form.boxes);
    };

    const auto texts = sample_texts();
    const auto results = sample_results();
    std::array<std::array<char, 32>, vultero::result_box_count> boxes{};
    const auto floor = [&] {
        for (std::string_view text : texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
        // The results themselves: GCC 12 made a copy of each passed through
        // DoNotOptimize into one stray number from the stack, rendered 13 times.
        for (std::size_t i = 0; i < results.size(); ++i)
            std::to_chars(boxes[i].data(), boxes[i].data() + boxes[i].size(), results[i]);
        benchmark::DoNotOptimize(boxes);
    };
    // Ten calls a batch keep the clock's own cost out; the count comes from
    // the argument so that the compiler cannot fold the batch loop.
    alternate(state, static_cast<int>(state.range(0)), calculation, floor);
}
BENCHMARK(CalculationAgainstFloor)->Arg(10)->Unit(benchmark::kMicrosecond);

// Splitting the building's cost among 10,000 users against 10,000 whole
// calculations, each of one user.
void SplitAgainstCalculations(benchmark::State& state) {
    const auto users_count = static_cast<std::size_t>(state.range(0));
    SampleForm form;
    vultero::Quantities building;
    vultero::calculate(building, form);
    std::vector<vultero::presentation::UserRow> users;
    for (std::size_t i = 0; i < users_count; ++i)
        users.push_back({"Utente " + std::to_string(i), std::to_string(1 + i % 7) + ".25",
                         std::to_string(2 + i % 5) + ",5"});
    const auto split = [&] {
        auto result = vultero::presentation::split_costs(building, users);
        benchmark::DoNotOptimize(result);
    };
    const auto calculations = [&] {
        for (std::size_t i = 0; i < users_count; ++i) {
            vultero::Quantities q;
            auto outcome = vultero::calculate(q, form);
            benchmark::DoNotOptimize(outcome);
        }
    };
    alternate(state, 1, split, calculations);
}
BENCHMARK(SplitAgainstCalculations)->Arg(10000)->Unit(benchmark::kMillisecond);

// The season's account among 10,000 users (30 % fixed, the maintenance by
// millesimi, two items, advances) against today's split of the same users.
void AccountAgainstSplit(benchmark::State& state) {
    const auto users_count = static_cast<std::size_t>(state.range(0));
    SampleForm form;
    vultero::Quantities building;
    vultero::calculate(building, form);
    std::vector<vultero::presentation::UserRow> users;
    for (std::size_t i = 0; i < users_count; ++i) {
        vultero::presentation::UserRow user{"Utente " + std::to_string(i),
                                            std::to_string(1 + i % 7) + ".25",
                                            std::to_string(2 + i % 5) + ",5",
                                            {},
                                            std::to_string(1 + i % 9)};
        user.property_millesimi = std::to_string(2 + i % 4);
        user.advances = std::to_string(100 + i % 50);
        users.push_back(std::move(user));
    }
    vultero::presentation::AccountSettings settings;
    settings.sharing = vultero::presentation::HeatingSharing::FixedAndConsumption;
    settings.fixed_heating_percent = "30";
    settings.items = {{"Energia elettrica", "850", vultero::presentation::Criterion::EqualParts},
                      {"Scale", "1200", vultero::presentation::Criterion::PropertyMillesimi}};
    settings.with_advances = true;
    const auto account = [&] {
        auto result = vultero::presentation::season_account(building, users, settings);
        benchmark::DoNotOptimize(result);
    };
    const auto split = [&] {
        auto result = vultero::presentation::split_costs(building, users,
                                                         vultero::presentation::SharingRule::Millesimi);
        benchmark::DoNotOptimize(result);
    };
    alternate(state, 1, account, split);
}
BENCHMARK(AccountAgainstSplit)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return run_ratio_benchmarks(
        argc, argv,
        {{"CalculationAgainstFloor", "whole calculation / conversion floor", 1.85},
         {"SplitAgainstCalculations", "split among 10,000 users / 10,000 calculations", 0.5},
         {"AccountAgainstSplit", "season's account among 10,000 users / the split at the calculation's price",
          1.5}});
}
