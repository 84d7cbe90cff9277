// Start-up and click cost of the window, offscreen. MainWindow is compared, in the
// same loop, with a bare QWidget holding plain controls at the same places:
// the ratio is what counts, not the absolute times.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTextFrame>
#include <array>
#include <vector>

#include "clipboard_table.hpp"
#include "form_layout.hpp"
#include "main_window.hpp"
#include "qt_text.hpp"
#include "ratio_reporter.hpp"
#include "split_window.hpp"

namespace {

using namespace vultero::presentation;
using namespace vultero::ui;

// Shows a new window and waits for its first paint to finish.
template <typename Build>
void first_paint(Build build) {
    auto window = build();
    window->show();
    window->grab();  // renders every control once, as the first paint does
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.get());
}

// The same controls with the same texts and font, and nothing else.
std::unique_ptr<QWidget> plain_window() {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(px(client_width), px(client_height));
    window->setFont(control_font());
    for (const ControlSpec& row : controls()) {
        const QString text = qstr(row.text);
        QWidget* control = nullptr;
        switch (row.kind) {
        case Kind::Input: control = new QLineEdit(text, window.get()); break;
        case Kind::Button: control = new QPushButton(text, window.get()); break;
        case Kind::Result:
        case Kind::Caption:
        case Kind::Heading: control = new QLabel(text, window.get()); break;
        }
        control->setObjectName(qstr(row.id.name()));
        control->setGeometry(px(row.left), px(row.top), px(row.width), px(row.height));
    }
    for (std::size_t i = 0; i < lines().size(); ++i) new QWidget(window.get());
    return window;
}

void FirstPaint(benchmark::State& state) {
    alternate(
        state, 1, [] { first_paint([] { return std::make_unique<MainWindow>(); }); },
        [] { first_paint(plain_window); });
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond);

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// The field texts of two calculations that differ in every one of the
// thirteen boxes; the first is the sample.
struct Fields {
    const char* text3;
    const char* text9;
    const char* text10;
};
constexpr std::array<Fields, 2> calculations{{{"459", "65", "1.320"}, {"460", "66", "1.321"}}};

// The result boxes of `window`, found by the names the calculation gives them.
template <typename Window>
std::vector<QLabel*> result_boxes(Window& window) {
    std::vector<QLabel*> found;
    for (int i = 0; i < vultero::result_box_count; ++i)
        found.push_back(
            window.template findChild<QLabel*>(qstr(vultero::name(static_cast<vultero::ResultBox>(i)))));
    return found;
}

// One click on "Calcola", until all thirteen boxes have repainted, against a
// plain window setting and repainting thirteen labels with the same texts.
// The fields alternate between two calculations so that every box changes.
void ClickUntilRepainted(benchmark::State& state) {
    MainWindow form;
    form.show();
    QCoreApplication::processEvents();
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    const std::vector<QLabel*> boxes = result_boxes(form);
    std::size_t next = 0;
    const auto set_fields = [&] {
        const Fields& fields = calculations[next];
        form.findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QString::fromLatin1(fields.text3));
        form.findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QString::fromLatin1(fields.text9));
        form.findChild<QLineEdit*>(QStringLiteral("Text10"))->setText(QString::fromLatin1(fields.text10));
        QCoreApplication::processEvents();  // the fields repaint before the click
    };
    const auto click = [&] {
        button->click();
        QCoreApplication::processEvents();
    };

    // The texts of the other calculation come from the window itself.
    std::array<std::array<QString, 13>, 2> texts;
    for (std::size_t c = 0; c < 2; ++c) {
        next = c;
        set_fields();
        click();
        for (std::size_t i = 0; i < boxes.size(); ++i) texts[c][i] = boxes[i]->text();
    }
    if (texts[0][0] != QLatin1String("253.90")) {
        state.SkipWithError("the sample calculation shows other numbers");
        return;
    }

    auto plain = plain_window();
    plain->show();
    QCoreApplication::processEvents();
    const std::vector<QLabel*> labels = result_boxes(*plain);
    std::size_t shown = 0;
    const auto repaint_labels = [&] {
        shown = 1 - shown;
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setText(texts[shown][i]);
        QCoreApplication::processEvents();
    };

    // Both must repaint all thirteen each time, or the comparison means nothing.
    PaintCounter form_paints, plain_paints;
    for (QLabel* box : boxes) box->installEventFilter(&form_paints);
    for (QLabel* label : labels) label->installEventFilter(&plain_paints);
    next = 1 - next;
    set_fields();
    form_paints.paints = 0;
    click();
    repaint_labels();
    if (form_paints.paints != 13 || plain_paints.paints != 13) {
        state.SkipWithError("a click or a text change did not repaint all thirteen boxes");
        return;
    }

    alternate(state, 1, click, repaint_labels, [&] {
        next = 1 - next;
        set_fields();
    });
}
BENCHMARK(ClickUntilRepainted)->Unit(benchmark::kMicrosecond);

// Pasting 500 users into the split's table until it has repainted, against
// filling a plain table of the same 500 rows and six columns with the texts.
void PasteUntilRepainted(benchmark::State& state) {
    MainWindow form;
    form.show();
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    form.findChild<QAction*>(QStringLiteral("SplitUsers"))->trigger();
    auto* split = form.findChild<SplitWindow*>(QStringLiteral("SplitWindow"));
    QString rows;
    for (int i = 0; i < 500; ++i)
        rows += QStringLiteral("Interno %1\t%2,5\t%3,25\n").arg(i + 1).arg(1 + i % 7).arg(2 + i % 5);
    QApplication::clipboard()->setText(rows);
    const auto paste = [&] {
        split->model()->remove_users({{0, static_cast<int>(split->model()->users().size()) - 1}});
        split->paste();
        split->table()->viewport()->repaint();
        QCoreApplication::processEvents();
    };

    QStandardItemModel model(500, 6);
    QTableView plain;
    plain.setModel(&model);
    plain.resize(split->table()->size());
    plain.show();
    const auto fill = [&] {
        model.clear();
        model.setRowCount(500);
        model.setColumnCount(6);
        for (int r = 0; r < 500; ++r)
            for (int c = 0; c < 6; ++c) model.setItem(r, c, new QStandardItem(QString::number(r * 6 + c)));
        plain.viewport()->repaint();
        QCoreApplication::processEvents();
    };
    alternate(state, 1, paste, fill);
}
BENCHMARK(PasteUntilRepainted)->Unit(benchmark::kMillisecond);

// Reading the HTML copy of 10,000 users as a spreadsheet puts it on the
// clipboard, against Qt's HTML reader laying out the same fragment, which
// the window once read it through.
void HtmlTableRead(benchmark::State& state) {
    QString html = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><style>td{font:10pt}</style></head>"
        "<body><table cellspacing=\"0\" border=\"0\"><colgroup span=\"3\"></colgroup>");
    for (int i = 0; i < 10000; ++i)
        html += QStringLiteral(
                    "<tr><td height=\"17\" align=\"left\">Interno %1 &ndash; Rossi</td>"
                    "<td align=\"right\" sdval=\"%2.5\" sdnum=\"1040;\">%2,5</td>"
                    "<td align=\"right\" sdval=\"%3.25\" sdnum=\"1040;\">%3,25</td></tr>")
                    .arg(i + 1)
                    .arg(1 + i % 7)
                    .arg(2 + i % 5);
    html += QStringLiteral("</table></body></html>");
    const auto read = [&] { benchmark::DoNotOptimize(vultero::ui::html_table_cells(html)); };
    const auto laid_out = [&] {
        QTextDocument document;
        document.setHtml(html);
        benchmark::DoNotOptimize(document.rootFrame()->childFrames().size());
    };
    alternate(state, 1, read, laid_out);
}
BENCHMARK(HtmlTableRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run_ratio_benchmarks(
        argc, argv,
        {{"FirstPaint", "main window first paint / plain window first paint", 1.60},
         {"ClickUntilRepainted",
          "main window click until 13 boxes repainted / plain window repainting 13 labels", 1.50},
         {"PasteUntilRepainted", "split: 500 users pasted until repainted / a plain table filled", 1.5},
         {"HtmlTableRead", "10,000 users' HTML copy read / the same laid out by Qt's HTML reader", 0.25}});
}
