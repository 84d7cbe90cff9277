#include "split_window.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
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
        QCOMPARE(message(), said);
        for (int column = 0; column < 3; ++column) {
            QVERIFY(model->index(2, column).data(Qt::BackgroundRole).isValid());
            QCOMPARE(model->index(2, column).data(Qt::ToolTipRole).toString(), said);
        }
        QCOMPARE(cell(window, 4, 5), total);  // the totals leave the row out
        window->model()->setData(model->index(2, 1), "2,72", Qt::EditRole);
        window->model()->setData(model->index(2, 2), "24,3", Qt::EditRole);
        QCOMPARE(cell(window, 2, 5), "857.02");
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
                 "I costi degli utenti sono troppo grandi per essere sommati: la riga 4 («B») porta la somma "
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
        QTest::keyClick(window->table(), Qt::Key_Delete);
        QCOMPARE(removals, 1);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(cell(window, 1, 5), "0.00");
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
        QTest::keyClick(window->table(), Qt::Key_Delete);
        QCOMPARE(removals, 2);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(cell(window, 0, 0), "c");
        QCOMPARE(cell(window, 2, 1), "1.00");
    }
};

QTEST_MAIN(SplitWindowTest)
#include "split_window_test.moc"
