#pragma once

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

}  // namespace vultero::presentation
