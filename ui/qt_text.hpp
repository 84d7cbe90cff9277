#pragma once

#include <QString>
#include <string_view>

namespace vultero::ui {

// The program's texts are UTF-8.
inline QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace vultero::ui
