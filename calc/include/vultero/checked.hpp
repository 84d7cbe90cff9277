#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace vultero {

enum class FaultKind : std::uint8_t {
    DivisionByZero = 1,  // a non-zero number divided by zero
    InvalidOperation,    // a result that is no number, such as 0 / 0
    Overflow,            // a result too large for a double
};

// A double that remembers the first faulty operation of the expression that
// produced it. Every operation on finite operands is checked, not only the
// final result, so an intermediate overflow is caught even when a later
// division would bring the value back into range. Floating-point exception
// flags are not used: the compiler is free to reorder the operations that
// raise them.
class Checked {
public:
    constexpr Checked(double value) : value_(value) {}  // NOLINT: implicit on purpose

    constexpr double value() const { return value_; }
    constexpr std::optional<FaultKind> fault() const {
        return fault_ == 0 ? std::nullopt : std::optional(static_cast<FaultKind>(fault_));
    }

    friend Checked operator+(Checked a, Checked b) { return apply(a, b, a.value_ + b.value_, false); }
    friend Checked operator-(Checked a, Checked b) { return apply(a, b, a.value_ - b.value_, false); }
    friend Checked operator*(Checked a, Checked b) { return apply(a, b, a.value_ * b.value_, false); }
    friend Checked operator/(Checked a, Checked b) { return apply(a, b, a.value_ / b.value_, true); }

private:
    static Checked apply(Checked a, Checked b, double result, bool division) {
        Checked out(result);
        out.fault_ = a.fault_ != 0 ? a.fault_ : b.fault_;
        if (out.fault_ == 0 && !std::isfinite(result)) [[unlikely]]
            out.fault_ = static_cast<std::uint8_t>(classify(result, division && b.value_ == 0.0));
        return out;
    }

    static FaultKind classify(double result, bool by_zero) {
        if (std::isnan(result)) return FaultKind::InvalidOperation;
        return by_zero ? FaultKind::DivisionByZero : FaultKind::Overflow;
    }

    double value_;
    std::uint8_t fault_ = 0;  // a FaultKind, or 0 for none
};

}  // namespace vultero
