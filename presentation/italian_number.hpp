#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vultero::presentation {

// A number as the window shows it ("21924.24", "1.320", "0,6"), written
// the Italian way for the page: a point between thousands and a decimal
// comma, with the decimals it had ("21.924,24", "1,320", "0,6"). The point
// of a field is its decimal mark, as the calculation reads it. A number
// with an exponent only gets the comma; any other text stays as it is.
std::string italian_number(std::string_view shown);

// `value` to `decimals` decimals, rounded as the calculation rounds it, in
// Italian form: "21.924,24".
std::string italian_fixed(double value, int decimals);

// A whole number of cents in Italian form: "-1.234,05".
std::string italian_cents(std::int64_t cents);

// A count with the points of the thousands: "5.242.880".
std::string italian_count(std::size_t count);

// Whether `text` is a number grouped the Italian way, which the calculation
// does not read: one to three digits, then groups of a point and three
// digits, then perhaps a comma and decimals ("1.000", "12.345,6",
// "-1.000.000,50").
bool italian_grouping(std::string_view text);

}  // namespace vultero::presentation
