// What leaves the window: the split among users opened from it, and the
// statement saved as a PDF.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "messages.hpp"
#include "qt_text.hpp"
#include "split_statements.hpp"
#include "split_window.hpp"
#include "statement_page.hpp"
#include "window_test.hpp"

using vultero::testing::closing_warnings;
using vultero::testing::WindowTest;
using vultero::ui::qstr;

class WindowOutputTest : public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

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
        // The third row has its MWh and not yet its cubic metres: billed the rest.
        QCOMPARE(window->findChild<QLabel*>("SplitMessage")->text(),
                 "1 riga con una lettura mancante, addebitata in parte: riga 3. La lettura che manca non è "
                 "addebitata.");

        // A summary page, then a page for each user with a share.
        QTemporaryDir folder;
        QString error;
        const auto pages = vultero::presentation::split_statements(
            {{}, model->users(), model->split(), model->building(), {2026, 12, 23, 15, 20}});
        QCOMPARE(pages.size(), 5u);  // the summary, Rossi, Verdi, the third row and Neri
        QVERIFY(std::holds_alternative<vultero::ui::Saved>(
            vultero::ui::save_statements_pdf(pages, folder.filePath("utenti.pdf"))));
        QFile pdf(folder.filePath("utenti.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll().count("/Type /Page\n"), 5);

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
        const QString warning = closing_warnings([&] { save_as(nowhere); });
        QCOMPARE(warning, "Vultero2|Il file «" + QDir::toNativeSeparators(nowhere) +
                              "» non è stato salvato: la cartella non esiste.");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"prova.pdf"});
        QVERIFY(form->isVisible());
    }
};

QTEST_MAIN(WindowOutputTest)
#include "window_output_test.moc"
