#include "split_window.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "clipboard_table.hpp"
#include "main_window.hpp"

using vultero::layout::Cells;
using vultero::ui::MainWindow;
using vultero::ui::SplitWindow;

Q_DECLARE_METATYPE(Cells)

namespace {

QString cell(const SplitWindow* window, int row, int column) {
    return window->model()->index(row, column).data().toString();
}

}  // namespace

class SplitWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;
    SplitWindow* window = nullptr;

    QString message() const { return window->findChild<QLabel*>("SplitMessage")->text(); }

    // Pasted on the next user's row, below those there are.
    void paste(QMimeData* data) {
        window->table()->setCurrentIndex(window->model()->index(window->model()->rowCount() - 2, 0));
        QApplication::clipboard()->setMimeData(data);
        window->paste();
    }
    void paste_text(const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        paste(data);
    }

    // Every user's cells and the totals, to tell that a paste changed nothing.
    QStringList table() const {
        QStringList cells;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            for (int c = 0; c < window->model()->columnCount(); ++c) cells << cell(window, r, c);
        return cells;
    }

private slots:
    void init() {
        form = std::make_unique<MainWindow>();
        form->show();
        form->findChild<QPushButton*>("Command1")->click();
        form->findChild<QAction*>("SplitUsers")->trigger();
        window = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));  // its keys work in the active window only
        paste_text("Rossi\t2,72\t24,3\nVerdi\t1\t2\n");
        QCOMPARE(window->model()->rowCount(), 4);
    }
    void cleanup() { form.reset(); }

    // Qt's HTML reader, as a browser reads the fragment: only the outermost
    // table's cells are rows.
    void readsHtmlAsABrowser_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("entities")
            << "<table><tr><td>Ros&#115;i &amp; D&eacute;</td><td>2,72</td></tr></table>"
            << Cells{{"Rossi & Dé", "2,72"}};
        QTest::newRow("attributes_with_brackets")
            << "<table><tr><td title='a>b' sdval=\"2.72\">Rossi</td><td>1</td></tr></table>"
            << Cells{{"Rossi", "1"}};
        QTest::newRow("tags_across_lines")
            << "<table><tr><td\nclass=x>Rossi</td><td\t>1</td></tr></table>" << Cells{{"Rossi", "1"}};
        QTest::newRow("comments_and_scripts") << "<table><!-- <tr><td>Finto</td><td>9</td></tr> "
                                                 "--><tr><td>Rossi<script>document.write('x')</script>"
                                                 "</td><td>1</td></tr></table>"
                                              << Cells{{"Rossi", "1"}};
        // The inner table is the cell's text, which is no number.
        QTest::newRow("nested_table") << "<table><tr><td>Rossi</td><td><table><tr><td>2,72</td><td>24,3</"
                                         "td></tr></table></td></tr></table>"
                                      << Cells{{"Rossi", " 2,72 24,3 "}};
        QTest::newRow("merged_cell") << "<table><tr><td colspan=2>Rossi</td><td>1</td></tr></table>"
                                     << Cells{{"Rossi", "", "1"}};
    }
    void readsHtmlAsABrowser() {
        QFETCH(QString, html);
        QFETCH(Cells, cells);
        const auto read = vultero::ui::html_table_cells(html);
        QVERIFY(read);
        QCOMPARE(*read, cells);
    }

    void htmlWithoutATableUsesThePlainText() {
        auto* data = new QMimeData;
        data->setHtml("<p>Neri 1 2</p>");
        data->setText("Neri\t1\t2\n");
        paste(data);
        QCOMPARE(cell(window, 2, 0), "Neri");
        QCOMPARE(message(), "");
    }

    // What brings nothing in says so and leaves the table as it was.
    void aPasteOfNothingUsableSaysSo_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("rtf_only") << "text/rtf" << QByteArray("{\\rtf1 Rossi\\tab 1\\tab 2}");
        QTest::newRow("image_only") << "image/png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("tabs_only") << "text/plain" << QByteArray("\t\t\n\t\n");
        QTest::newRow("one_column") << "text/plain" << QByteArray("Rossi\nVerdi\n");
        QTest::newRow("comma_separated") << "text/plain" << QByteArray("Rossi,2.72,24.3\nVerdi,1,2\n");
        QTest::newRow("empty_html_table") << "text/html" << QByteArray("<table><tr><td> </td></tr></table>");
    }
    void aPasteOfNothingUsableSaysSo() {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        const QStringList before = table();
        auto* data = new QMimeData;
        data->setData(format, content);
        paste(data);
        QCOMPARE(table(), before);
        QCOMPARE(
            message(),
            "Gli appunti non contengono una tabella: copiare dal foglio di calcolo le righe degli utenti, "
            "con nome, MWh e mc (oppure solo MWh e mc) in colonne separate.");
        // The next change of the table ends the message.
        QVERIFY(window->model()->setData(window->model()->index(0, 1), "2.72", Qt::EditRole));
        QCOMPARE(message(), "");
    }

    void semicolonsSeparateCells() {
        paste_text("Bianchi;2,72;24,3\n");
        QCOMPARE(cell(window, 2, 0), "Bianchi");
        QCOMPARE(cell(window, 2, 5), cell(window, 0, 5));
    }

    // A flat's number between the name and the figures: the row is marked,
    // its last cell named as not read, and it has no costs until mended.
    void aRowWithMoreCellsThanColumnsIsMarked() {
        const QString total = cell(window, 3, 5);
        paste_text("Bianchi\t12\t2,72\t24,3\n");
        const auto* model = window->model();
        QCOMPARE(cell(window, 2, 1), "12");
        QCOMPARE(cell(window, 2, 5), "");
        const QString said =
            "Riga 3: la riga incollata ha più celle delle colonne della tabella e la cella «24,3» "
            "non è stata letta. Correggere le cifre della riga: fino ad allora i suoi costi non "
            "sono calcolati.";
        QCOMPARE(message(), "1 riga incompleta, senza costi: riga 3 «Bianchi».\n" + said);
        for (int column = 0; column < 3; ++column) {
            QVERIFY(model->index(2, column).data(Qt::BackgroundRole).isValid());
            QCOMPARE(model->index(2, column).data(Qt::ToolTipRole).toString(), said);
        }
        QCOMPARE(cell(window, 4, 5), total);  // the totals leave the row out
        window->model()->setData(model->index(2, 1), "2,72", Qt::EditRole);
        window->model()->setData(model->index(2, 2), "24,3", Qt::EditRole);
        QCOMPARE(cell(window, 2, 5), "857,02");
        QVERIFY(!model->index(2, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(message(), "");
    }

    // Each row fits, the sums do not: the program lives, says which row took
    // the sums too far, writes no sum, and will not print or copy them.
    void sumsTooLargeAreNamedAndTheTableKept() {
        paste_text("A\t5e305\t0\nB\t5e305\t0\n");
        QCOMPARE(window->model()->rowCount(), 6);
        QCOMPARE(cell(window, 2, 0), "A");
        QCOMPARE(cell(window, 3, 0), "B");
        QCOMPARE(cell(window, 5, 5), "");
        QCOMPARE(message(),
                 "I costi degli utenti sono troppo grandi per essere sommati: la riga 3 («A») porta la somma "
                 "oltre il numero più grande. Controllare le cifre di quella riga.");
        QCOMPARE(window->findChild<QLabel*>("SplitGaps")->text(),
                 "Spesa Gasolio + Manut. Caldaia: 21.924,24 €");
    }

    void aCellTooLongIsRefused() {
        const QStringList before = table();
        paste_text("Bianchi\t1\t2\n" + QString(5'000'000, u'x') + "\t1\t2\n");
        QCOMPARE(table(), before);
        QCOMPARE(message(),
                 "Negli appunti, la cella 1 della riga 2 ha 5.000.000 caratteri, più dei 2.000 che una "
                 "cella può contenere: non è stato incollato nulla.");
        QVERIFY(!window->model()->setData(window->model()->index(0, 0), QString(2001, u'é'), Qt::EditRole));
        QCOMPARE(cell(window, 0, 0), "Rossi");
        QCOMPARE(message(),
                 "Riga 1, colonna «Utente»: il testo ha 2.001 caratteri, più dei 2.000 che una cella "
                 "può contenere. La cella è rimasta com'era.");
    }

    // A long name is shortened in its cell, whole in its tooltip; the rows
    // are numbered, the name is not repeated beside them.
    void aLongNameIsShortenedNotWidened() {
        const QString name = "Condominio " + QString(1500, u'n');
        window->model()->setData(window->model()->index(1, 0), name, Qt::EditRole);
        window->table()->resizeColumnsToContents();
        QCOMPARE(window->model()->index(1, 0).data(Qt::ToolTipRole).toString(), name);
        QVERIFY(window->table()->columnWidth(0) <= window->table()->fontMetrics().averageCharWidth() * 40);
        QVERIFY(window->table()->columnWidth(0) < window->table()->fontMetrics().horizontalAdvance(name));
        QCOMPARE(window->model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2");
        QCOMPARE(window->model()->headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), "Totale utenti");
    }

    // Every selected row goes at once, whatever its spans; the sums follow.
    void removesManyRowsAtOnce() {
        QString rows;
        for (int i = 0; i < 100'000; ++i) rows += QStringLiteral("Interno %1\t1\t2\n").arg(i + 1);
        paste_text(rows);
        auto* model = window->model();
        QCOMPARE(model->rowCount(), 100'004);
        int removals = 0;
        connect(model, &QAbstractItemModel::rowsRemoved, this, [&] { ++removals; });
        window->table()->selectAll();
        QTest::keyClick(window->table(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(removals, 1);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(cell(window, 1, 5), "0,00");
        // Two spans over the same rows, and one apart.
        paste_text("a\t1\t1\nb\t1\t1\nc\t1\t1\nd\t1\t1\n");
        auto* selection = window->table()->selectionModel();
        selection->clearSelection();
        selection->select(QItemSelection(model->index(0, 0), model->index(1, 0)),
                          QItemSelectionModel::Select);
        selection->select(QItemSelection(model->index(1, 2), model->index(1, 2)),
                          QItemSelectionModel::Select);
        selection->select(QItemSelection(model->index(3, 1), model->index(3, 1)),
                          QItemSelectionModel::Select);
        removals = 0;
        QTest::keyClick(window->table(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(removals, 2);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(cell(window, 0, 0), "c");
        QCOMPARE(cell(window, 2, 1), "1,00");
        // Undone, the rows are back where they were, and the sums with them.
        QTest::keyClick(window->table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(cell(window, 1, 0), "b");
        QCOMPARE(cell(window, 3, 0), "d");
        QCOMPARE(cell(window, 5, 1), "4,00");
    }

    // Del clears the selected cells, every change undoes and redoes, and the
    // figures are written as the statement writes them.
    void editsAsInASpreadsheet() {
        auto* model = window->model();
        auto* view = window->table();
        QCOMPARE(cell(window, 0, 1), "2,72");
        QCOMPARE(model->index(0, 1).data(Qt::EditRole).toString(), "2,72");
        paste_text("Bianchi\t1500\t1.5\n");
        QCOMPARE(cell(window, 2, 1), "1.500");  // a figure in the Italian form
        QCOMPARE(cell(window, 2, 2), "1,5");
        QCOMPARE(model->index(2, 2).data(Qt::EditRole).toString(), "1.5");  // as typed
        const QStringList pasted = table();
        view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(2, 2)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(model->rowCount(), 5);  // the rows stay, emptied
        QCOMPARE(cell(window, 0, 0), "");
        QCOMPARE(cell(window, 2, 5), "");
        QCOMPARE(cell(window, 4, 5), "0,00");
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(table(), pasted);
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(cell(window, 0, 0), "");
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing more to redo
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(table(), pasted);
        // Typing, then its undo; Backspace clears as Del does.
        QVERIFY(model->setData(model->index(1, 1), "3", Qt::EditRole));
        QCOMPARE(cell(window, 1, 1), "3");
        model->undo_stack()->undo();
        QCOMPARE(cell(window, 1, 1), "1");
        view->selectionModel()->setCurrentIndex(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(cell(window, 1, 0), "");
        QCOMPARE(model->undo_stack()->undoText(), "cancellazione");
        // The paste itself undoes: the rows it added go.
        while (model->undo_stack()->canUndo()) model->undo_stack()->undo();
        QCOMPARE(model->rowCount(), 2);
    }

    // A header click orders the users by its column, again the other way;
    // names as a reader orders them, the totals last.
    void sortsByAColumn() {
        auto* model = window->model();
        paste_text("int. 10\t3\t1\nint. 2\t0,5\t1\nInt. 1\t9\t1\n\t2\t2\n");
        QHeaderView* header = window->table()->horizontalHeader();
        const auto names = [&] {
            QStringList list;
            for (int r = 0; r < model->rowCount() - 2; ++r) list << cell(window, r, 0);
            return list;
        };
        const QString totals = cell(window, model->rowCount() - 1, 5);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(names(), QStringList({"Int. 1", "int. 2", "int. 10", "Rossi", "Verdi", ""}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(names(), QStringList({"Verdi", "Rossi", "int. 10", "int. 2", "Int. 1", ""}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
        QCOMPARE(names().first(), "int. 2");
        QCOMPARE(cell(window, model->rowCount() - 1, 0), "Totale utenti");
        QCOMPARE(cell(window, model->rowCount() - 1, 5), totals);
        model->undo_stack()->undo();
        model->undo_stack()->undo();
        model->undo_stack()->undo();
        QCOMPARE(names(), QStringList({"Rossi", "Verdi", "int. 10", "int. 2", "Int. 1", ""}));
    }

    void ctrlFFindsAUserByName() {
        paste_text("Colombo Paolo\t1\t1\nRusso Anna\t1\t1\nRusso Piero\t1\t1\n");
        QTest::keyClick(window->table(), Qt::Key_F, Qt::ControlModifier);
        auto* find = window->findChild<QLineEdit*>("SplitFind");
        QVERIFY(find && find->isVisible() && find->hasFocus());
        QTest::keyClicks(find, "russo");
        QCOMPARE(window->table()->currentIndex().row(), 3);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(window->table()->currentIndex().row(), 4);
        QTest::keyClick(find, Qt::Key_Return);  // round to the first again
        QCOMPARE(window->table()->currentIndex().row(), 3);
        QTest::keyClicks(find, "x");
        QCOMPARE(message(), "Nessun utente ha questo nome.");
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!find->isVisible());
        QVERIFY(window->table()->hasFocus());
    }

    // By millesimi the table gets their column and the fixed share; the
    // users then pay the building's whole spending, to the cent.
    void sharesTheRestByMillesimi() {
        auto* model = window->model();
        auto* rule = window->findChild<QComboBox*>("SplitRule");
        QVERIFY(rule);
        QCOMPARE(rule->currentText(), "non ripartite");
        QCOMPARE(model->columnCount(), 6);
        rule->setCurrentIndex(2);
        QCOMPARE(model->columnCount(), 8);
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Millesimi");
        QCOMPARE(model->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), "quota fissa");
        // The first two lack their millesimi: they are incomplete until typed.
        QCOMPARE(message(), "2 righe incomplete, senza costi: riga 1 «Rossi», riga 2 «Verdi».");
        window->table()->setCurrentIndex(model->index(0, 0));  // over the two users there are
        QApplication::clipboard()->setText("Rossi\t2,72\t24,3\t600\nVerdi\t1\t2\t398\n");
        window->paste();
        QCOMPARE(cell(window, 0, 3), "600");
        QCOMPARE(cell(window, 3, 7), "21.924,24");  // the totals row: the building's spending
        QCOMPARE(cell(window, 3, 3), "998,000");
        QCOMPARE(message(), "I millesimi degli utenti sommano a 998,000: 2,000 in meno di 1000.");
        QVERIFY(model->setData(model->index(1, 3), "400", Qt::EditRole));
        QCOMPARE(message(), "");
        // 600 and 400 thousandths of the 20.823,92 € no meter measured; the
        // cent left goes to the larger remainder.
        QCOMPARE(cell(window, 0, 6), "12.494,35");
        QCOMPARE(cell(window, 1, 6), "8.329,57");
        window->set_rule(vultero::layout::SharingRule::Equal);
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(cell(window, 0, 5), cell(window, 1, 5));
        QCOMPARE(cell(window, 3, 6), "21.924,24");
    }

    // A sheet's headings and totals are no users, and the message says so;
    // the rows without costs are counted and named.
    void everyPastedRowIsAccountedFor() {
        auto* model = window->model();
        paste_text("Condomino\tMWh\tmc\n\nBianchi\t1\t\nNeri\tx\ty\nGialli\t1\t1\nTOTALE\t4,72\t27,3\n");
        QCOMPARE(model->rowCount(), 7);
        QCOMPARE(cell(window, 2, 0), "Bianchi");
        QCOMPARE(cell(window, 4, 0), "Gialli");
        QCOMPARE(
            message(),
            "La prima riga («Condomino», «MWh», «mc») è stata presa come intestazione del foglio e non è "
            "stata "
            "aggiunta.\nLa riga «TOTALE» sembra un totale del foglio e non è stata aggiunta.\n"
            "2 righe incomplete, senza costi: riga 3 «Bianchi», riga 4 «Neri».\n"
            "Riga 4, colonna «MWh risc. utente»: non contiene un numero. Scrivere un numero come 0.6 oppure "
            "0,6.");
        // Every cell in doubt is marked: the missing one and both bad ones.
        for (const auto& [row, column] : {std::pair{2, 2}, {3, 1}, {3, 2}})
            QVERIFY2(model->index(row, column).data(Qt::BackgroundRole).isValid(),
                     qPrintable(QString::number(row)));
        QVERIFY(!model->index(2, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model->index(2, 2).data(Qt::ToolTipRole).toString(),
                 "Manca la lettura: scrivere un numero come 0.6 oppure 0,6.");
    }
};

QTEST_MAIN(SplitWindowTest)
#include "split_window_test.moc"
