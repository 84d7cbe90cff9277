#include "split_table.hpp"

#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <vector>

namespace vultero::ui {
namespace {

// Up to this many rows every row is measured, as Qt does.
constexpr int measured_whole = 200;
// Past it, the rows with the longest texts: figures have digits of one
// width, so the longest is the widest; names are cut at forty characters.
constexpr int longest_measured = 60;

}  // namespace

int SplitTable::sizeHintForColumn(int column) const {
    const QAbstractItemModel* table = model();
    if (!table || column < 0 || column >= table->columnCount()) return -1;
    const int rows = table->rowCount();
    if (rows <= measured_whole) return QTableView::sizeHintForColumn(column);
    std::vector<std::pair<qsizetype, int>> lengths;  // the text's length, its row
    lengths.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        lengths.emplace_back(table->index(row, column).data().toString().size(), row);
    const auto longest = lengths.begin() + longest_measured;
    std::partial_sort(lengths.begin(), longest, lengths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> chosen{0, rows - 1};
    for (auto at = lengths.begin(); at != longest; ++at) chosen.push_back(at->second);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (const int row : chosen) {
        const QModelIndex index = table->index(row, column);
        if (isIndexHidden(index)) continue;
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return width + (showGrid() ? 1 : 0);
}

}  // namespace vultero::ui
