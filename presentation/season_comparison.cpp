/*
 * Pairs this season's rows with the users of the earlier season and measures how far each heating
 * reading has moved. A set of claimed earlier users runs through the whole matching: pairs made by
 * hand enter it first, then matches by name, and whoever is not in it at the end is listed as
 * gone. The winter factor is worked out beforehand, since the earlier readings are scaled by it
 * before the change is taken.
 */
#include "season_comparison.hpp"

#include <cmath>
#include <set>

#include "ascii.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {

// A run of blanks is only remembered, and written as one space when the next character arrives, so
// "Int. \t 7" gives "int. 7".
std::string matching_name(std::string_view name) {
    std::string key;
    bool blank = false;
    for (const char c : trimmed(name)) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !key.empty()) key += ' ';
        blank = false;
        key += ascii_lower(c);
    }
    return key;
}

Comparison compare_seasons(std::span<const UserRow> users, const PastSeason& past,
                           std::optional<double> degree_days,
                           const std::map<std::size_t, std::size_t>& by_hand) {
    Comparison comparison;
    comparison.users.resize(users.size());
    // Both figures must be above zero: the earlier one divides, and a factor of 0 would wipe out
    // the earlier readings.
    if (degree_days && past.degree_days && *past.degree_days > 0 && *degree_days > 0)
        comparison.winter_factor = *degree_days / *past.degree_days;
    // Each earlier user goes to one row at most: by hand first, then by
    // name, the first row of a name taking it.
    std::set<std::size_t> taken;
    // The insertion is tested last, so a pair out of range claims nobody. The map runs by row, so
    // of two rows paired with one earlier user the lower keeps it, and the other can still match
    // by name.
    for (const auto& [row, earlier] : by_hand)
        if (row < users.size() && earlier < past.users.size() && taken.insert(earlier).second)
            comparison.users[row].past = earlier;
    // Equal keys stay in the order they were inserted, so two earlier users of one name go to this
    // season's rows in their own order.
    std::multimap<std::string, std::size_t> by_name;
    for (std::size_t i = 0; i < past.users.size(); ++i)
        if (!taken.count(i)) by_name.emplace(matching_name(past.users[i].name), i);
    for (std::size_t row = 0; row < users.size(); ++row) {
        if (users[row].empty() || comparison.users[row].past) continue;
        const std::string key = matching_name(users[row].name);
        if (key.empty()) continue;
        for (auto [at, end] = by_name.equal_range(key); at != end; ++at)
            if (taken.insert(at->second).second) {
                comparison.users[row].past = at->second;
                break;
            }
    }
    for (std::size_t row = 0; row < users.size(); ++row) {
        ComparedUser& compared = comparison.users[row];
        if (users[row].empty()) continue;
        if (!compared.past) {
            comparison.new_users.push_back(row);
            continue;
        }
        // With 10 MWh earlier and a factor of 1.2 the base is 12; a reading of 18 now is +50 %,
        // which is not yet remarkable.
        const double earlier = past.users[*compared.past].heating * comparison.winter_factor.value_or(1);
        compared.past_heating = earlier;
        const ParsedNumber parsed = parse_number(users[row].heating_mwh);
        const double* now = std::get_if<double>(&parsed);
        if (now && earlier > 0) {
            compared.change_percent = (*now - earlier) / earlier * 100;
            compared.remarkable = std::abs(*compared.change_percent) > 50;
        }
    }
    for (std::size_t i = 0; i < past.users.size(); ++i)
        if (!taken.count(i)) comparison.gone_users.push_back(i);
    return comparison;
}

}  // namespace vultero::presentation
