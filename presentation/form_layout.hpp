#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "vultero/calculate.hpp"

namespace vultero::presentation {

// Positions and sizes are in twips, 1/1440 inch, as the layout was drawn at
// 15 twips to the pixel. They become device-independent pixels, and Qt's
// high-DPI scaling maps those to the screen.
inline constexpr int twips_per_pixel = 15;
constexpr int px(int twips) { return twips / twips_per_pixel; }

inline constexpr int client_width = 11475;
inline constexpr int client_height = 7905;
inline constexpr std::string_view window_title = "Vultero2";

// A heading is a caption that names no control and titles the rows below it.
enum class Kind { Input, Button, Result, Caption, Heading };
enum class Align { Left, Right };
// A result box's background: plain white, or the colour the layout calls the
// text of an active title bar. Qt has no such colour role; the window uses
// the highlighted-text colour, white in the usual schemes as that one is.
enum class Background { None, White, TitleBarText };

// Which control a row of the table is: a field or a box of the calculation,
// by its enumerator, so that the compiler checks the link, or any other
// control by its name.
class ControlId {
public:
    constexpr ControlId(InputField field) : id_(field) {}
    constexpr ControlId(ResultBox box) : id_(box) {}
    constexpr ControlId(std::string_view name) : id_(name) {}
    constexpr ControlId(const char* name) : id_(std::string_view(name)) {}

    // The control's name, also its widget's objectName.
    std::string_view name() const;
    constexpr const InputField* field() const { return std::get_if<InputField>(&id_); }
    constexpr const ResultBox* box() const { return std::get_if<ResultBox>(&id_); }
    friend constexpr bool operator==(const ControlId&, const ControlId&) = default;

private:
    std::variant<std::string_view, InputField, ResultBox> id_;
};

struct ControlSpec {
    Kind kind;
    ControlId id;
    int left, top, width, height;
    std::string_view text;  // initial text of an input, or a caption
    Align align = Align::Left;
    Background background = Background::None;
    std::optional<ControlId> buddy = {};  // for a caption: the control it stands beside and names
    int focus = 0;                        // place in the focus order, 0 for none
    // What a statement writes after the number of a field or a box: "€" for
    // an amount, the unit of a quantity, nothing for an efficiency or where
    // the caption says it.
    std::string_view unit = {};
};

struct LineSpec {
    std::string_view name;
    int from_x, from_y, to_x, to_y;
};

inline constexpr int line_width_px = 3;

// A result box keeps its digits this far from its border, on either side.
inline constexpr int result_margin_px = 2;
// A number too wide for its box at the window's font is drawn in smaller
// sizes of that font, down to this one (6 pt at 96 dpi, scaled with the
// window); one still too wide then shows only its last digits after "…".
inline constexpr int result_min_pixel_size = 8;

// The line that names the fields whose figures look wrong after a
// calculation (hints.hpp): right of "Calcola" and above the first captions,
// room no control of the table takes. Not in the table, which is what the
// window reads, copies and prints; hidden while there is nothing to name.
struct Place {
    int left, top, width, height;
};
inline constexpr Place hint_line{1620, 90, 3240, 600};
inline constexpr std::string_view hint_line_name = "Hints";

std::span<const ControlSpec> controls();
std::span<const LineSpec> lines();

// The caption that stands beside `control` in `table`, or an empty view.
std::string_view caption_of(const ControlId& control, std::span<const ControlSpec> table = controls());
// Not by name: a name never equals a field's or a box's typed id.
std::string_view caption_of(std::string_view, std::span<const ControlSpec> = controls()) = delete;

// The unit of `control`'s row in `table`, or an empty view.
std::string_view unit_of(const ControlId& control, std::span<const ControlSpec> table = controls());
std::string_view unit_of(std::string_view, std::span<const ControlSpec> = controls()) = delete;

}  // namespace vultero::presentation
