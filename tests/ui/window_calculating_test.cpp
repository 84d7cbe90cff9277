// Calculating from the keyboard and the mouse: the focus order, "Calcola",
// what a stop or a bad figure leaves in the boxes, and what the window
// offers while its boxes belong to its fields.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "result_label.hpp"
#include "sample_controls.hpp"
#include "window_test.hpp"

using vultero::testing::box_names;
using vultero::testing::closing_warnings;
using vultero::testing::sample_boxes;
using vultero::testing::WindowTest;
using vultero::ui::ResultLabel;

class WindowCalculatingTest : public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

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
        const QString warning = closing_warnings([&] { click(); });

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
        const QString warning = closing_warnings([&] { click(); });

        QVERIFY2(warning.contains("«MWh risc. utente»") && warning.contains("0,6"), qPrintable(warning));
        QCOMPARE(box("Label26"), "253.90");  // read and written before the field
        QVERIFY(box("Label20").isEmpty());
        QTRY_COMPARE(focused(), "Text8");
        QCOMPARE(field->selectedText(), "2,72 MWh");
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
        closing_warnings([&] { click(); });  // a stop does not enable them: old and new numbers mix
        QVERIFY(!enabled());
        field->setText("6");
        QTest::keyClick(field, Qt::Key_5, Qt::NoModifier);
        click();
        QVERIFY(enabled());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // undo is an edit too
        QCOMPARE(field->text(), "6");
        QVERIFY(!enabled());
        field->setText("x");
        closing_warnings([&] { click(); });  // nor does a field that holds no number
        QVERIFY(!enabled());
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
        closing_warnings([&] { click(); });  // stops at the heating cost per MWh, after nine boxes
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

    // A first calculation that stops leaves the boxes past the stop empty:
    // nothing in them is out of date, and screen readers hear nothing so.
    void aFirstCalculationThatStopsGreysNoEmptyBox() {
        control<QLineEdit>("Text9")->setText("0");
        closing_warnings([&] { click(); });
        QVERIFY(box("Label17").isEmpty());
        QStringList said;
        for (const QString& name : box_names) {
            const QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control(name));
            if (!reader->text(QAccessible::Description).isEmpty()) said << name;
        }
        QCOMPARE(said, QStringList());
    }
};

QTEST_MAIN(WindowCalculatingTest)
#include "window_calculating_test.moc"
