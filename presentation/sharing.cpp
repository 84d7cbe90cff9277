/*
 * Shares cents by rounding the exact parts down and then handing out what the rounding left,
 * working in 128 bits until the parts are stored.
 */
#include "sharing.hpp"

#include <algorithm>
#include <numeric>

namespace vultero::presentation {

std::optional<std::vector<std::int64_t>> largest_remainder(std::int64_t cents,
                                                           std::span<const std::int64_t> weights) {
    if (weights.empty()) return std::vector<std::int64_t>{};
    // 128 bits: a year's spending in cents times a weight fits with room.
    __int128 total = 0;
    for (const std::int64_t weight : weights) {
        if (weight < 0) return std::nullopt;
        total += weight;
    }
    // A weight of none takes nothing; all of none share nothing.
    if (total == 0) return std::nullopt;
    const bool negative = cents < 0;
    // Widened before the sign is turned, because the lowest 64-bit value has no positive
    // counterpart in 64 bits.
    const __int128 amount = negative ? -static_cast<__int128>(cents) : cents;
    std::vector<std::int64_t> parts(weights.size());
    std::vector<__int128> remainders(weights.size());
    __int128 given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const __int128 exact = amount * weights[i];
        parts[i] = static_cast<std::int64_t>(exact / total);
        remainders[i] = exact % total;
        given += parts[i];
    }
    std::vector<std::size_t> order(weights.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort has to be stable: it is what keeps earlier rows first among equal remainders.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // The cents left are fewer than the rows with a remainder, so the index stays inside the order
    // and a weight of 0 is not reached. 100 cents over weights 1, 1, 1 give 33 each with 1 left,
    // hence 34, 33, 33.
    for (std::size_t i = 0; given < amount; ++i, ++given) ++parts[order[i]];
    if (negative)
        for (std::int64_t& part : parts) part = -part;
    return parts;
}

}  // namespace vultero::presentation
