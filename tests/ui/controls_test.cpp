// The window's controls one by one: where each stands and what it says,
// the focus places, and the boxes' greying and copying.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "form_layout.hpp"
#include "main_window.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "result_label.hpp"
#include "window_test.hpp"

using vultero::testing::WindowTest;
using vultero::ui::qstr;
using vultero::ui::ResultLabel;

namespace {

// Every control as the layout was drawn, in twips, and the text it starts
// with, blanks as they are.
struct Drawn {
    // The control's object name in the window. It also tags the test row, so a failure shows which
    // control it concerns.
    const char* name;
    // Place and size in twips, counted from the parent's top left corner. Each is a multiple of
    // 15, so the division to pixels leaves no remainder to round.
    int left, top, width, height;
    const char* text;
};

// An inch is 1440 twips, and at 96 pixels to the inch that leaves 15 to a pixel: "Command1", at
// 240 twips and 1215 wide, stands at pixel 16 and is 81 wide.
constexpr int twips_per_pixel = 15;

// clang-format off
const Drawn drawn[] = {
    {"Command1", 240, 240, 1215, 495, "Calcola"},
    {"Text3", 6600, 120, 855, 375, "459"},
    {"Text7", 10200, 120, 855, 375, "0.6"},
    {"Text6", 3960, 720, 855, 375, "0.6"},
    {"Text4", 6600, 720, 855, 375, "10"},
    {"Text5", 10200, 720, 855, 375, "50"},
    {"Text9", 3960, 1560, 855, 375, "65"},
    {"Text12", 6600, 1560, 855, 375, "8500"},
    {"Text10", 10200, 1560, 855, 375, "1.320"},
    {"Text1", 2640, 2160, 1095, 375, "113"},
    {"Text2", 6480, 2160, 975, 375, "2704"},
    {"Text8", 2640, 5040, 975, 375, "2.72"},
    {"Text11", 6480, 5040, 975, 375, "24.3"},
    {"Label26", 2640, 3000, 975, 375, ""},
    {"Label15", 6480, 3000, 975, 375, ""},
    {"Label49", 10080, 3000, 975, 375, ""},
    {"Label31", 2640, 3600, 975, 375, ""},
    {"Label27", 6480, 3600, 975, 375, ""},
    {"Label6", 10080, 3600, 975, 375, ""},
    {"Label17", 2640, 4200, 975, 375, ""},
    {"Label62", 6480, 4200, 975, 375, ""},
    {"Label8", 10080, 4200, 975, 375, ""},
    {"Label20", 2640, 5760, 975, 375, ""},
    {"Label21", 6480, 5760, 975, 375, ""},
    {"Label28", 10200, 5760, 975, 375, ""},
    {"Label1", 10200, 6600, 975, 375, ""},
    {"Label12", 7560, 120, 2535, 495, "Rendimento caldaia per riscaldamento acqua calda"},
    {"Label5", 4920, 240, 1455, 255, "Acqua calda mc"},
    {"Label11", 1680, 720, 2295, 495, "Rendimento caldaia per il riscaldamento"},
    {"Label7", 5040, 720, 1335, 615, "Temperatura ingresso acqua calda °C"},
    {"Label9", 8040, 720, 1815, 495, "Temperatura uscita acqua calda °C"},
    {"Label63", 2400, 1440, 1215, 615, "MWh riscaldamento utilizzati"},
    {"Label42", 8280, 1560, 1335, 495, "Costo Gasollio Euro al Litro"},
    {"Label34", 5040, 1680, 1575, 255, "Kcal/litro gasolio"},
    {"Label4", 240, 2160, 2175, 375, "Costo di un MWh con il teleriscaldamento"},
    {"Label10", 4200, 2280, 1935, 255, "Manutenzione caldaia"},
    {"Label23", 240, 2640, 3735, 255, "Risultati in base alla produzione di energia"},
    {"Label61", 1320, 2880, 1095, 615, "Costo euro/ MWh acqua calda e risc."},
    {"Label51", 8760, 2880, 1095, 615, "MWh acqua calda utilizzati"},
    {"Label14", 4800, 3000, 1095, 495, "Costo acqua calda al mc"},
    {"Label25", 4800, 3600, 1455, 495, "litri gasolio cons. per acqua calda"},
    {"Label16", 8040, 3600, 1935, 375, "Spesa Gasolio  +  Manut. Caldaia"},
    {"Label30", 1080, 3720, 1455, 495, "litri gasolio cons. per risc."},
    {"Label52", 4680, 4200, 1695, 495, "MWh totali utilizzati acqua calda + risc."},
    {"Label13", 360, 4320, 2055, 255, "Costo euro/MWh risc."},
    {"Label2", 7680, 4320, 2175, 255, "Gasolio  consumato litri:"},
    {"Label18", 960, 5160, 1575, 255, "MWh risc. utente"},
    {"Label19", 4200, 5160, 2175, 255, "mc acqua calda utente"},
    {"Label32", 360, 5520, 1455, 255, "Risultati utente"},
    {"Label22", 1440, 5760, 1095, 255, "costo risc."},
    {"Label24", 4200, 5760, 2055, 255, "costo acqua calda"},
    {"Label29", 7680, 5760, 2295, 255, "Totale risc. + acqua calda"},
    {"Label54", 3840, 6360, 1455, 1095, "Rendimento caldaia per riscaldamento: 0.86 , caso peggiore 0.6"},
    {"Label48", 120, 6480, 1695, 735, "Teleriscaldamento:  104 euro/MWh nel 2011; 113 nel 2012"},
    {"Label55", 2040, 6480, 1575, 855, "Rendimento cadaia-boiler per riscaldamento acqua calda: 0.6"},
    {"Label3", 7320, 6600, 2655, 375, "Quanto si sarebbe speso  con il teleriscaldamento ?"},
    {"Label33", 120, 7560, 5055, 255, "Kcal/litro di gasolio: da 8000 Kcal/litro a 8500 Kcal/litro "},
    {"Label36", 5280, 7560, 1815, 255, "1MWh=860000 kcal"},
};
// clang-format on

// What a field, the button or a label shows.
QString text_of(QWidget* widget) {
    // None of these three classes derives from another, so at most one cast succeeds and their
    // order does not matter.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    // Not an empty text: the result boxes are expected to start empty, and a widget of the wrong
    // kind would then pass for one of them.
    return QStringLiteral("(no text)");
}

}  // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each, and around each
// row of a test with a table. So every row starts from a newly opened window, and no test may
// count on what another typed or calculated.
class ControlsTest : public WindowTest {
    Q_OBJECT

    // The result boxes, by control name.
    QStringList boxes() {
        // The names come in the control table's order, which the comparison with "Label26" and
        // "Label27" below relies on.
        QStringList names;
        for (const vultero::presentation::ControlSpec& row : vultero::presentation::controls())
            if (row.kind == vultero::presentation::Kind::Result) names << qstr(row.id.name());
        return names;
    }

private slots:
    // If the window does not open, Qt Test skips the test itself, which would have no controls to
    // look for.
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

    // Qt Test pairs this slot with the test of the same name without "_data". The columns must
    // keep the names and types that its QFETCH lines ask for.
    void eachControlStandsWhereDrawnAndSaysItsText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        // One row for each control. "Text10", for example, becomes the rectangle 680, 104, 57, 25
        // with the text "1.320". The names are plain ASCII, but the texts are read as UTF-8
        // because labels such as "Temperatura ingresso acqua calda °C" go beyond it.
        for (const Drawn& d : drawn)
            QTest::newRow(d.name) << QString::fromLatin1(d.name)
                                  << QRect(d.left / twips_per_pixel, d.top / twips_per_pixel,
                                           d.width / twips_per_pixel, d.height / twips_per_pixel)
                                  << QString::fromUtf8(d.text);
    }
    void eachControlStandsWhereDrawnAndSaysItsText() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        // geometry() is relative to the parent widget, so the place of the window on the screen
        // plays no part.
        QCOMPARE(control(name)->geometry(), rect);
        QCOMPARE(text_of(control(name)), text);
    }

    // The table above is the whole control table.
    void everyControlIsDrawnAbove() {
        // Both lists are sorted, so the order of the two tables is free. They stay lists, not
        // sets, so that a control named twice in one of them fails as surely as one left out.
        QStringList listed, table;
        for (const Drawn& d : drawn) listed << QString::fromLatin1(d.name);
        for (const vultero::presentation::ControlSpec& row : vultero::presentation::controls())
            table << qstr(row.id.name());
        listed.sort();
        table.sort();
        QCOMPARE(listed, table);
    }

    // A focus of 0 marks a control without a place, which is left out here.
    void focusPlacesAreOneToThirteenEachOnce() {
        std::vector<int> places;
        for (const vultero::presentation::ControlSpec& row : vultero::presentation::controls())
            if (row.focus != 0) places.push_back(row.focus);
        // Sorting keeps repeated places: with 5 given twice and 6 to nobody, the list would read
        // 4, 5, 5, 7 and differ from the plain count.
        std::sort(places.begin(), places.end());
        std::vector<int> one_to_thirteen(13);
        for (int i = 0; i < 13; ++i) one_to_thirteen[static_cast<std::size_t>(i)] = i + 1;
        QCOMPARE(places, one_to_thirteen);
    }

    // From the first place Tab goes through the others in their order and
    // back to the first, stopping nowhere else.
    void tabFollowsTheFocusPlaces() {
        // The map sorts by place, so walking through it gives the names in the order Tab should
        // follow. Two controls with the same place would leave only one here; the test above rules
        // that out.
        std::map<int, QString> by_place;
        for (const vultero::presentation::ControlSpec& row : vultero::presentation::controls())
            if (row.focus != 0) by_place[row.focus] = qstr(row.id.name());
        QStringList expected, visited;
        for (const auto& [place, name] : by_place) expected << name;
        // The walk ends where it began: thirteen places make fourteen names, the start and one for
        // each Tab.
        expected << expected.first();
        // The start is whatever has the focus in the newly opened window, so opening on any
        // control but the first place fails as well.
        visited << QApplication::focusWidget()->objectName();
        for (std::size_t i = 0; i < by_place.size(); ++i) {
            // The key goes to the control that has the focus at that moment, asked for again each
            // time because the Tab before has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    // After a stop some boxes are current; an edit then greys them all.
    void anEditAfterAStopGreysEveryBox() {
        // A completed calculation first, so that all thirteen boxes hold a number. The eleven that
        // the stopped one does not reach then keep an old number, and must not count as current.
        click();
        control<QLineEdit>("Text3")->setText("0");
        QVERIFY(clickWarns());  // stops after the first two boxes
        QStringList current;
        for (const QString& name : boxes())
            if (!control<ResultLabel>(name)->stale()) current << name;
        QCOMPARE(current, (QStringList{"Label26", "Label27"}));

        // The last calculation ran with "0", so even the sample's own value is an edit: it greys
        // the two current boxes, and the others stay grey.
        control<QLineEdit>("Text3")->setText("459");
        for (const QString& name : boxes()) {
            QVERIFY2(control<ResultLabel>(name)->stale(), qPrintable(name));
            // Grey can only be seen, so a screen reader must find the reason in the box's
            // description.
            QCOMPARE(QAccessible::queryAccessibleInterface(control(name))->text(QAccessible::Description),
                     qstr(vultero::presentation::stale_after_edit));
        }
    }

    // A number too long for its box is drawn as "…" and its last digits;
    // the box's "Copia" copies it whole.
    void copiaOfAShortenedBoxCopiesTheWholeNumber() {
        // This is the boiler's maintenance, which "Label6" adds to the cost of the oil: next to
        // 1e300 the oil no longer counts, and the box gets a number of some three hundred digits.
        control<QLineEdit>("Text2")->setText("1e300");
        click();
        auto* box = control<ResultLabel>("Label6");
        QVERIFY2(box->fitted().shortened, qPrintable(box->fitted().text));
        // 1e300 has 301 digits before the point; the point and two decimals make 304. text() thus
        // holds the whole number, while fitted() tells what is drawn.
        QCOMPARE(box->text().size(), 304);  // 1e300 with two decimals
        // Emptied first, so that something copied earlier cannot pass for the box's number.
        QApplication::clipboard()->clear();

        // The event carries the same point twice, in the box's coordinates and in the screen's.
        QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(),
                                box->mapToGlobal(box->rect().center()));
        // sendEvent() returns once the event has been handled, and the menu is looked for straight
        // after. The box must therefore show its menu without waiting for a choice, or the test
        // would stand still here.
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // value(0) gives null for a menu without entries, which the check below turns into a
        // failure instead of a crash.
        QAction* copy = menu->actions().value(0);
        QVERIFY(copy && copy->text() == qstr(vultero::presentation::copy_box_entry) && copy->isEnabled());
        // Triggering a disabled action does nothing, which is why isEnabled() is checked before.
        copy->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), box->text());
    }

    // The menu opened by a right click on `widget`, at its middle.
    static QMenu* menuOf(QWidget* widget) {
        // This stands among the slots but takes a parameter, so Qt Test does not run it as a test.
        QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                                widget->mapToGlobal(widget->rect().center()));
        QApplication::sendEvent(widget, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // QVERIFY returns without a value, which a function returning a menu cannot do; qFatal
        // ends the whole run instead.
        if (!menu) qFatal("no menu for %s", qPrintable(widget->objectName()));
        return menu;
    }

    // A greyed box's number is no longer the fields': its "Copia" is
    // offered greyed, saying why.
    void aGreyedBoxOffersNoCopia() {
        // Calculated with "459", then edited to "460": the box still holds its number, but a
        // greyed one.
        click();
        control<QLineEdit>("Text3")->setText("460");
        QMenu* menu = menuOf(control<ResultLabel>("Label26"));
        QAction* copy = menu->actions().value(0);
        QVERIFY(copy && copy->text() == qstr(vultero::presentation::copy_box_entry));
        // The entry must still be in the menu, only disabled, so that its tooltip can give the
        // reason. It is the same message the box's description carries after an edit.
        QVERIFY(!copy->isEnabled());
        QCOMPARE(copy->toolTip(), qstr(vultero::presentation::stale_after_edit));
        menu->close();
    }

    // A field's own menu offers the window's entries too; one not to be
    // had yet is greyed and says why.
    void aFieldsMenuSaysWhyAnEntryIsGreyed() {
        // No click() comes first: the window is as it opened, without any results to print.
        QMenu* menu = menuOf(control<QLineEdit>("Text1"));
        QAction* print = nullptr;
        // Looked for by its text, since the field's own editing entries share the menu and its
        // place among them is not fixed here.
        for (QAction* entry : menu->actions())
            if (entry->text() == qstr(vultero::presentation::print_entry)) print = entry;
        QVERIFY(print);
        QVERIFY(!print->isEnabled());
        QCOMPARE(print->toolTip(), qstr(vultero::presentation::nothing_calculated));
        menu->close();
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
