#include "main_window.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <map>

#include "caption_label.hpp"
#include "colours.hpp"
#include "dark_palette.hpp"
#include "form_layout.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "qt_translation.hpp"
#include "result_label.hpp"
#include "sample.hpp"
#include "split_statements.hpp"
#include "split_window.hpp"
#include "statement_page.hpp"

using vultero::ui::CaptionLabel;
using vultero::ui::contrast_ratio;
using vultero::ui::MainWindow;
using vultero::ui::ResultLabel;

namespace {

using vultero::ui::qstr;

// The calculation's fields or boxes by name, and what each shows in the
// sample: the texts the fields start with, what the boxes then show.
template <typename Control>
std::pair<QStringList, std::map<QString, QString>> by_name(int count, std::string_view (*sample)(Control)) {
    std::pair<QStringList, std::map<QString, QString>> controls;
    for (int i = 0; i < count; ++i) {
        const auto control = static_cast<Control>(i);
        controls.first << qstr(vultero::name(control));
        controls.second[qstr(vultero::name(control))] = qstr(sample(control));
    }
    return controls;
}
const auto [input_names, sample_inputs] = by_name(vultero::input_field_count, vultero::sample::text);
const auto [box_names, sample_boxes] = by_name(vultero::result_box_count, vultero::sample::box);

// Where a box's picture has ink, in device pixels: what differs from its fill.
QRect ink_of(const QImage& picture, const QRect& inside, const QColor& fill) {
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int difference =
                std::max({std::abs(pixel.red() - fill.red()), std::abs(pixel.green() - fill.green()),
                          std::abs(pixel.blue() - fill.blue())});
            if (difference > 48) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Checks, on the box's picture, that its number is drawn whole: the ink
// keeps a margin from the border on every side, and is as wide as the
// drawn text's own ink, so that no glyph was cut away.
QString drawn_cut(ResultLabel* box) {
    const QImage picture = box->grab().toImage();
    const qreal scale = picture.devicePixelRatio();
    const auto device = [scale](const QRectF& r) {
        return QRect(QPoint(qCeil(r.left() * scale), qCeil(r.top() * scale)),
                     QPoint(qFloor(r.right() * scale) - 1, qFloor(r.bottom() * scale) - 1));
    };
    // Inside the border, and clear of where its edge blends at odd scales.
    const QRect inside = device(QRectF(box->contentsRect())).adjusted(1, 1, -1, -1);
    const QRect ink = ink_of(picture, inside, box->palette().color(QPalette::Window));
    const vultero::ui::FittedNumber& fitted = box->fitted();
    const QFontMetricsF metrics(fitted.font);
    const QString shown = QString(
                              "%1 \"%2\" drawn as \"%3\" at %4 px (%13 wide, ink to %14), ink %5,%6 to %7,%8 "
                              "in %9,%10 to %11,%12")
                              .arg(box->objectName(), box->text(), fitted.text)
                              .arg(fitted.font.pixelSize())
                              .arg(ink.left())
                              .arg(ink.top())
                              .arg(ink.right())
                              .arg(ink.bottom())
                              .arg(inside.left())
                              .arg(inside.top())
                              .arg(inside.right())
                              .arg(inside.bottom())
                              .arg(metrics.horizontalAdvance(fitted.text))
                              .arg(metrics.tightBoundingRect(fitted.text).right());
    if (box->text().isEmpty()) return ink.isNull() ? QString() : shown + ": ink in an empty box";
    const int margin = qMax(1, qFloor(scale));
    if (ink.isNull() || ink.left() < inside.left() + margin || ink.right() > inside.right() - margin ||
        ink.top() < inside.top() + margin || ink.bottom() > inside.bottom() - margin)
        return shown + ": ink at the border";
    const qreal drawn = QFontMetricsF(fitted.font).tightBoundingRect(fitted.text).width() * scale;
    if (ink.width() < drawn - 2 * scale)
        return shown + QString(": %1 of %2 pixels of ink").arg(ink.width()).arg(drawn);
    return {};
}

// A number `length` characters long, with two decimals from four on.
QString number_of_length(int length) {
    QString digits;
    for (int i = 0; digits.size() < length; ++i) digits += QChar(u'1' + (i * 7) % 9);
    if (length >= 4) digits[length - 3] = u'.';
    return digits;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    QPalette original_palette;

    template <typename T = QWidget>
    T* control(const QString& name) {
        auto* widget = form->findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString box(const QString& name) { return control<QLabel>(name)->text(); }
    QString focused() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Performs `action`, which must raise a warning; returns its text after
    // closing it, one line a warning if it raised more, each marked if it
    // would be drawn as anything but plain text.
    template <typename Action>
    QString closeWarning(Action action) {
        QString text;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (!text.isEmpty()) text += '\n';
                text += box->windowTitle() + '|' + box->text();
                if (box->textFormat() != Qt::PlainText) text += "|not plain text";
                box->accept();
            }
        });
        poll.start();
        QTimer::singleShot(5000, &poll, &QTimer::stop);
        action();
        poll.stop();
        return text;
    }

    void click() { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }

    // Puts `text` on the clipboard and pastes it with Ctrl+V over the field's whole text.
    void pasteOver(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void initTestCase() { original_palette = QApplication::palette(); }
    void init() {
        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() {
        form.reset();
        QApplication::setPalette(original_palette);
    }

    void startsWithSamplesAndEmptyBoxes() {
        QCOMPARE(form->windowTitle(), "Vultero2");
        QCOMPARE(form->size(), QSize(765, 527));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const QList<QSize> icon_sizes = form->windowIcon().availableSizes();
        QVERIFY(icon_sizes.contains(QSize(16, 16)) && icon_sizes.contains(QSize(32, 32)));

        for (const auto& [name, text] : sample_inputs) {
            auto* edit = control<QLineEdit>(name);
            QCOMPARE(edit->text(), text);
            QVERIFY(edit->alignment() & Qt::AlignRight);
        }
        for (const QString& name : box_names) QVERIFY2(box(name).isEmpty(), qPrintable(name));
        QCOMPARE(focused(), "Text3");

        // Captions that are easy to get wrong: double blanks, trailing blank, degree sign.
        QCOMPARE(control<QLabel>("Label16")->text(), "Spesa Gasolio  +  Manut. Caldaia");
        QCOMPARE(control<QLabel>("Label33")->text(),
                 "Kcal/litro di gasolio: da 8000 Kcal/litro a 8500 Kcal/litro ");
        QCOMPARE(control<QLabel>("Label7")->text(), "Temperatura ingresso acqua calda °C");
        QCOMPARE(control<QPushButton>("Command1")->text(), "Calcola");
    }

    // Every control where the table puts it, in pixels at 15 twips each.
    // Every control lies inside the window, and no two of those the user
    // types in, presses or reads a number from overlap. (A caption's own
    // rectangle may reach a pixel under its field, as drawn.)
    void controlsStayInTheWindowAndApart() {
        const auto active = [](QWidget* w) {
            return qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
                   qobject_cast<ResultLabel*>(w);
        };
        const auto widgets = form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* widget : widgets) {
            if (widget->isWindow() || widget->size().isEmpty()) continue;  // the announcer has no size
            QVERIFY2(form->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
            if (!active(widget)) continue;
            for (QWidget* other : widgets)
                if (other != widget && active(other))
                    QVERIFY2(!widget->geometry().intersects(other->geometry()),
                             qPrintable(widget->objectName() + " over " + other->objectName()));
        }
    }

    // A few places worked out by hand, and the lines, which the table gives
    // as end points.
    void placesControlsWhereTheLayoutWasDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        const std::map<QString, QRect> expected{
            {"Command1", {16, 16, 81, 33}},
            {"Text3", {440, 8, 57, 25}},
            {"Text1", {176, 144, 73, 25}},
            {"Label28", {680, 384, 65, 25}},
            {"Label54", {256, 424, 97, 73}},
            {"Label33", {8, 504, 337, 17}},
            {"Hints", {108, 6, 216, 40}},
            // A 3 px stroke along y = 320 and y = 416, from x = 296 to 480.
            {"Line2", {296, 319, 184, 3}},
            {"Line1", {296, 415, 184, 3}}};
        for (const auto& [name, rect] : expected) QTest::newRow(qPrintable(name)) << name << rect;
    }
    void placesControlsWhereTheLayoutWasDrawn() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QCOMPARE(control(name)->geometry(), rect);
    }

    void hasNoOtherControls() {
        // The table's controls, its lines, the announcer, which has no size,
        // and the hint line; the boxes' menu is a popup of its own, hidden
        // until asked for.
        QStringList expected{"Announcer", qstr(vultero::presentation::hint_line_name)};
        for (const auto& row : vultero::presentation::controls()) expected << qstr(row.id.name());
        for (const auto& line : vultero::presentation::lines()) expected << qstr(line.name);
        QStringList found;
        for (QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) found << child->objectName();
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
        QCOMPARE(control("Announcer")->size(), QSize(0, 0));
        QVERIFY(!control("WindowMenu")->isVisible());
    }

    void drawsTheRedLines() {
        const QImage image = form->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        // The middle of logical pixel (x, y) on the scaled image.
        const auto pixel = [&](int x, int y) {
            return image.pixelColor(QPoint(int((x + 0.5) * dpr), int((y + 0.5) * dpr)));
        };
        for (const int y : {320, 416}) {
            QCOMPARE(pixel(388, y), QColor(255, 0, 0));
            QCOMPARE(pixel(388, y - 1), QColor(255, 0, 0));
            QCOMPARE(pixel(388, y + 1), QColor(255, 0, 0));
            QVERIFY(pixel(388, y - 3) != QColor(255, 0, 0));
            QVERIFY(pixel(388, y + 3) != QColor(255, 0, 0));
        }
    }

    void tabFollowsTheFocusOrder() {
        const QStringList order{"Text4", "Text5",  "Text6", "Text7", "Command1", "Text12", "Text1",
                                "Text9", "Text10", "Text2", "Text8", "Text11",   "Text3"};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focused(), next);
        }
        for (QLabel* label : form->findChildren<QLabel*>()) QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    void enterInAFieldCalculatesNothing() {
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(control("Text3"), key);
        for (const QString& name : box_names) QVERIFY2(box(name).isEmpty(), qPrintable(name));
        QVERIFY(!control<QPushButton>("Command1")->isDefault());
    }

    void clickShowsTheSampleResults() {
        click();
        for (const auto& [name, text] : sample_boxes) QCOMPARE(box(name), text);
    }

    void spaceAndEnterOnTheButtonCalculate() {
        auto* button = control<QPushButton>("Command1");
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(box("Label26"), "253.90");
        control<QLineEdit>("Text2")->setText("0");
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(box("Label6"), "19220.24");
    }

    void faultKeepsLaterBoxesAndWarns() {
        click();
        control<QLineEdit>("Text9")->setText("0");
        const QString warning = closeWarning([&] { click(); });

        QVERIFY2(warning.startsWith("Vultero2|"), qPrintable(warning));
        QVERIFY2(warning.contains("operazione non valida"), qPrintable(warning));
        QVERIFY2(warning.contains("«Costo euro/MWh risc.»"), qPrintable(warning));
        QCOMPARE(box("Label31"), "0.00");  // written before the fault
        QCOMPARE(box("Label62"), "21.35");
        for (const QString name : {"Label17", "Label20", "Label21", "Label28"})
            QCOMPARE(box(name), sample_boxes.at(name));  // never reached: the earlier texts stay
        QVERIFY(form->isVisible());
    }

    void invalidInputNamesTheFieldAndSelectsIt() {
        auto* field = control<QLineEdit>("Text8");
        field->setText("2,72 MWh");
        const QString warning = closeWarning([&] { click(); });

        QVERIFY2(warning.contains("«MWh risc. utente»") && warning.contains("0,6"), qPrintable(warning));
        QCOMPARE(box("Label26"), "253.90");  // read and written before the field
        QVERIFY(box("Label20").isEmpty());
        QTRY_COMPARE(focused(), "Text8");
        QCOMPARE(field->selectedText(), "2,72 MWh");
    }

    // Every line of every label, as it is drawn, must have its ink inside
    // the label: no glyph is cut.
    void captionsAndResultsFitTheirBoxes() {
        const QString family = QFontInfo(form->font()).family();
        QVERIFY2(family == "MS Sans Serif" || family == "Liberation Sans", qPrintable(family));
        QVERIFY(QFontInfo(form->font()).bold());

        click();
        QStringList checked;
        for (QLabel* label : form->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRectF room = label->contentsRect().adjusted(0, 0, -std::max(label->indent(), 0), 0);
            const QFontMetricsF metrics(label->font(), label);
            const auto* caption = dynamic_cast<const CaptionLabel*>(label);
            const QStringList lines = caption ? caption->lines() : QStringList{label->text()};
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString words = lines[i].trimmed();
                const qreal width = metrics.horizontalAdvance(words);
                const qreal bottom =
                    i * metrics.lineSpacing() + metrics.ascent() + metrics.tightBoundingRect(words).bottom();
                QVERIFY2(width <= room.width() && bottom <= room.height(),
                         qPrintable(QString("%1: \"%2\" is %3 wide, ink ends at %4, in %5x%6")
                                        .arg(label->objectName(), words)
                                        .arg(width)
                                        .arg(bottom)
                                        .arg(room.width())
                                        .arg(room.height())));
            }
            checked << label->objectName();
        }
        // Every caption, heading and box of the table, and the hint line.
        QStringList labels{qstr(vultero::presentation::hint_line_name)};
        for (const auto& row : vultero::presentation::controls())
            if (row.kind != vultero::presentation::Kind::Input &&
                row.kind != vultero::presentation::Kind::Button)
                labels << qstr(row.id.name());
        checked.sort();
        labels.sort();
        QCOMPARE(checked, labels);
        // The hyphen of "cadaia-boiler" is no place to break.
        QVERIFY(control<CaptionLabel>("Label55")->lines().filter("cadaia-boiler").size() == 1);
    }

    // A large estate: the sample's heat and upkeep a thousand times over.
    void largeFiguresAreDrawnWhole() {
        for (const auto& [name, text] : {std::pair{"Text3", "459000"},
                                         {"Text9", "65000"},
                                         {"Text2", "2704000"},
                                         {"Text8", "2720"},
                                         {"Text11", "24300"}})
            control<QLineEdit>(name)->setText(text);
        click();
        QCOMPARE(box("Label31"), "10960784.31");
        QCOMPARE(box("Label6"), "21924235.29");
        QCOMPARE(box("Label8"), "14560784.31");
        for (const QString& name : box_names) {
            auto* box = control<ResultLabel>(name);
            QVERIFY2(!box->fitted().shortened, qPrintable(name));
            const QString cut = drawn_cut(box);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        // The whole number is what is copied, read out and printed.
        QCOMPARE(QAccessible::queryAccessibleInterface(control("Label31"))->text(QAccessible::Name),
                 "10960784.31");
    }

    void numbersOfAnyLengthAreWholeOrVisiblyShortened_data() {
        QTest::addColumn<int>("length");
        for (int length : {3, 11, 12, 13, 40, 300}) QTest::addRow("%d characters", length) << length;
    }
    void numbersOfAnyLengthAreWholeOrVisiblyShortened() {
        QFETCH(int, length);
        const QString number = number_of_length(length);
        QCOMPARE(number.size(), length);
        auto* box = control<ResultLabel>("Label28");
        box->show_result(number);
        const vultero::ui::FittedNumber& fitted = box->fitted();
        const QString cut = drawn_cut(box);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(fitted.font.pixelSize() >= vultero::presentation::result_min_pixel_size);
        QCOMPARE(fitted.font.family(), form->font().family());
        if (length <= 12) QVERIFY2(!fitted.shortened && fitted.text == number, qPrintable(fitted.text));
        if (fitted.shortened) {
            QVERIFY2(fitted.text.startsWith(u'…') && number.endsWith(fitted.text.mid(1)),
                     qPrintable(fitted.text));
            QVERIFY(fitted.text.size() >= 8);  // the last digits, not only the "…"
            QCOMPARE(fitted.font.pixelSize(), vultero::presentation::result_min_pixel_size);
        }
        QCOMPARE(box->toolTip(), fitted.font.pixelSize() < form->font().pixelSize() ? number : QString());
        QCOMPARE(box->text(), number);
        auto* accessible = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(accessible->text(QAccessible::Name), number);
        QCOMPARE(accessible->text(QAccessible::Description), QString());
        // A magnifier finds the last digit at the box's right, and no place for one left out.
        auto* text = accessible->textInterface();
        const QRect last = text->characterRect(length - 1);
        QVERIFY(box->rect().contains(box->mapFromGlobal(last.topLeft())));
        if (fitted.shortened) QVERIFY(text->characterRect(0).isNull());
    }

    void captionsWrapOnlyAtBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("width_of");  // the line width is this text's
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("hyphen") << "Rendimento cadaia-boiler per"
                                << "cadaia-boiler" << QStringList{"Rendimento", "cadaia-boiler", "per"};
        QTest::newRow("slash") << "euro/MWh risc."
                               << "euro/MWh" << QStringList{"euro/MWh", "risc."};
        QTest::newRow("double blank kept inside a line")
            << "Gasolio  consumato"
            << "Gasolio  consumato" << QStringList{"Gasolio  consumato"};
        QTest::newRow("double blank dropped at a break") << "Gasolio  consumato"
                                                         << "Gasolio" << QStringList{"Gasolio", "consumato"};
        QTest::newRow("trailing blank kept") << "a Kcal/litro "
                                             << "a Kcal/litro " << QStringList{"a Kcal/litro "};
        QTest::newRow("word wider than the line") << "teleriscaldamento"
                                                  << "tele" << QStringList{"teleriscaldamento"};
        QTest::newRow("empty") << ""
                               << "x" << QStringList{""};
    }
    void captionsWrapOnlyAtBlanks() {
        QFETCH(QString, text);
        QFETCH(QString, width_of);
        QFETCH(QStringList, lines);
        const QFontMetricsF metrics(form->font());
        QCOMPARE(vultero::ui::wrap_at_blanks(text, form->font(), metrics.horizontalAdvance(width_of)), lines);
    }

    void resultsStayReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void resultsStayReadable() {
        QFETCH(bool, dark);
        if (dark) {
            QPalette palette = vultero::testing::dark_palette();
            QApplication::setPalette(palette);
        }
        click();
        for (const QString& name : box_names) {
            auto* label = control<QLabel>(name);
            const QColor text = label->palette().color(QPalette::WindowText);
            const QColor background = label->palette().color(QPalette::Window);
            QVERIFY2(contrast_ratio(text, background) >= 4.5, qPrintable(name));
            QVERIFY(label->autoFillBackground());
        }
        QCOMPARE(control<QLabel>("Label26")->palette().color(QPalette::Window), QColor(255, 255, 255));
        // Black on white in either scheme: the system's own text colour in the light one.
        QCOMPARE(control<QLabel>("Label26")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(control<QLabel>("Label6")->palette().color(QPalette::Window),
                 form->palette().color(QPalette::Active, QPalette::HighlightedText));
    }

    void screenReadersHearTheCaptions() {
        click();
        const std::map<QString, QString> fields{{"Text3", "Acqua calda mc"},
                                                {"Text7", "Rendimento caldaia per riscaldamento acqua calda"},
                                                {"Text6", "Rendimento caldaia per il riscaldamento"},
                                                {"Text4", "Temperatura ingresso acqua calda °C"},
                                                {"Text5", "Temperatura uscita acqua calda °C"},
                                                {"Text9", "MWh riscaldamento utilizzati"},
                                                {"Text10", "Costo Gasollio Euro al Litro"},
                                                {"Text12", "Kcal/litro gasolio"},
                                                {"Text1", "Costo di un MWh con il teleriscaldamento"},
                                                {"Text2", "Manutenzione caldaia"},
                                                {"Text8", "MWh risc. utente"},
                                                {"Text11", "mc acqua calda utente"}};
        for (const auto& [name, caption] : fields) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control(name));
            QVERIFY(field);
            QCOMPARE(field->text(QAccessible::Name), caption);
        }
        // A box is named by its number, as a label is by its text, and
        // labelled by its caption.
        for (int i = 0; i < vultero::result_box_count; ++i) {
            const auto box = static_cast<vultero::ResultBox>(i);
            const QString name = qstr(vultero::name(box)), value = sample_boxes.at(name);
            QAccessibleInterface* result = QAccessible::queryAccessibleInterface(control(name));
            QVERIFY(result);
            QCOMPARE(result->text(QAccessible::Name), value);
            QCOMPARE(result->text(QAccessible::Value), value);
            const auto labels = result->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name).simplified(),
                     QString::fromUtf8(vultero::presentation::caption_of(box)).simplified());
        }
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), "Vultero2");
    }

    // Screen readers build a field's line from its attribute runs: one run
    // must cover the whole text. Tab selects the text only after the focus
    // has arrived, so that the selection is announced for the new field.
    void fieldsReadWholeToScreenReaders() {
        for (const QString& name : input_names) {
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(control(name))->textInterface();
            QVERIFY(text);
            const QString shown = control<QLineEdit>(name)->text();
            QCOMPARE(text->text(0, text->characterCount()), shown);
            int start = -1, end = -1;
            text->attributes(1, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(shown.size())));
            QVERIFY(!text->characterRect(0).isEmpty());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), "Text4");
        QTRY_COMPARE(control<QLineEdit>("Text4")->selectedText(), "10");
        int start = -1, end = -1;
        QAccessible::queryAccessibleInterface(control("Text4"))->textInterface()->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));
    }

    // After a completed calculation every result is told to screen readers,
    // by something nobody sees, clicks or focuses; a stopped one tells
    // nothing, and withdraws what was told.
    void announcesCompletedCalculations() {
        auto* announcer = control("Announcer");
        QCOMPARE(announcer->size(), QSize(0, 0));
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!announcer->isVisible());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // An announcement event from the window, one a calculation.
        static QList<std::pair<QObject*, QString>> announced;
        announced.clear();
        const bool was_active = QAccessible::isActive();
        QAccessible::setActive(true);
        const QAccessible::UpdateHandler platform =
            QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
                if (event->type() == QAccessible::Announcement)
                    announced.append(
                        {event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
            });
        const auto restore = qScopeGuard([&] {
            QAccessible::installUpdateHandler(platform);
            QAccessible::setActive(was_active);
        });
        click();
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.constFirst().first, form.get());
        QVERIFY(!announcer->isVisible());
        const QString spoken = announced.constFirst().second;
#else
        // A notification that becomes showing, its text in its one child.
        click();
        QVERIFY(announcer->isVisible());
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->childCount(), 1);
        const QString spoken = notification->child(0)->text(QAccessible::Name);
#endif
        QVERIFY2(
            spoken.startsWith("Costo euro/ MWh acqua calda e risc. 253.90. Costo acqua calda al mc 10.35. "),
            qPrintable(spoken));
        QVERIFY2(spoken.endsWith(" Quanto si sarebbe speso con il teleriscaldamento ? 9757.42."),
                 qPrintable(spoken));
        control<QLineEdit>("Text9")->setText("0");
        closeWarning([&] { click(); });
        QVERIFY(!announcer->isVisible());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(announced.size(), 1);
#endif
    }

    // Copying all, printing and saving go together: from a completed
    // calculation until a field changes.
    void copyAllPrintAndSaveOnlyWhileTheBoxesBelongToTheFields() {
        const auto enabled = [&] {
            const bool copy = form->findChild<QAction*>("CopyAll")->isEnabled();
            if (form->findChild<QAction*>("Print")->isEnabled() != copy ||
                form->findChild<QAction*>("ExportPdf")->isEnabled() != copy)
                qFatal("copying, printing and saving disagree");
            return copy;
        };
        auto* field = control<QLineEdit>("Text9");
        QVERIFY(!enabled());  // nothing calculated yet
        click();
        QVERIFY(enabled());
        field->setText("0");
        QVERIFY(!enabled());
        closeWarning([&] { click(); });  // a stop does not enable them: old and new numbers mix
        QVERIFY(!enabled());
        field->setText("6");
        QTest::keyClick(field, Qt::Key_5, Qt::NoModifier);
        click();
        QVERIFY(enabled());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // undo is an edit too
        QCOMPARE(field->text(), "6");
        QVERIFY(!enabled());
        field->setText("x");
        closeWarning([&] { click(); });  // nor does a field that holds no number
        QVERIFY(!enabled());
    }

    void pastedControlCharactersAreDropped_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a cell from a spreadsheet") << "2650\n"
                                                   << "2650";
        QTest::newRow("from Windows") << "2650\r\n"
                                      << "2650";
        QTest::newRow("two lines") << "26\n50"
                                   << "2650";
        QTest::newRow("blanks stay") << " 2650 "
                                     << " 2650 ";
        QTest::newRow("a NUL") << "4" + QString(QChar(0)) + "59"
                               << "459";
        QTest::newRow("two cells") << "26\t50"
                                   << "2650";
        QTest::newRow("escape and delete") << QString(QChar(0x1b)) + "26" + QChar(0x7f) + "50"
                                           << "2650";
        QTest::newRow("a C1 control") << "26" + QString(QChar(0x85)) + "50"
                                      << "2650";
        QTest::newRow("a line separator") << "26" + QString(QChar::LineSeparator) + "50"
                                          << "2650";
        QTest::newRow("nothing but controls") << "\t\r\n"
                                              << "";
    }
    void pastedControlCharactersAreDropped() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        auto* field = control<QLineEdit>("Text2");
        pasteOver(field, pasted);
        QCOMPARE(field->text(), kept);
        QCOMPARE(field->cursorPosition(), kept.size());
    }

    void pasteInsideTheTextLeavesTheCursorAfterIt() {
        auto* field = control<QLineEdit>("Text2");
        QApplication::clipboard()->setText("\n" + QString(QChar(0)) + "1\t");
        field->setFocus();
        field->setCursorPosition(2);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), "27104");
        QCOMPARE(field->cursorPosition(), 3);
    }

    // An edit that would leave a field longer than it holds is refused
    // whole, whichever way the text comes, with one warning naming the field.
    void tooLongEditsAreRefusedWhole_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");  // pasted over the field's text; or its start set, the rest typed
        QTest::addColumn<QString>("kept");  // the field's text after it
        QTest::addColumn<bool>("refused");
        const QString full(vultero::presentation::field_max_length, u'7');
        const QString sample = sample_inputs.at("Text2");
        QTest::newRow("Ctrl+V, a megabyte") << "Ctrl+V" << QString(1'000'000, u'7') << sample << true;
        QTest::newRow("Ctrl+V, one more than it holds") << "Ctrl+V" << full + "7" << sample << true;
        QTest::newRow("Ctrl+V, as many as it holds") << "Ctrl+V" << full << full << false;
        QTest::newRow("Ctrl+V, as many without the line break") << "Ctrl+V" << full + "\r\n" << full << false;
        QTest::newRow("Shift+Insert") << "Shift+Insert" << full + "7" << sample << true;
        QTest::newRow("the menu's paste") << "menu" << full + "7" << sample << true;
        QTest::newRow("typing the last") << "typing" << full << full << false;
        QTest::newRow("typing one more") << "typing" << full + "7" << full << true;
        QTest::newRow("typing on, one warning") << "typing" << full + "777" << full << true;
        QTest::newRow("a screen reader's text") << "screen reader" << full + "7" << sample << true;
    }
    void tooLongEditsAreRefusedWhole() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        auto* field = control<QLineEdit>("Text2");
        field->setFocus();
        const qsizetype typed_from = vultero::presentation::field_max_length - 1;
        if (way == "typing") field->setText(text.left(typed_from));
        const QString warning = closeWarning([&] {
            if (way == "Ctrl+V") {
                pasteOver(field, text);
            } else if (way == "Shift+Insert") {
                QApplication::clipboard()->setText(text);
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (way == "menu") {
                QApplication::clipboard()->setText(text);
                field->selectAll();
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                        field->mapToGlobal(QPoint(4, 4)));
                QApplication::sendEvent(field, &event);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) qFatal("the field's menu did not open");
                // The entry shows the paste keys after its text, in any language.
                const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                QAction* paste = nullptr;
                for (QAction* entry : menu->actions())
                    if (entry->text().endsWith('\t' + keys)) paste = entry;
                if (!paste) qFatal("no paste entry in the field's menu");
                // Chosen from the keyboard, as Qt 6.8's menus take no click
                // that a test sends before the pointer has moved over them.
                menu->setActiveAction(paste);
                QTest::keyClick(menu, Qt::Key_Return);
            } else if (way == "typing") {
                field->end(false);
                QTest::keyClicks(field, text.mid(typed_from));
            } else {
                QAccessible::queryAccessibleInterface(field)->editableTextInterface()->replaceText(
                    0, static_cast<int>(field->text().size()), text);
            }
            QCoreApplication::processEvents();  // the warning waits for the edit to be undone
        });
        QCOMPARE(warning, refused ? "Vultero2|" + qstr(vultero::presentation::too_long_message(
                                                      vultero::InputField::BoilerMaintenance))
                                  : QString());
        QCOMPARE(field->text(), kept);
        QTRY_COMPARE(focused(), "Text2");
    }

    // A character that cannot be seen, or only looks like a digit or a minus
    // sign, is named in the warning after "Calcola".
    void lookAlikesAreNamedAfterCalcola_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("named");  // the sentence after the first, or no warning at all
        QTest::newRow("no-break space") << "2704\u00A0"
                                        << "«2704\u00A0» contiene uno spazio non separabile (U+00A0).";
        QTest::newRow("left-to-right mark")
            << "\u200E2704"
            << "«2704» contiene un segno invisibile di direzione da sinistra a destra (U+200E).";
        QTest::newRow("zero-width space")
            << "27\u200B04"
            << "«2704» contiene uno spazio a larghezza zero, invisibile (U+200B).";
        QTest::newRow("full-width digits")
            << "\uFF12\uFF17\uFF10\uFF14"
            << "«\uFF12\uFF17\uFF10\uFF14» contiene una cifra a larghezza piena (U+FF12).";
        QTest::newRow("Arabic-Indic digits")
            << "\u0662\u0667\u0660\u0664"
            << "«\u0662\u0667\u0660\u0664» contiene una cifra arabo-indiana (U+0662).";
        QTest::newRow("en dash")
            << "\u20132704"
            << "«\u20132704» contiene un trattino medio al posto del segno meno (U+2013).";
        QTest::newRow("markup stays text")
            << "<b>2704</b>\u00A0"
            << "«<b>2704</b>\u00A0» contiene uno spazio non separabile (U+00A0).";
        QTest::newRow("the minus sign is read") << "\u22122704" << QString();
    }
    void lookAlikesAreNamedAfterCalcola() {
        QFETCH(QString, pasted);
        QFETCH(QString, named);
        pasteOver(control<QLineEdit>("Text2"), pasted);
        const QString warning = closeWarning([&] { click(); });
        QCOMPARE(warning, named.isNull()
                              ? QString()
                              : "Vultero2|Il campo «Manutenzione caldaia» non contiene un numero valido. " +
                                    named + "\n\nScrivere un numero come 0.6 oppure 0,6.");
    }

    // Which boxes are greyed, and why, as drawn and as screen readers hear it.
    void staleBoxesAreGreyedAndSaySo() {
        const auto stale = [&] {
            QStringList names;
            for (const QString& name : box_names)
                if (control<ResultLabel>(name)->stale()) names << name;
            return names;
        };
        const auto ink = [&](const QString& name) {  // the darkest grey drawn inside the border
            auto* box = control<ResultLabel>(name);
            const QImage picture = box->grab().toImage();
            int darkest = 255;
            for (int y = 3; y < picture.height() - 3; ++y)
                for (int x = 3; x < picture.width() - 3; ++x)
                    darkest = std::min(darkest, qGray(picture.pixel(x, y)));
            return darkest;
        };
        auto* copy_all = form->findChild<QAction*>("CopyAll");
        QCOMPARE(copy_all->toolTip(), "Premere «Calcola» per avere i risultati.");
        control<QLineEdit>("Text3")->setText("460");
        QCOMPARE(stale(), QStringList());  // empty boxes have nothing to grey

        control<QLineEdit>("Text3")->setText("459");
        click();
        QCOMPARE(stale(), QStringList());
        const int current = ink("Label26");
        control<QLineEdit>("Text12")->setText("8000");
        QCOMPARE(stale(), box_names);
        QVERIFY2(ink("Label26") > current + 60, qPrintable(QString::number(ink("Label26"))));
        QCOMPARE(QAccessible::queryAccessibleInterface(control("Label26"))->text(QAccessible::Description),
                 "Non aggiornato: i dati sono cambiati dopo il calcolo.");
        QCOMPARE(copy_all->toolTip(), "I dati sono cambiati dopo il calcolo: premere «Calcola».");
        QCOMPARE(box("Label26"), "253.90");  // the number stays

        control<QLineEdit>("Text12")->setText("8500");
        control<QLineEdit>("Text9")->setText("0");
        closeWarning([&] { click(); });  // stops at the heating cost per MWh, after nine boxes
        QCOMPARE(stale(), box_names.mid(9));
        QCOMPARE(ink("Label26"), current);
        QCOMPARE(QAccessible::queryAccessibleInterface(control("Label17"))->text(QAccessible::Description),
                 "Non aggiornato: l'ultimo calcolo si è fermato prima.");
        QCOMPARE(copy_all->toolTip(),
                 "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola».");

        control<QLineEdit>("Text9")->setText("65");
        click();
        QCOMPARE(stale(), QStringList());
        QCOMPARE(QAccessible::queryAccessibleInterface(control("Label17"))->text(QAccessible::Description),
                 "");
        QVERIFY(copy_all->isEnabled());
    }

    // The building's cost shared among users: opened from the window's menu
    // while printing is allowed, filled by pasting a spreadsheet's rows.
    void splitsTheCostAmongPastedUsers() {
        auto* split = form->findChild<QAction*>("SplitUsers");
        QVERIFY(split && !split->isEnabled());
        click();
        QVERIFY(split->isEnabled());
        split->trigger();
        auto* window = form->findChild<vultero::ui::SplitWindow*>("SplitWindow");
        QVERIFY(window && window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->windowTitle(), "Ripartizione tra gli utenti");
        auto* model = window->model();
        QCOMPARE(model->rowCount(), 2);  // the row for the first user and the totals

        QApplication::clipboard()->setText("Rossi\t2,72\t24,3\nBianchi\t1.5\t10\nVerdi\t60.78\t424.7\n");
        window->paste();
        QCOMPARE(model->rowCount(), 5);
        const auto cell = [&](int row, int column) { return model->index(row, column).data().toString(); };
        // The window's own user, as its boxes show it, in the statement's form.
        const auto italian = [&](const char* name) {
            return qstr(vultero::presentation::italian_number(box(name).toStdString()));
        };
        QCOMPARE(cell(0, 3), italian("Label20"));
        QCOMPARE(cell(0, 4), italian("Label21"));
        QCOMPARE(cell(0, 5), italian("Label28"));
        QCOMPARE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "1");
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "costo risc.");
        // The totals are the table's last row, below the next user's.
        const auto totals = [&] {
            QStringList cells{model->headerData(4, Qt::Vertical, Qt::DisplayRole).toString()};
            for (int column = 0; column < 6; ++column) cells << cell(4, column);
            return cells;
        };
        QCOMPARE(totals(), QStringList({"Totale utenti", "Totale utenti", "65,00", "459,00", "14.468,23",
                                        "4.751,99", "19.220,22"}));
        QVERIFY(!model->index(4, 1).flags().testFlag(Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(4, 1), "3", Qt::EditRole));
        QCOMPARE(window->findChild<QLabel*>("SplitGaps")->text(),
                 "Spesa Gasolio + Manut. Caldaia: 21.924,24 €\n"
                 "Non ripartito (manutenzione compresa): 2.704,02 €\n"
                 "MWh riscaldamento non ripartiti: 0,00; mc acqua calda non ripartiti: 0,00");

        // A cell that is no number is marked and named; nothing else changes.
        const QString before = cell(0, 5);
        QVERIFY(model->setData(model->index(1, 1), "uno e mezzo", Qt::EditRole));
        QCOMPARE(window->findChild<QLabel*>("SplitMessage")->text(),
                 "1 riga incompleta, senza costi: riga 2 «Bianchi».\n"
                 "Riga 2, colonna «MWh risc. utente»: non contiene un numero. Scrivere un numero come 0.6 "
                 "oppure 0,6.");
        QVERIFY(model->index(1, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(cell(1, 5), "");
        QCOMPARE(cell(0, 5), before);
        QVERIFY(!model->index(1, 5).flags().testFlag(Qt::ItemIsEditable));

        // Typing in the next user's row adds a row before the totals; Ctrl+-
        // takes a user away and leaves the totals be.
        QVERIFY(model->setData(model->index(3, 1), "1", Qt::EditRole));
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->headerData(5, Qt::Vertical, Qt::DisplayRole).toString(), "Totale utenti");
        window->table()->setCurrentIndex(model->index(1, 0));
        window->table()->selectionModel()->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
        window->remove_selected_rows();
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(cell(1, 0), "Verdi");
        const QStringList kept = totals();
        QCOMPARE(kept[3], "449,00");
        window->table()->setCurrentIndex(model->index(4, 2));
        window->table()->selectionModel()->select(model->index(4, 2), QItemSelectionModel::ClearAndSelect);
        window->remove_selected_rows();
        window->clear_selected();
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(totals(), kept);
        // Rows pasted on the totals go to the next user's row.
        QApplication::clipboard()->setText("Neri\t1\t2\n");
        window->paste();
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(cell(3, 0), "Neri");
        QCOMPARE(cell(2, 1), "1");
        QCOMPARE(window->findChild<QLabel*>("SplitMessage")->text(),
                 "1 riga incompleta, senza costi: riga 3.");

        // A summary page, then a page for each user with a share.
        QTemporaryDir folder;
        QString error;
        const auto pages = vultero::presentation::split_statements(
            {{}, model->users(), model->split(), model->building(), {2026, 12, 23, 15, 20}});
        QCOMPARE(pages.size(), 4u);  // the summary, Rossi, Verdi and Neri; the third row is not complete
        QVERIFY(std::holds_alternative<vultero::ui::Saved>(
            vultero::ui::save_statements_pdf(pages, folder.filePath("utenti.pdf"))));
        QFile pdf(folder.filePath("utenti.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll().count("/Type /Page\n"), 4);

        // An edit in the main window ends the split's source: the entry greys.
        control<QLineEdit>("Text2")->setText("0");
        QVERIFY(!split->isEnabled());
    }

    // The save dialog proposes a name that carries the calculation's date
    // and time; the file is written whole, or an Italian message names it
    // and nothing is left behind.
    void exportSavesThePdfOrSaysWhyNot() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The dialog opens in the user's Documents folder.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(folder.path()));
        const auto restore_home = qScopeGuard([&] { qputenv("HOME", home); });
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        click();
        const auto save_as = [&](const QString& path) {
            QString proposed;
            QTimer poll;
            poll.setInterval(10);
            connect(&poll, &QTimer::timeout, this, [&] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    proposed = dialog->selectedFiles().value(0);
                    // Typed into the name box, as a user would.
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                    QMetaObject::invokeMethod(dialog, "accept");
                }
            });
            poll.start();
            form->findChild<QAction*>("ExportPdf")->trigger();
            return proposed;
        };
        const QString good = folder.filePath("prova.pdf");
        const QString proposed = save_as(good);
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(documents) +
                                    R"(/Vultero2 \d{4}-\d\d-\d\d \d\d\.\d\d\.pdf$)")
                     .match(proposed)
                     .hasMatch(),
                 qPrintable(proposed));
        QFile written(good);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(5), "%PDF-");

        // A folder that is not there: no file can be made in it.
        const QString nowhere = folder.filePath("manca/prova.pdf");
        const QString warning = closeWarning([&] { save_as(nowhere); });
        QCOMPARE(warning, "Vultero2|Il file «" + QDir::toNativeSeparators(nowhere) +
                              "» non è stato salvato: la cartella non esiste.");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"prova.pdf"});
        QVERIFY(form->isVisible());
    }

    // Runs last: the translation stays installed for the rest of the process.
    void qtTextsAreItalianWhenTheTranslationIsThere() {
        const auto menu_texts = [&] {
            std::unique_ptr<QMenu> menu(control<QLineEdit>("Text3")->createStandardContextMenu());
            QStringList texts;
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0).remove(u'&');
            return texts;
        };
        QVERIFY(!vultero::ui::install_qt_translation(*qApp, QStringLiteral("/nonexistent")));
        QCOMPARE(menu_texts().first(), "Undo");
        QVERIFY(vultero::ui::install_qt_translation(*qApp));
        QCOMPARE(menu_texts(), (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                            "Seleziona tutto"}));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
