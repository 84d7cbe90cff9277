#include "form_layout.hpp"

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
