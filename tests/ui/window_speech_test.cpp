// What screen readers get from the window: the fields' and boxes' names,
// the fields' text in one run, and the results told after a calculation.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <map>

#include "form_layout.hpp"
#include "qt_text.hpp"
#include "sample_controls.hpp"
#include "window_test.hpp"

using vultero::testing::closing_warnings;
using vultero::testing::input_names;
using vultero::testing::sample_boxes;
using vultero::testing::WindowTest;
using vultero::ui::qstr;

class WindowSpeechTest : public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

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
        const vultero::testing::Announcements announcements;
        const auto& announced = announcements.list();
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
        closing_warnings([&] { click(); });
        QVERIFY(!announcer->isVisible());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(announced.size(), 1);
#endif
    }
};

QTEST_MAIN(WindowSpeechTest)
#include "window_speech_test.moc"
