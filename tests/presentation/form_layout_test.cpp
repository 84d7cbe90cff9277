#include "form_layout.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

using vultero::presentation::ControlSpec;
using vultero::presentation::Kind;

namespace {

// The window finds each field and box of the calculation by the table's
// enumerators: each must stand in the table once, on a row of its kind.
TEST(ControlTable, HoldsEveryFieldAndBoxOnce) {
    std::set<vultero::InputField> fields;
    std::set<vultero::ResultBox> boxes;
    for (const ControlSpec& row : vultero::presentation::controls()) {
        EXPECT_EQ(row.id.field() != nullptr, row.kind == Kind::Input) << row.id.name();
        EXPECT_EQ(row.id.box() != nullptr, row.kind == Kind::Result) << row.id.name();
        if (const auto* field = row.id.field()) {
            EXPECT_TRUE(fields.insert(*field).second) << row.id.name();
        }
        if (const auto* box = row.id.box()) {
            EXPECT_TRUE(boxes.insert(*box).second) << row.id.name();
        }
    }
    EXPECT_EQ(fields.size(), static_cast<std::size_t>(vultero::input_field_count));
    EXPECT_EQ(boxes.size(), static_cast<std::size_t>(vultero::result_box_count));
}

// A statement writes a field's unit after its figure: the one its measure
// has, or none where it has no unit or the caption says it. Every box has one.
TEST(ControlTable, UnitsFitTheFiguresTheyFollow) {
    using enum vultero::Measure;
    for (const ControlSpec& row : vultero::presentation::controls()) {
        const std::string_view unit = vultero::presentation::unit_of(row.id);
        if (const auto* field = row.id.field()) {
            switch (vultero::row_of(*field).measure) {
            case Price: EXPECT_TRUE(unit.starts_with("€/")) << row.id.name() << ": " << unit; break;
            case Amount: EXPECT_EQ(unit, "€") << row.id.name(); break;
            case Volume: EXPECT_EQ(unit, "mc") << row.id.name(); break;
            case Energy: EXPECT_EQ(unit, "MWh") << row.id.name(); break;
            default: EXPECT_EQ(unit, "") << row.id.name(); break;
            }
        } else {
            EXPECT_EQ(unit.empty(), row.kind != Kind::Result) << row.id.name();
        }
    }
}

}  // namespace
