// How the window looks: where each control stands, that every caption and
// number is drawn whole at any scale, and that the boxes stay readable in
// light and dark themes.
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QtMath>
#include <map>

#include "caption_label.hpp"
#include "colours.hpp"
#include "dark_palette.hpp"
#include "form_layout.hpp"
#include "qt_text.hpp"
#include "result_label.hpp"
#include "sample_controls.hpp"
#include "window_test.hpp"

using vultero::testing::box_names;
using vultero::testing::sample_inputs;
using vultero::testing::WindowTest;
using vultero::ui::CaptionLabel;
using vultero::ui::contrast_ratio;
using vultero::ui::qstr;
using vultero::ui::ResultLabel;

namespace {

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

class WindowLookTest : public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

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
        if (fitted.shortened) {
            // The first digit drawn is the first after the "…"; those before it are drawn nowhere.
            const int hidden = length - static_cast<int>(fitted.text.size() - 1);
            QVERIFY(text->characterRect(0).isNull());
            QVERIFY(text->characterRect(hidden - 1).isNull());
            QVERIFY(!text->characterRect(hidden).isNull());
        }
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
};

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
