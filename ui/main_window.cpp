#include "main_window.hpp"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "about.hpp"
#include "accessible_factory.hpp"
#include "announcer.hpp"
#include "calculation_copy.hpp"
#include "caption_label.hpp"
#include "clipboard_table.hpp"
#include "document_session.hpp"
#include "field_edit.hpp"
#include "form_layout.hpp"
#include "hint_line.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "result_label.hpp"
#include "split_window.hpp"
#include "spoken_results.hpp"
#include "statement_output.hpp"
#include "warning.hpp"

namespace vultero::ui {
namespace {

QRect pixels(const presentation::ControlSpec& row) {
    return {presentation::px(row.left), presentation::px(row.top), presentation::px(row.width),
            presentation::px(row.height)};
}

// The window's controls as the calculation sees them.
class FormControls : public FormIo {
public:
    FormControls(const std::array<FieldEdit*, input_field_count>& inputs,
                 const std::array<ResultLabel*, result_box_count>& boxes)
        : inputs_(inputs), boxes_(boxes) {}

    std::string text(InputField field) override {
        return inputs_[static_cast<std::size_t>(field)]->text().toStdString();
    }

    void show(ResultBox box, std::string_view text) override {
        boxes_[static_cast<std::size_t>(box)]->show_result(qstr(text));
        written[static_cast<std::size_t>(box)] = true;
    }

    std::array<bool, result_box_count> written{};

private:
    const std::array<FieldEdit*, input_field_count>& inputs_;
    const std::array<ResultLabel*, result_box_count>& boxes_;
};

// The icon at every size, drawn from packaging/icons/vultero2.svg. Its
// pictures are read once, when the first window is made, and shared by the
// windows after it; it is never freed, as pixmaps must not outlive the
// application object.
const QIcon& program_icon() {
    static const QIcon* const icon = [] {
        auto* made = new QIcon;
        for (const int size : {VULTERO_ICON_SIZES})
            made->addFile(QStringLiteral(":/icons/%1/vultero2.png").arg(size), QSize(size, size));
        return made;
    }();
    return *icon;
}

}  // namespace

QFont control_font() {
    // 8.25 pt at 96 dpi is 11 px. Sizing in pixels lets the text scale
    // together with the geometry, which is in pixels too.
    constexpr int pixel_size = 11;
    QFont wanted(QStringLiteral("MS Sans Serif"));
    wanted.setPixelSize(pixel_size);
    wanted.setWeight(QFont::Bold);
    // fontconfig substitutes silently, so ask what was actually matched.
    if (QFontInfo(wanted).family() == wanted.family()) return wanted;
    QFont fallback(QStringLiteral("Liberation Sans"));
    fallback.setPixelSize(pixel_size);
    fallback.setWeight(QFont::Bold);
    return fallback;
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    // A frame to screen readers, named by its title; Qt would make a plain
    // top-level widget a filler, whose title Orca cannot read out.
    install_accessible<MainWindow, QAccessibleWidget, QAccessible::Window>();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qstr(presentation::window_title));
    setWindowIcon(program_icon());
    setFont(control_font());
    setFixedSize(presentation::px(presentation::client_width), presentation::px(presentation::client_height));
    // A window of fixed size offers no maximise button, on any desktop.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Copying all and printing work from anywhere in the window: their keys
    // are the window's.
    const auto window_action = [this](const QString& text, const char* name, QKeySequence keys,
                                      void (MainWindow::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    copy_all_ = window_action(qstr(presentation::copy_all_entry), "CopyAll",
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &MainWindow::copy_all);
    print_ = window_action(qstr(presentation::print_entry), "Print", QKeySequence(Qt::CTRL | Qt::Key_P),
                           &MainWindow::print_statement);
    export_pdf_ =
        window_action(qstr(presentation::export_entry), "ExportPdf", {}, &MainWindow::export_statement);
    split_ = window_action(qstr(presentation::split_entry), "SplitUsers", QKeySequence(Qt::CTRL | Qt::Key_R),
                           &MainWindow::split_among_users);
    copy_box_ = new QAction(qstr(presentation::copy_box_entry), this);
    connect(copy_box_, &QAction::triggered, this, &MainWindow::copy_box);
    window_menu_ = new QMenu(this);
    window_menu_->setObjectName(QStringLiteral("WindowMenu"));
    // A greyed entry's tooltip says why it is greyed.
    window_menu_->setToolTipsVisible(true);
    window_menu_->addAction(copy_box_);
    window_menu_->addAction(copy_all_);
    window_menu_->addSeparator();
    window_menu_->addAction(print_);
    window_menu_->addAction(export_pdf_);
    window_menu_->addAction(split_);
    document_ = new DocumentSession(this, inputs_, [this] { return split_window(); });
    connect(document_, &DocumentSession::opened, this, [this](bool split_wanted) {
        activateWindow();
        calculate();
        if (state_.outputs_enabled() && split_wanted)
            split_window()->show_for(quantities_, shown_texts(), calculation_time());
    });
    window_menu_->addSeparator();
    window_menu_->addActions(document_->actions());
    // Always offered, F1 anywhere in the window.
    guide_ = new QAction(qstr(presentation::guide_entry), this);
    guide_->setObjectName(QStringLiteral("Guide"));
    guide_->setShortcut(QKeySequence(Qt::Key_F1));
    guide_->setShortcutContext(Qt::WindowShortcut);
    connect(guide_, &QAction::triggered, this, [this] { open_guide(this); });
    addAction(guide_);
    about_ = new QAction(qstr(presentation::about_entry), this);
    about_->setObjectName(QStringLiteral("About"));
    connect(about_, &QAction::triggered, this, [this] { show_about(this); });
    window_menu_->addSeparator();
    window_menu_->addAction(guide_);
    window_menu_->addAction(about_);

    build();
    show_results();
}

void MainWindow::build() {
    std::array<QWidget*, input_field_count + 2> focus_order{};  // by place, 1-based
    for (const presentation::ControlSpec& row : presentation::controls()) {
        QWidget* widget = nullptr;
        switch (row.kind) {
        case presentation::Kind::Input: {
            auto* edit = new FieldEdit(*row.id.field(), qstr(row.text), this);
            // Its own menu ends with the window's; "Copia" is already its own.
            edit->set_window_actions(QList<QAction*>{copy_all_, print_, export_pdf_, split_, nullptr} +
                                     document_->actions() + QList<QAction*>{nullptr, guide_, about_});
            connect(edit, &QLineEdit::textChanged, this, [this, field = *row.id.field()] {
                state_.edited();
                show_results();
                drop_hints(field);
            });
            inputs_[static_cast<std::size_t>(*row.id.field())] = edit;
            widget = edit;
            break;
        }
        case presentation::Kind::Button: {
            auto* button = new QPushButton(qstr(row.text), this);
            // Enter and Space click the button while it has the focus; it is
            // never the window's default, so Enter in a field does nothing.
            button->setAutoDefault(true);
            button->setDefault(false);
            connect(button, &QPushButton::clicked, this, &MainWindow::calculate);
            widget = button;
            break;
        }
        case presentation::Kind::Result: {
            auto* box = new ResultLabel(row.background, this);
            boxes_[static_cast<std::size_t>(*row.id.box())] = box;
            widget = box;
            break;
        }
        case presentation::Kind::Caption:
        case presentation::Kind::Heading: {
            widget = new CaptionLabel(
                qstr(row.text), row.align == presentation::Align::Right ? Qt::AlignRight : Qt::AlignLeft,
                this);
            break;
        }
        }
        widget->setObjectName(qstr(row.id.name()));
        widget->setGeometry(pixels(row));
        if (row.focus > 0) focus_order[static_cast<std::size_t>(row.focus)] = widget;
    }

    // Buddies: a field or a box is announced with the caption beside it.
    for (const presentation::ControlSpec& row : presentation::controls()) {
        if (row.kind != presentation::Kind::Caption || !row.buddy) continue;
        auto* caption = findChild<QLabel*>(qstr(row.id.name()), Qt::FindDirectChildrenOnly);
        caption->setBuddy(findChild<QWidget*>(qstr(row.buddy->name()), Qt::FindDirectChildrenOnly));
    }

    for (const presentation::LineSpec& row : presentation::lines()) {
        auto* line = new QWidget(this);
        line->setObjectName(qstr(row.name));
        // Both lines are horizontal: a stroke of line_width_px centred on them.
        const int left = presentation::px(std::min(row.from_x, row.to_x));
        const int right = presentation::px(std::max(row.from_x, row.to_x));
        line->setGeometry(left, presentation::px(row.from_y) - presentation::line_width_px / 2, right - left,
                          presentation::line_width_px);
        QPalette red = line->palette();
        red.setColor(QPalette::Window, QColor(255, 0, 0));
        line->setPalette(red);
        line->setAutoFillBackground(true);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    hint_line_ = new HintLine(this);
    hint_line_->setObjectName(qstr(presentation::hint_line_name));
    constexpr presentation::Place place = presentation::hint_line;
    hint_line_->setGeometry(presentation::px(place.left), presentation::px(place.top),
                            presentation::px(place.width), presentation::px(place.height));

    for (std::size_t i = 2; i < focus_order.size(); ++i) setTabOrder(focus_order[i - 1], focus_order[i]);
    focus_order[1]->setFocus();
    colour_result_boxes();
    announcer_ = new Announcer(this);
}

void MainWindow::colour_result_boxes() {
    for (ResultLabel* box : boxes_) box->recolour(palette());
}

void MainWindow::changeEvent(QEvent* event) {
    // A new system palette reaches the window, not the boxes' own palettes.
    if (event->type() == QEvent::PaletteChange) colour_result_boxes();
    QWidget::changeEvent(event);
}

void MainWindow::calculate() {
    FormControls io(inputs_, boxes_);
    announcer_->withdraw();
    const Outcome outcome = vultero::calculate(quantities_, io);
    // After a fault or a bad field the boxes mix new and earlier numbers.
    const bool completed = std::holds_alternative<Completed>(outcome);
    hints_ = presentation::hints(outcome, quantities_, shown_texts());
    show_hints();
    // The local time is worked out only when a statement or the split needs
    // it: looking up the time zone would take a tenth of a click.
    if (completed) calculated_at_ = QDateTime::currentDateTimeUtc();
    // Once the time is known: the split follows the calculation it names.
    state_.calculated(completed, io.written);
    show_results();
    if (completed)
        announcer_->announce(
            qstr(presentation::spoken_results(presentation::controls(), shown_texts(), hints_)));
    report(outcome);
}

void MainWindow::show_results() {
    const QString stale_text = qstr(state_.stale_reason());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        ResultLabel* box = boxes_[i];
        const bool stale = !box->text().isEmpty() && state_.stale(static_cast<ResultBox>(i));
        box->set_stale(!stale ? QString() : stale_text);
    }
    const QString why = qstr(state_.why_disabled());
    for (QAction* action : {copy_all_, print_, export_pdf_, split_}) {
        action->setEnabled(state_.outputs_enabled());
        action->setToolTip(why);
    }
    // The split, once made, follows: recomputed from each completed
    // calculation, greyed like the boxes otherwise.
    if (!split_window_) return;
    if (state_.outputs_enabled()) split_window_->follow(quantities_, shown_texts(), calculation_time());
    else split_window_->set_outdated(stale_text, why);
}

void MainWindow::show_hints() {
    // Each field once, so that one keeping its hint tells screen readers nothing new.
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const auto hint = std::find_if(hints_.begin(), hints_.end(), [&](const presentation::Hint& h) {
            return static_cast<std::size_t>(h.field) == i;
        });
        inputs_[i]->set_hint(hint == hints_.end() ? QString() : qstr(hint->text));
    }
    if (hints_.empty()) hint_line_->show_line({}, {});
    else
        hint_line_->show_line(qstr(presentation::hints_line(hints_)),
                              qstr(presentation::hints_count_line(hints_.size())));
}

void MainWindow::drop_hints(InputField edited) {
    const auto dropped = std::erase_if(
        hints_, [&](const presentation::Hint& hint) { return presentation::concerns(hint, edited); });
    if (dropped > 0) show_hints();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The fields keep their own menu; a right click anywhere else in the
    // window (a caption, a box, the background) opens this one.
    menu_box_ = qobject_cast<ResultLabel*>(childAt(event->pos()));
    copy_box_->setEnabled(menu_box_ && !menu_box_->text().isEmpty() && !menu_box_->stale());
    copy_box_->setToolTip(menu_box_ && menu_box_->stale() ? menu_box_->accessibleDescription() : QString());
    window_menu_->popup(event->globalPos());
}

void MainWindow::copy_box() {
    if (menu_box_) QGuiApplication::clipboard()->setText(menu_box_->text());
}

presentation::CalculationTime MainWindow::calculation_time() const {
    const QDateTime local = calculated_at_->toLocalTime();
    return {local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
            local.time().minute()};
}

presentation::ShownTexts MainWindow::shown_texts() const {
    presentation::ShownTexts shown;
    for (std::size_t i = 0; i < inputs_.size(); ++i) shown.fields[i] = inputs_[i]->text().toStdString();
    for (std::size_t i = 0; i < boxes_.size(); ++i) shown.boxes[i] = boxes_[i]->text().toStdString();
    return shown;
}

void MainWindow::copy_all() {
    const presentation::CalculationCopy copy =
        presentation::copy_calculation(presentation::controls(), shown_texts(), hints_);
    put_on_clipboard(copy);
}

presentation::Statement MainWindow::statement() const {
    return presentation::compose_statement(presentation::controls(), shown_texts(), calculation_time(),
                                           hints_);
}

void MainWindow::print_statement() {
    if (!print_->isEnabled()) return;
    print_statements(this, {statement()}, qstr(presentation::statement_file_name(calculation_time())));
}

void MainWindow::export_statement() {
    if (!export_pdf_->isEnabled()) return;
    export_statements(this, {statement()}, qstr(presentation::statement_file_name(calculation_time())));
}

SplitWindow* MainWindow::split_window() {
    if (!split_window_) {
        split_window_ = new SplitWindow(this);
        document_->attach(split_window_);
    }
    return split_window_;
}

presentation::JobDocument MainWindow::document() const { return document_->document(); }

void MainWindow::open_document(const QString& path) { document_->open_path(path); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (document_->may_discard()) QWidget::closeEvent(event);
    else event->ignore();
}

void MainWindow::split_among_users() {
    if (!split_->isEnabled()) return;
    split_window()->show_for(quantities_, shown_texts(), calculation_time());
}

void MainWindow::report(const Outcome& outcome) {
    if (const auto* fault = std::get_if<ArithmeticFault>(&outcome)) {
        warn(this, qstr(presentation::fault_message(*fault, shown_texts())));
    } else if (const auto* invalid = std::get_if<InvalidInput>(&outcome)) {
        FieldEdit* field = inputs_[static_cast<std::size_t>(invalid->field)];
        warn(this, qstr(presentation::input_message(*invalid, field->text().toStdString())));
        activateWindow();  // the warning had the focus
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}

}  // namespace vultero::ui
