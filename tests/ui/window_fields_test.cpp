// Editing a field: what a paste keeps, what is refused as too long, the
// characters that only look like a number, and the field menu's language.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "form_layout.hpp"
#include "input_checks.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "qt_translation.hpp"
#include "sample_controls.hpp"
#include "window_test.hpp"

using vultero::testing::closing_warnings;
using vultero::testing::sample_inputs;
using vultero::testing::WindowTest;
using vultero::ui::qstr;

// Drives the window's line edits through key events, the clipboard, the context menu and the
// accessibility interface, then compares the field's text, its cursor, the focus and the warning
// raised. Slots ending in _data fill tables whose rows feed the slot of the same name, and the
// window is opened and closed around each row, so edits made in one row do not reach the next.
// Actions that may raise a warning run inside closing_warnings, which hands back the text to
// compare. The clipboard and the installed translation belong to the whole process, so each paste
// sets its own text and the translation test has to stay the last slot.
class WindowFieldsTest : public WindowTest {
    Q_OBJECT

private slots:
    // Qt Test runs this before every row, and a failure here skips the test function, so no test
    // works on a window that did not open.
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

    void pastedControlCharactersAreDropped_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a cell from a spreadsheet") << "2650\n"
                                                   << "2650";
        QTest::newRow("from Windows") << "2650\r\n"
                                      << "2650";
        QTest::newRow("blanks stay") << " 2650 "
                                     << " 2650 ";
        // The NUL is built from a QChar because inside a plain literal it would end the string.
        // Making it a QString also gives the + signs a string to work on instead of adding
        // pointers.
        QTest::newRow("a NUL") << "4" + QString(QChar(0)) + "59"
                               << "459";
        // A literal "\x1b26" would read the digits after the escape as part of its hex number,
        // hence the separate pieces.
        QTest::newRow("escape and delete") << QString(QChar(0x1b)) + "26" + QChar(0x7f) + "50"
                                           << "2650";
        // U+0085 is dropped like other controls and the digits close up, whereas the line
        // separator in severalCellsAreRefusedWhole_data splits the text into two cells.
        QTest::newRow("a C1 control") << "26" + QString(QChar(0x85)) + "50"
                                      << "2650";
        QTest::newRow("nothing but controls") << "\t\r\n"
                                              << "";
        // A cell copied alone, as a spreadsheet hands it over.
        QTest::newRow("one cell and its line break") << "2650\r\n"
                                                     << "2650";
        // Tabs and line breaks around a single filled cell do not count as further cells, so this
        // is cleaned and kept, not refused.
        QTest::newRow("one cell and empty ones") << "\t2650\t\t\n\n"
                                                 << "2650";
    }
    void pastedControlCharactersAreDropped() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        auto* field = control<QLineEdit>("Text2");
        pasteOver(field, pasted);
        QCOMPARE(field->text(), kept);
        // The cursor is measured in the characters kept: 4 after "2650\r\n", not 6.
        QCOMPARE(field->cursorPosition(), kept.size());
    }

    void pasteInsideTheTextLeavesTheCursorAfterIt() {
        auto* field = control<QLineEdit>("Text2");
        QApplication::clipboard()->setText("\n" + QString(QChar(0)) + "1\t");
        field->setFocus();
        field->setCursorPosition(2);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // The field starts as 2704. Of the four characters pasted at position 2 only the "1"
        // survives, giving 27, 1, 04; the cursor moves from 2 to 3, as dropped characters do not
        // count.
        QCOMPARE(field->text(), "27104");
        QCOMPARE(field->cursorPosition(), 3);
    }

    // Several cells pasted into one field would run into one other number
    // ("65⇥2,72" into 652,72): the paste is refused whole, naming them.
    void severalCellsAreRefusedWhole_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("at");  // where the cursor is, or -1 for over the whole text
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("two cells of a row") << "65\t2,72" << -1 << QStringList{"65", "2,72"};
        QTest::newRow("two rows") << "12\n34" << -1 << QStringList{"12", "34"};
        // Blanks around a cell are trimmed when it is named in the warning, although a lone cell
        // pasted with blanks keeps them in the field.
        QTest::newRow("two rows and their line ends") << " 12 \r\n34\r\n" << -1 << QStringList{"12", "34"};
        QTest::newRow("a line separator")
            << "26" + QString(QChar::LineSeparator) + "50" << -1 << QStringList{"26", "50"};
        // Into the text there: the cells pasted are named, not what is around them.
        QTest::newRow("inside the field's text") << "1\t2" << 1 << QStringList{"1", "2"};
        // The line break at the end adds no sixth cell. The message lists three of the five and
        // then an ellipsis.
        QTest::newRow("a whole column, the first three named") << "1\n2\n3\n4\n5\n"
                                                               << -1 << QStringList{"1", "2", "3", "4", "5"};
    }
    void severalCellsAreRefusedWhole() {
        QFETCH(QString, pasted);
        QFETCH(int, at);
        QFETCH(QStringList, cells);
        auto* field = control<QLineEdit>("Text9");
        const QString before = field->text();
        const QString warning = closing_warnings([&] {
            if (at < 0) {
                pasteOver(field, pasted);
            } else {
                QApplication::clipboard()->setText(pasted);
                field->setFocus();
                field->setCursorPosition(at);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            QCoreApplication::processEvents();  // the warning waits for the edit to be undone
        });
        std::vector<std::string> named;
        for (const QString& cell : cells) named.push_back(cell.toStdString());
        // The expected text comes from the program's own message function, so it follows any
        // change of wording there; the two checks after it pin the cells and the caption
        // literally.
        QCOMPARE(warning, "Vultero2|" + qstr(vultero::presentation::several_cells_message(
                                            vultero::InputField::HeatingEnergy, named)));
        // The short form expects exactly two cells. A new row with three would fail here, and one
        // with fewer than two would index past the list.
        QVERIFY(warning.contains(cells.size() > 3 ? "(«1», «2», «3», …)"
                                                  : "(«" + cells[0] + "», «" + cells[1] + "»)"));
        QVERIFY(warning.contains("«MWh riscaldamento utilizzati»"));
        QCOMPARE(field->text(), before);
        // The focus may come back only once the event loop has run after the warning closes, so
        // this check retries.
        QTRY_COMPARE(focused(), "Text9");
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
        // The line break is dropped before the length is checked, so two characters over the limit
        // still fit.
        QTest::newRow("Ctrl+V, as many without the line break") << "Ctrl+V" << full + "\r\n" << full << false;
        QTest::newRow("Shift+Insert") << "Shift+Insert" << full + "7" << sample << true;
        QTest::newRow("the menu's paste") << "menu" << full + "7" << sample << true;
        QTest::newRow("typing the last") << "typing" << full << full << false;
        // The field starts one short of its limit and two digits are typed: the first fills it,
        // the second is refused. What stays is the full text, not the sample.
        QTest::newRow("typing one more") << "typing" << full + "7" << full << true;
        // Four digits are typed and the last three do not fit, yet the text expected is that of a
        // single warning.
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
        // Only the typing rows preset the field; the others start from the sample text, which a
        // refusal must leave in place.
        if (way == "typing") field->setText(text.left(typed_from));
        const QString warning = closing_warnings([&] {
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
                // A QVERIFY here would return from the lambda only, and the comparisons after it
                // would still run; qFatal ends the whole test program.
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
                // Puts the cursor at the end with nothing selected; a selection would be replaced
                // by the first digit typed.
                field->end(false);
                QTest::keyClicks(field, text.mid(typed_from));
            } else {
                // Replaces the whole text as assistive software does, with neither a key press nor
                // the clipboard involved.
                QAccessible::queryAccessibleInterface(field)->editableTextInterface()->replaceText(
                    0, static_cast<int>(field->text().size()), text);
            }
            QCoreApplication::processEvents();  // the warning waits for the edit to be undone
        });
        // An accepted edit must raise no warning at all; QCOMPARE treats a null and an empty
        // QString as equal.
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
        // The expected quotation shows 2704 without the mark, which the sentence names by its code
        // instead. The zero-width space is handled alike, while the no-break space stays in its
        // quotation.
        QTest::newRow("left-to-right mark")
            << "\u200E2704"
            << "«2704» contiene un segno invisibile di direzione da sinistra a destra (U+200E).";
        QTest::newRow("zero-width space")
            << "27\u200B04"
            << "«2704» contiene uno spazio a larghezza zero, invisibile (U+200B).";
        // All four digits are look-alikes, but only the first, U+FF12, is named.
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
        // U+2212 is accepted as a minus sign, so the calculation runs without a warning. The null
        // string marks this case for the isNull test in the slot below.
        QTest::newRow("the minus sign is read") << "\u22122704" << QString();
    }
    void lookAlikesAreNamedAfterCalcola() {
        QFETCH(QString, pasted);
        QFETCH(QString, named);
        // These characters are not controls, so the paste keeps them and they are met only when
        // the field is read.
        pasteOver(control<QLineEdit>("Text2"), pasted);
        const QString warning = closing_warnings([&] { click(); });
        QCOMPARE(warning, named.isNull()
                              ? QString()
                              : "Vultero2|Il campo «Manutenzione caldaia» non contiene un numero valido. " +
                                    named + "\n\nScrivere un numero come 0.6 oppure 0,6.");
    }

    // Runs last: the translation stays installed for the rest of the process.
    void qtTextsAreItalianWhenTheTranslationIsThere() {
        const auto menu_texts = [&] {
            // The menu is built anew on each call, since its entries take their language when it
            // is created. The caller owns it, hence the unique_ptr.
            std::unique_ptr<QMenu> menu(control<QLineEdit>("Text3")->createStandardContextMenu());
            QStringList texts;
            // Cuts each entry at the tab before its shortcut and removes the mnemonic mark, so
            // "&Undo\tCtrl+Z" becomes "Undo".
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0).remove(u'&');
            return texts;
        };
        // The failing directory has to be tried first: it must return false and leave the menu in
        // English, which could not be seen once a translation is installed.
        QVERIFY(!vultero::ui::install_qt_translation(*qApp, QStringLiteral("/nonexistent")));
        QCOMPARE(menu_texts().first(), "Undo");
        QVERIFY(vultero::ui::install_qt_translation(*qApp));
        // The parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(menu_texts(), (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                            "Seleziona tutto"}));
    }
};

// Supplies main, which creates the application and runs the private slots in the order they are
// declared.
QTEST_MAIN(WindowFieldsTest)
#include "window_fields_test.moc"
