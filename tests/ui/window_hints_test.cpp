#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <map>

#include "colours.hpp"
#include "dark_palette.hpp"
#include "field_edit.hpp"
#include "form_layout.hpp"
#include "hint_line.hpp"
#include "main_window.hpp"
#include "qt_text.hpp"
#include "sample.hpp"
#include "window_test.hpp"

using vultero::testing::WindowTest;
using vultero::ui::FieldEdit;
using vultero::ui::qstr;

namespace {

using Texts = std::map<QString, QString>;  // by control name

const QString maintenance_hint = "«1.800» è letto come 1,8: per milleottocento scrivere 1800.";

// What the boxes show with the sample's texts, by control name.
Texts sample_boxes() {
    Texts boxes;
    for (int i = 0; i < vultero::result_box_count; ++i) {
        const auto box = static_cast<vultero::ResultBox>(i);
        boxes[qstr(vultero::name(box))] = qstr(vultero::sample::box(box));
    }
    return boxes;
}

using vultero::testing::dark_palette;

bool near(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())}) <= 24;
}

}  // namespace

class WindowHintsTest : public WindowTest {
    Q_OBJECT

    QPalette original_field_palette;  // the platform's own for line edits

    FieldEdit* field(const QString& name) { return control<FieldEdit>(name); }
    QString description(const QString& name) {
        return QAccessible::queryAccessibleInterface(control(name))->text(QAccessible::Description);
    }
    vultero::ui::HintLine* hint_line() {
        return control<vultero::ui::HintLine>(qstr(vultero::presentation::hint_line_name));
    }

    // Types `text` over the field's text, as a user would.
    void type(const QString& name, const QString& text) {
        FieldEdit* edit = field(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }

    // Clicks "Calcola", which must raise a warning; closes it.
    void clickPastTheWarning() { QVERIFY(clickWarns()); }

    // The hints every field carries, by control name, as its tooltip and as
    // screen readers hear it; the fields without one are left out.
    Texts hinted() {
        Texts found;
        for (FieldEdit* edit : form->findChildren<FieldEdit*>()) {
            const QString said = description(edit->objectName());
            if (!said.isEmpty()) found[edit->objectName()] = said;
            if (edit->toolTip() != said) found[edit->objectName()] += " | tooltip: " + edit->toolTip();
        }
        return found;
    }

private slots:
    void initTestCase() { original_field_palette = QApplication::palette("QLineEdit"); }
    void init() { QVERIFY(open()); }
    void cleanup() {
        close();
        QApplication::setPalette(original_field_palette, "QLineEdit");
    }

    // After "Calcola", every box as the calculation writes it; the fields
    // whose figures look wrong carry their hints, and the line names them.
    void hintsFollowTheCalculation_data() {
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<Texts>("hints");
        QTest::addColumn<Texts>("boxes");  // those that differ from the sample's
        QTest::addColumn<QString>("line");
        QTest::newRow("sample") << Texts{} << Texts{} << Texts{} << QString();
        QTest::newRow("1.800 in the maintenance")
            << Texts{{"Text2", "1.800"}} << Texts{{"Text2", maintenance_hint}}
            << Texts{{"Label6", "19222.04"}, {"Label26", "222.61"}}
            << "Da controllare: «Manutenzione caldaia».";
        QTest::newRow("1.320 in the price") << Texts{{"Text10", "1.320"}} << Texts{} << Texts{} << QString();
        QTest::newRow("1.8 in the maintenance")
            << Texts{{"Text2", "1.8"}} << Texts{} << Texts{{"Label6", "19222.04"}, {"Label26", "222.61"}}
            << QString();
        QTest::newRow("two hints")
            << Texts{{"Text2", "1.800"}, {"Text6", "60"}}
            << Texts{{"Text2", maintenance_hint}, {"Text6", "«60» sembra una percentuale: scrivere 0,6."}}
            << Texts{{"Label6", "4898.48"}, {"Label26", "56.73"}, {"Label31", "109.61"},
                     {"Label8", "3709.61"}, {"Label17", "2.23"},  {"Label20", "6.05"},
                     {"Label28", "257.63"}}
            << "Da controllare: «Rendimento caldaia per il riscaldamento», «Manutenzione caldaia».";
    }
    void hintsFollowTheCalculation() {
        QFETCH(Texts, typed);
        QFETCH(Texts, hints);
        QFETCH(Texts, boxes);
        QFETCH(QString, line);
        for (const auto& [name, text] : typed) type(name, text);
        click();
        Texts expected = sample_boxes();
        for (const auto& [name, text] : boxes) expected[name] = text;
        for (const auto& [name, text] : expected) QCOMPARE(control<QLabel>(name)->text(), text);
        QCOMPARE(hinted(), hints);
        QCOMPARE(hint_line()->isVisible(), !line.isEmpty());
        if (!line.isEmpty()) QCOMPARE(hint_line()->text(), line);
    }

    // The outline is drawn on the field's border, in a colour that stands
    // out from the field and the window, in a light theme and a dark one.
    void outlineIsDrawnOnTheBorder_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void outlineIsDrawnOnTheBorder() {
        QFETCH(bool, dark);
        // A dark theme, as the platform gives it: line edits have a palette of their own.
        if (dark) {
            QApplication::setPalette(dark_palette());
            QApplication::setPalette(dark_palette(), "QLineEdit");
        }
        QCOMPARE(field("Text2")->palette().color(QPalette::Base).lightness() < 128, dark);
        type("Text2", "1.800");
        click();
        QCOMPARE(description("Text2"), maintenance_hint);
        const QImage hinted = field("Text2")->grab().toImage();
        // The same text without the hint (an edit ends it), the focus where
        // "Calcola" left it.
        type("Text2", "1.80");
        type("Text2", "1.800");
        control("Command1")->setFocus();
        QCOMPARE(description("Text2"), QString());
        const QImage plain = field("Text2")->grab().toImage();
        QCOMPARE(hinted.size(), plain.size());

        const QPalette colours = field("Text2")->palette();
        const QColor outline =
            vultero::ui::warning_colour(colours.color(QPalette::Base), colours.color(QPalette::Window));
        QVERIFY(vultero::ui::contrast_ratio(outline, colours.color(QPalette::Base)) >= 3);
        QVERIFY(vultero::ui::contrast_ratio(outline, colours.color(QPalette::Window)) >= 3);
        // Every pixel that differs lies within the outline's width of the
        // edge; most of the edge's pixels take the outline's colour.
        const int ring = qCeil(2 * hinted.devicePixelRatio());
        const QRect inside = hinted.rect().adjusted(ring, ring, -ring, -ring);
        int edge = 0, orange = 0, differing = 0;
        for (int y = 0; y < hinted.height(); ++y)
            for (int x = 0; x < hinted.width(); ++x) {
                const bool on_edge = !inside.contains(x, y);
                if (hinted.pixel(x, y) != plain.pixel(x, y)) {
                    ++differing;
                    QVERIFY2(on_edge, qPrintable(QString("a difference at %1,%2").arg(x).arg(y)));
                }
                if (x == 0 || y == 0 || x == hinted.width() - 1 || y == hinted.height() - 1) {
                    ++edge;
                    if (near(hinted.pixelColor(x, y), outline)) ++orange;
                    QVERIFY(!near(plain.pixelColor(x, y), outline));
                }
            }
        QVERIFY(differing > 0);
        QVERIFY2(orange > edge * 9 / 10, qPrintable(QString("%1 of %2").arg(orange).arg(edge)));
        // A field without a hint has no outline.
        const QImage other = field("Text1")->grab().toImage();
        for (int x = 0; x < other.width(); ++x) QVERIFY(!near(other.pixelColor(x, 0), outline));
    }

    // Editing a field ends its hint, and any hint that sets another field
    // against it; the next "Calcola" checks again.
    void editingEndsItsHints() {
        type("Text5", "10");
        type("Text2", "1.800");
        click();
        const QString outlet =
            "«10» non è più della temperatura d'ingresso, «10»: l'acqua non si scalda, e "
            "calore e costi dell'acqua calda risultano nulli o negativi.";
        QCOMPARE(hinted(), (Texts{{"Text2", maintenance_hint}, {"Text5", outlet}}));
        type("Text4", "5");  // the inlet, which the outlet's hint names
        QCOMPARE(hinted(), (Texts{{"Text2", maintenance_hint}}));
        QCOMPARE(hint_line()->text(), "Da controllare: «Manutenzione caldaia».");
        QTest::keyClick(field("Text2"), Qt::Key_End);
        QTest::keyClick(field("Text2"), Qt::Key_0);
        QCOMPARE(hinted(), Texts{});
        QVERIFY(hint_line()->isHidden());
        type("Text2", "1.800");
        QCOMPARE(hinted(), Texts{});  // until "Calcola"
        click();
        QCOMPARE(hinted(), (Texts{{"Text2", maintenance_hint}}));
    }

    // A calculation that stops shows no hints, and takes away the last ones:
    // its warning says what to correct.
    void aStoppedCalculationShowsNone_data() {
        QTest::addColumn<Texts>("typed");
        QTest::newRow("a fault") << Texts{{"Text9", "0"}};
        QTest::newRow("1.800,5 refused") << Texts{{"Text2", "1.800,5"}};
        QTest::newRow("a field after it refused") << Texts{{"Text11", "24,3 mc"}};
    }
    void aStoppedCalculationShowsNone() {
        QFETCH(Texts, typed);
        type("Text12", "10");
        type("Text2", "1.800");
        click();
        QCOMPARE(hinted().size(), 2u);
        type("Text12", "8500");
        for (const auto& [name, text] : typed) type(name, text);
        clickPastTheWarning();
        QCOMPARE(hinted(), Texts{});
        QVERIFY(hint_line()->isHidden());
    }

    // The copied calculation ends with the hints as notes.
    void copyAllNotesTheHints() {
        type("Text2", "1.800");
        click();
        form->findChild<QAction*>("CopyAll")->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.endsWith("\nAttenzione: in «Manutenzione caldaia», " + maintenance_hint + "\n"),
                 qPrintable(copied));
        QVERIFY(copied.contains("\nManutenzione caldaia\t1.800\n"));
    }

    // Screen readers hear the hints once, before the results.
    void theAnnouncementStartsWithTheHints() {
        type("Text2", "1.800");
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const vultero::testing::Announcements announcements;
        const auto& announced = announcements.list();
        click();
        QCOMPARE(announced.size(), 1);
        const QString spoken = announced.constFirst().second;
#else
        click();
        const QString spoken =
            QAccessible::queryAccessibleInterface(control("Announcer"))->child(0)->text(QAccessible::Name);
#endif
        const QString note = "Attenzione: in «Manutenzione caldaia», " + maintenance_hint;
        QVERIFY2(spoken.startsWith(note + " Costo euro/ MWh acqua calda e risc. 222.61."),
                 qPrintable(spoken));
        QCOMPARE(spoken.count(note), 1);
    }

    // Where the names do not fit the line's room, it counts them; either way
    // its text stands whole in the room, clear of every other control.
    void theLineFitsItsRoom_data() {
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("the longest caption")
            << Texts{{"Text7", "60"}}
            << "Da controllare: «Rendimento caldaia per riscaldamento acqua calda».";
        QTest::newRow("two names") << Texts{{"Text12", "10"}, {"Text2", "1.800"}}
                                   << "Da controllare: «Kcal/litro gasolio», «Manutenzione caldaia».";
        QTest::newRow("two long names counted")
            << Texts{{"Text7", "60"}, {"Text6", "60"}} << "Da controllare: 2 dati, segnati nei loro campi.";
        QTest::newRow("counted") << Texts{{"Text1", "-113"},
                                          {"Text2", "-2704"},
                                          {"Text7", "60"},
                                          {"Text6", "60"},
                                          {"Text12", "10"}}
                                 << "Da controllare: 5 dati, segnati nei loro campi.";
    }
    void theLineFitsItsRoom() {
        QFETCH(Texts, typed);
        QFETCH(QString, line);
        for (const auto& [name, text] : typed) type(name, text);
        click();
        vultero::ui::HintLine* shown = hint_line();
        QCOMPARE(shown->text(), line);
        const QFontMetricsF metrics(shown->font(), shown);
        QVERIFY(shown->lines().size() * metrics.lineSpacing() <= shown->contentsRect().height());
        for (const QString& words : shown->lines())
            QVERIFY2(metrics.horizontalAdvance(words) <= shown->contentsRect().width(), qPrintable(words));
        for (QWidget* other : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != shown && !other->isWindow())
                QVERIFY2(!other->geometry().intersects(shown->geometry()), qPrintable(other->objectName()));
    }
};

QTEST_MAIN(WindowHintsTest)
#include "window_hints_test.moc"
