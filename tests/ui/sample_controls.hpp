#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string_view>
#include <utility>

#include "qt_text.hpp"
#include "sample.hpp"
#include "vultero/calculate.hpp"

namespace vultero::testing {

// The calculation's fields or boxes by name, and what each shows in the
// sample: the texts the fields start with, what the boxes then show.
template <typename Control>
std::pair<QStringList, std::map<QString, QString>> by_name(int count, std::string_view (*sample)(Control)) {
    std::pair<QStringList, std::map<QString, QString>> controls;
    for (int i = 0; i < count; ++i) {
        const auto control = static_cast<Control>(i);
        controls.first << ui::qstr(name(control));
        controls.second[ui::qstr(name(control))] = ui::qstr(sample(control));
    }
    return controls;
}
inline const QStringList input_names = by_name(input_field_count, sample::text).first;
inline const std::map<QString, QString> sample_inputs = by_name(input_field_count, sample::text).second;
inline const QStringList box_names = by_name(result_box_count, sample::box).first;
inline const std::map<QString, QString> sample_boxes = by_name(result_box_count, sample::box).second;

}  // namespace vultero::testing
