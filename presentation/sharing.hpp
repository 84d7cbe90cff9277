#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vultero::presentation {

// How the cost no meter measures is shared: not at all, in equal parts, or
// by each user's thousandths of the building.
enum class SharingRule { None, Equal, Millesimi };

// `cents` shared in proportion to `weights` (none negative), each part a
// whole number of cents and the parts adding up to `cents` exactly: each
// gets the whole cents of its exact part, and the cents left go one each to
// the largest remainders, earlier rows first on a tie (largest remainder).
// A weight of 0 gets nothing. A negative amount is shared as its opposite,
// then negated. None when a weight is below zero, when all are 0, or when
// the sums do not fit.
std::optional<std::vector<std::int64_t>> largest_remainder(std::int64_t cents,
                                                           std::span<const std::int64_t> weights);

}  // namespace vultero::presentation
