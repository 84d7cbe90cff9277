#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "user_split.hpp"

namespace vultero::presentation {

// What this season keeps of the one before: its period and degree days,
// and each user's readings and total as that season billed them.
struct PastUser {
    std::string name;
    double heating = 0, hot_water = 0;
    std::int64_t total = 0;  // cents
    bool operator==(const PastUser&) const = default;
};
struct PastSeason {
    std::string period;
    std::optional<double> degree_days;
    std::vector<PastUser> users;
    bool operator==(const PastSeason&) const = default;
};

// A user's name as the two seasons are matched by: blanks trimmed and
// made one, letters in any case ("int. 7" is "Int. 7").
std::string matching_name(std::string_view name);

// One user against the season before: the earlier heating reading,
// corrected for the winter where both seasons have degree days, and the
// change in percent; `remarkable` past ±50 %, the usual sign of a meter
// that failed, a reading typed wrong or a flat left empty.
struct ComparedUser {
    std::optional<std::size_t> past;  // the earlier season's user
    std::optional<double> past_heating, change_percent;
    bool remarkable = false;
};

struct Comparison {
    std::vector<ComparedUser> users;  // one a row of this season's
    // Users with no match on either side: this season's rows, and the
    // earlier season's users.
    std::vector<std::size_t> new_users, gone_users;
    // This season's degree days over the earlier one's, when both are known.
    std::optional<double> winter_factor;
};

// This season's `users` against `past`, with `degree_days` for this season,
// each matched by name, or by hand where `by_hand` pairs a row with an
// earlier user.
Comparison compare_seasons(std::span<const UserRow> users, const PastSeason& past,
                           std::optional<double> degree_days,
                           const std::map<std::size_t, std::size_t>& by_hand = {});

}  // namespace vultero::presentation
