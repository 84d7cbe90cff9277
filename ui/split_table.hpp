#pragma once

#include <QTableView>

namespace vultero::ui {

// The split's table view. Its columns fit their contents; with many users
// each column is measured on the rows that can be its widest (the longest
// texts, the first and the last rows) instead of on every row, which a
// paste of thousands of users would wait for.
class SplitTable : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

protected:
    int sizeHintForColumn(int column) const override;
};

}  // namespace vultero::ui
