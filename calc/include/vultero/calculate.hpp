#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "vultero/checked.hpp"
#include "vultero/number_text.hpp"
#include "vultero/quantities.hpp"

namespace vultero {

// The window's input fields, by their control names.
enum class InputField {
    Text1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    Text10,
    Text11,
    Text12
};

// The window's result boxes, by their control names, in the order they are written.
enum class ResultBox {
    Label26,
    Label27,
    Label15,
    Label49,
    Label62,
    Label1,
    Label6,
    Label8,
    Label31,
    Label17,
    Label20,
    Label21,
    Label28
};

// The checked evaluations: stored formulas 1-10 and display-only expressions D1-D6.
enum class Step {
    Formula1,
    Formula2,
    Formula3,
    Formula4,
    Formula5,
    Formula6,
    Formula7,
    Formula8,
    Formula9,
    Formula10,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6
};

inline constexpr int input_field_count = 12;
inline constexpr int result_box_count = 13;

std::string_view name(InputField field);
std::string_view name(ResultBox box);
std::string_view name(Step step);

// The box that shows the value a step computes, in the order the
// calculation writes them; formulas 1, 2 and 5 yield intermediate
// quantities that no box shows. The one statement of which box is whose.
std::optional<ResultBox> shown_in(Step step);

// The fields a step's value is computed from, through the steps before it,
// in the order the calculation reads them; and of those, the ones its
// divisor is computed from (none where it divides by a constant or not at
// all). A fault at the step lies in their values.
struct StepFields {
    std::span<const InputField> expression;
    std::span<const InputField> divisor;
};
StepFields fields_of(Step step);

// What the calculation needs of the window: the text of an input field, and a
// way to replace the text of a result box.
class FormIo {
public:
    virtual ~FormIo() = default;
    virtual std::string text(InputField field) = 0;
    virtual void show(ResultBox box, std::string_view text) = 0;
};

struct Completed {
    bool operator==(const Completed&) const = default;
};

struct ArithmeticFault {
    Step step;
    FaultKind kind;
    bool operator==(const ArithmeticFault&) const = default;
};

struct InvalidInput {
    InputField field;
    InputError error;
    bool operator==(const InvalidInput&) const = default;
};

using Outcome = std::variant<Completed, ArithmeticFault, InvalidInput>;

// Reads the fields, derives every quantity in its fixed order and writes the
// thirteen boxes. At the first field that is not a number or the first faulty
// step it stops: what was assigned and written until then stays, nothing later
// is read, computed or written.
Outcome calculate(Quantities& q, FormIo& io);

}  // namespace vultero
