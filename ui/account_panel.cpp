/*
 * Lets the user set how an account is split: two fixed percentages, the heating unit, whether
 * advances count, and a table of costs with a criterion each. The table model holds the costs,
 * with the maintenance as row 0 and the user's items after it, so row n is items_[n - 1]. Edits go
 * from the delegate through setData into the model, whose signals the panel passes on as changed,
 * as it does those of its fields. settings() gathers the state into one value and set_settings()
 * puts such a value back without signalling from the panel.
 */
#include "account_panel.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "account_texts.hpp"
#include "italian_number.hpp"
#include "messages.hpp"
#include "pasted_table.hpp"
#include "qt_text.hpp"

namespace vultero::ui {
namespace {

using presentation::Criterion;

// A criterion's position here is the number that the model gives and takes under EditRole and the
// index in the editor's list: EqualParts is 2. The delegate fills its list from this same array,
// which keeps the two in step.
constexpr std::array criteria{Criterion::HeatingMillesimi, Criterion::PropertyMillesimi,
                              Criterion::EqualParts, Criterion::WithHeatingConsumption};

// A label's words as a screen reader names its field: no "&", no ":".
QString spoken(std::string_view label) {
    // Every "&" goes, but only one colon, and only at the end: "A&bc:" becomes "Abc".
    QString text = qstr(label).remove(u'&');
    if (text.endsWith(u':')) text.chop(1);
    return text;
}

// The criterion is chosen from the four, in a list.
class CriterionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Name and amount keep Qt's default editor; the two methods below tell the editors apart
        // by their type.
        if (index.column() != AccountItemsModel::CriterionColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("AccountCriterionEditor"));
        list->setAccessibleName(qstr(presentation::item_criterion_header));
        for (const Criterion criterion : criteria)
            list->addItem(qstr(presentation::criterion_name(criterion)));
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // EditRole gives the criterion's position, not its name, so it can select the list's entry
        // directly.
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(index.data(Qt::EditRole).toInt());
        else QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // A list with nothing selected gives -1, which the model's setData refuses, leaving the
        // old criterion.
        if (auto* list = qobject_cast<QComboBox*>(editor))
            model->setData(index, list->currentIndex(), Qt::EditRole);
        else QStyledItemDelegate::setModelData(editor, model, index);
    }
};

int criterion_at(Criterion criterion) {
    for (std::size_t i = 0; i < criteria.size(); ++i)
        if (criteria[i] == criterion) return static_cast<int>(i);
    // A criterion outside the array is shown as the first one.
    return 0;
}

}  // namespace

void AccountItemsModel::set_items(Criterion maintenance, std::vector<presentation::CostItem> items) {
    // A reset, since both the maintenance row and the number of items may change. The panel
    // listens for changed data and for inserted or removed rows, not for resets.
    beginResetModel();
    maintenance_ = maintenance;
    items_ = std::move(items);
    endResetModel();
}

void AccountItemsModel::set_maintenance_cents(std::optional<std::int64_t> cents) {
    // An equal value, two empty ones included, emits nothing.
    if (cents == maintenance_cents_) return;
    maintenance_cents_ = cents;
    emit dataChanged(index(0, Amount), index(0, Amount));
}

int AccountItemsModel::add_item() {
    // The old row count is the new item's row: with two items the rows are 0 to 2, so the third
    // gets row 3 and lands in items_[2]. Qt needs the begin call before the vector changes and the
    // end call after it.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    items_.push_back({});
    endInsertRows();
    return row;
}

void AccountItemsModel::remove_item(int row) {
    // Refuses the maintenance in row 0, and the -1 that an invalid index gives when no row is
    // current.
    if (row < 1 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    items_.erase(items_.begin() + (row - 1));
    endRemoveRows();
}

int AccountItemsModel::rowCount(const QModelIndex& parent) const {
    // One more than the items, for the maintenance. A valid parent has no children, as the table
    // is flat.
    return parent.isValid() ? 0 : static_cast<int>(items_.size()) + 1;
}

int AccountItemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant AccountItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool maintenance = index.row() == 0;
    // Null for row 0, which has no entry in items_; the uses below check `maintenance` before
    // following it.
    const presentation::CostItem* item =
        maintenance ? nullptr : &items_[static_cast<std::size_t>(index.row() - 1)];
    const Criterion criterion = maintenance ? maintenance_ : item->criterion;
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
    case Name: return maintenance ? qstr(presentation::maintenance_item) : qstr(item->name);
    case Amount:
        // An item's amount is the text as typed, not parsed here; the maintenance's is formatted
        // from cents, and blank while there is none.
        if (!maintenance) return qstr(item->amount);
        return maintenance_cents_ ? qstr(presentation::italian_cents(*maintenance_cents_)) : QString();
    default:
        // The editor needs the position, the cell the words.
        return role == Qt::EditRole ? QVariant(criterion_at(criterion))
                                    : QVariant(qstr(presentation::criterion_name(criterion)));
    }
}

bool AccountItemsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The check of flags also guards the indexing below: row 0 is editable only in its criterion,
    // so the name and amount branch never reaches items_[-1].
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    if (index.column() == CriterionColumn) {
        const int at = value.toInt();
        // The range is checked before the cast to an unsigned index, where -1 would become a huge
        // number.
        if (at < 0 || at >= static_cast<int>(criteria.size())) return false;
        const Criterion chosen = criteria[static_cast<std::size_t>(at)];
        Criterion& criterion =
            index.row() == 0 ? maintenance_ : items_[static_cast<std::size_t>(index.row() - 1)].criterion;
        // Choosing the same value again succeeds but emits nothing, so the account is not marked
        // as changed.
        if (criterion == chosen) return true;
        criterion = chosen;
    } else {
        // Trimmed before it is counted, so spaces around the text do not use up the limit. Text
        // that is too long is refused whole and the cell keeps what it had.
        std::string text = value.toString().trimmed().toStdString();
        if (presentation::char_count(text) > presentation::max_cell_chars) return false;
        presentation::CostItem& item = items_[static_cast<std::size_t>(index.row() - 1)];
        std::string& typed = index.column() == Name ? item.name : item.amount;
        if (typed == text) return true;
        typed = std::move(text);
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags AccountItemsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The maintenance is the main window's: only its criterion is chosen here.
    if (index.row() == 0 && index.column() != CriterionColumn) return shown;
    return shown | Qt::ItemIsEditable;
}

QVariant AccountItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case Name: return qstr(presentation::item_header);
    case Amount: return qstr(presentation::item_amount_header);
    default: return qstr(presentation::item_criterion_header);
    }
}

AccountPanel::AccountPanel(QWidget* parent)
    : QWidget(parent),
      fixed_heating_(new QLineEdit(this)),
      fixed_hot_water_(new QLineEdit(QStringLiteral("0"), this)),
      unit_(new QComboBox(this)),
      advances_(new QCheckBox(qstr(presentation::advances_check), this)),
      items_(new AccountItemsModel(this)),
      items_view_(new QTableView(this)),
      remove_(new QPushButton(qstr(presentation::remove_item_button), this)) {
    setObjectName(QStringLiteral("SplitAccount"));
    auto* settings = new QHBoxLayout;
    // Makes one labelled field. The buddy lets the label's "&" shortcut focus the edit, and
    // textChanged fires for text set by code too, which is why set_settings blocks the panel's
    // signals.
    const auto field = [&](QLineEdit* edit, std::string_view text, const char* name) {
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(spoken(text));
        edit->setMaxLength(static_cast<int>(presentation::max_cell_chars));
        // Room for "33,33": the row stays narrow.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        auto* label = new QLabel(qstr(text), this);
        label->setBuddy(edit);
        settings->addWidget(label);
        settings->addWidget(edit);
        connect(edit, &QLineEdit::textChanged, this, &AccountPanel::changed);
    };
    field(fixed_heating_, presentation::fixed_heating_percent_field, "AccountFixedHeating");
    field(fixed_hot_water_, presentation::fixed_hot_water_percent_field, "AccountFixedHotWater");
    unit_->setObjectName(QStringLiteral("AccountHeatingUnit"));
    // The order of these choices has to match the values of ReadingUnit, because settings() and
    // set_settings() cast between the index and the enum.
    for (const std::string_view unit : presentation::heating_unit_choices) unit_->addItem(qstr(unit));
    unit_->setAccessibleName(spoken(presentation::heating_unit_label));
    settings->addStretch();
    // The unit and the advances on a row of their own: with Qt 6.8's wider
    // metrics one row of all four passes a 200 % window's width.
    auto* readings = new QHBoxLayout;
    auto* unit_label = new QLabel(qstr(presentation::heating_unit_label), this);
    unit_label->setBuddy(unit_);
    readings->addWidget(unit_label);
    readings->addWidget(unit_);
    advances_->setObjectName(QStringLiteral("AccountAdvances"));
    advances_->setAccessibleName(spoken(presentation::advances_check));
    readings->addWidget(advances_);
    readings->addStretch();
    // Connected after the list is filled: adding the first entry to an empty list moves its
    // current index from -1 to 0, which would signal a change.
    connect(unit_, &QComboBox::currentIndexChanged, this, &AccountPanel::changed);
    connect(advances_, &QCheckBox::toggled, this, &AccountPanel::changed);

    items_view_->setObjectName(QStringLiteral("AccountItems"));
    items_view_->setAccessibleName(spoken(presentation::other_costs_label));
    items_view_->setModel(items_);
    // A view does not own its delegate, so the delegate gets the view as parent to be deleted with
    // it.
    items_view_->setItemDelegate(new CriterionDelegate(items_view_));
    items_view_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // Tab leaves the small table; the arrows move within it.
    items_view_->setTabKeyNavigation(false);
    items_view_->verticalHeader()->hide();
    items_view_->horizontalHeader()->setSectionResizeMode(AccountItemsModel::Name, QHeaderView::Stretch);
    items_view_->horizontalHeader()->setSectionResizeMode(AccountItemsModel::Amount,
                                                          QHeaderView::ResizeToContents);
    items_view_->horizontalHeader()->setSectionResizeMode(AccountItemsModel::CriterionColumn,
                                                          QHeaderView::ResizeToContents);
    // A few rows high: more items scroll.
    constexpr int rows_shown = 3;
    // The header, three rows and the frame's two edges: with a header of 25, rows of 30 and a
    // frame of 1 that makes 25 + 90 + 2 = 117 pixels.
    items_view_->setFixedHeight(items_view_->horizontalHeader()->sizeHint().height() +
                                rows_shown * items_view_->verticalHeader()->defaultSectionSize() +
                                2 * items_view_->frameWidth());
    // Starts on the one cell of the maintenance row that can be edited. This happens before
    // currentRowChanged is connected, so the button's first state is set by hand further down.
    items_view_->setCurrentIndex(items_->index(0, AccountItemsModel::CriterionColumn));
    connect(items_, &QAbstractItemModel::dataChanged, this, &AccountPanel::changed);
    connect(items_, &QAbstractItemModel::rowsInserted, this, &AccountPanel::changed);
    connect(items_, &QAbstractItemModel::rowsRemoved, this, &AccountPanel::changed);
    // Follows the current row, so the button is off on the maintenance and when there is no
    // current row.
    connect(items_view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { remove_->setEnabled(current.row() > 0); });

    auto* items_label = new QLabel(qstr(presentation::other_costs_label), this);
    items_label->setBuddy(items_view_);
    auto* add = new QPushButton(qstr(presentation::add_item_button), this);
    add->setObjectName(QStringLiteral("AccountAddItem"));
    remove_->setObjectName(QStringLiteral("AccountRemoveItem"));
    remove_->setEnabled(false);
    connect(add, &QPushButton::clicked, this, &AccountPanel::add_item);
    connect(remove_, &QPushButton::clicked, this, &AccountPanel::remove_item);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove_);
    buttons->addStretch();

    // A row of settings; under it the items, their buttons beside them.
    auto* items = new QHBoxLayout;
    items->addWidget(items_label, 0, Qt::AlignTop);
    items->addWidget(items_view_, 1);
    items->addLayout(buttons);
    // Given the panel as its parent, this becomes the panel's own layout, and the layouts added to
    // it pass into its ownership.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addLayout(settings);
    column->addLayout(readings);
    column->addLayout(items);
}

presentation::AccountSettings AccountPanel::settings() const {
    presentation::AccountSettings settings;
    // The sharing is fixed here, not chosen in the panel; set_settings accordingly does not read
    // it.
    settings.sharing = presentation::HeatingSharing::FixedAndConsumption;
    // The percentages leave as trimmed text, neither parsed nor checked here, so they may be
    // empty.
    settings.fixed_heating_percent = fixed_heating_->text().trimmed().toStdString();
    settings.fixed_hot_water_percent = fixed_hot_water_->text().trimmed().toStdString();
    settings.heating_unit = static_cast<presentation::ReadingUnit>(unit_->currentIndex());
    settings.maintenance = items_->maintenance();
    settings.items = items_->items();
    settings.with_advances = advances_->isChecked();
    return settings;
}

void AccountPanel::set_settings(const presentation::AccountSettings& settings) {
    // Blocks the signals of the panel alone. The fields and the model still send theirs, so the
    // table redraws, but one load does not announce a change for each field.
    const QSignalBlocker blocked(this);
    // The field's maximum length holds for text set by code as well, so a longer percentage is
    // cut.
    fixed_heating_->setText(qstr(settings.fixed_heating_percent));
    fixed_hot_water_->setText(qstr(settings.fixed_hot_water_percent));
    unit_->setCurrentIndex(static_cast<int>(settings.heating_unit));
    advances_->setChecked(settings.with_advances);
    items_->set_items(settings.maintenance, settings.items);
}

void AccountPanel::set_maintenance_cents(std::optional<std::int64_t> cents) {
    const QSignalBlocker blocked(this);  // the account reads it from the calculation itself
    // The model still signals its view, so the cell shows the new amount at once.
    items_->set_maintenance_cents(cents);
}

void AccountPanel::add_item() {
    // The row goes into the model first, since the index to edit exists only after that. The
    // insertion already counts as a change, with the item still blank.
    const QModelIndex name = items_->index(items_->add_item(), AccountItemsModel::Name);
    // Making the new row current also turns the remove button on, as its row is above 0.
    items_view_->setCurrentIndex(name);
    items_view_->scrollTo(name);
    // Focus comes before the editor: given to the table afterwards, it would take the focus from
    // the open editor and close it.
    items_view_->setFocus();
    items_view_->edit(name);
}

void AccountPanel::remove_item() {
    const int row = items_view_->currentIndex().row();
    // The row can be -1 or 0 here; the model ignores both.
    items_->remove_item(row);
    // The click left the focus on the button; giving it back to the table lets the arrows go on
    // from there.
    items_view_->setFocus();
}

}  // namespace vultero::ui
