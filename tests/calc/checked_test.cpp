/*
 * Runs short chains of arithmetic through Checked and compares the fault each one reports with the
 * expected one, nullopt standing for none. A row holds its chain as a function, so the arithmetic
 * runs in the test body and not while the table is built. One more test looks at the resulting
 * numbers, which the table leaves out.
 */
#include "vultero/checked.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace vultero {
namespace {

// At namespace scope, so the lambdas below can use it without a capture and still convert to the
// plain function pointer in Case.
constexpr double max = std::numeric_limits<double>::max();

struct Case {
    const char* name;
    Checked (*expression)();
    std::optional<FaultKind> fault;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class CheckedArithmetic : public ::testing::TestWithParam<Case> {};

// Reports the first faulty operation of an expression.
TEST_P(CheckedArithmetic, FirstFault) { EXPECT_EQ(GetParam().expression().fault(), GetParam().fault); }

INSTANTIATE_TEST_SUITE_P(
    Expressions, CheckedArithmetic,
    ::testing::Values(
        Case{"PlainArithmetic", [] { return (Checked(50) - 10) * 1000 * 459 / 0.6; }, std::nullopt},
        Case{"NonZeroOverZero", [] { return Checked(1) / 0.0; }, FaultKind::DivisionByZero},
        Case{"NegativeOverMinusZero", [] { return Checked(-1) / -0.0; }, FaultKind::DivisionByZero},
        Case{"ZeroOverZero", [] { return Checked(0) / 0.0; }, FaultKind::InvalidOperation},
        Case{"ProductOverflows", [] { return Checked(max) * 2; }, FaultKind::Overflow},
        Case{"SumOverflows", [] { return Checked(max) + max; }, FaultKind::Overflow},
        Case{"DifferenceOverflows", [] { return Checked(-max) - max; }, FaultKind::Overflow},
        Case{"QuotientOverflows", [] { return Checked(max) / 0.5; }, FaultKind::Overflow},
        // The final division would bring the value back into range.
        Case{"IntermediateOverflow", [] { return Checked(max) * 10 / 100; }, FaultKind::Overflow},
        Case{"FaultInDivisor", [] { return Checked(1) / (Checked(max) + max); }, FaultKind::Overflow},
        Case{"FirstFaultWins", [] { return Checked(0) / 0.0 + Checked(1) / 0.0; },
             FaultKind::InvalidOperation},
        Case{"UnderflowIsNoFault", [] { return Checked(1e-300) * 1e-300; }, std::nullopt},
        Case{"SubnormalIsNoFault", [] { return Checked(1e-310) / 10; }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckedArithmetic, KeepsTheValueOfTheLastOperation) {
    // The expected side is the same double sum, 0.30000000000000004 and not 0.3, so both must
    // round alike.
    EXPECT_EQ((Checked(0.1) + 0.2).value(), 0.1 + 0.2);
    // The true product, 1e-600, lies far below the smallest subnormal, about 4.9e-324, and rounds
    // to zero.
    EXPECT_EQ((Checked(1e-300) * 1e-300).value(), 0.0);
}

}  // namespace
}  // namespace vultero
