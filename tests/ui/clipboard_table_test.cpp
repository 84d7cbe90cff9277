// The clipboard's HTML read through Qt's names of characters.
#include "clipboard_table.hpp"

#include <QTest>

using vultero::presentation::Cells;

// QTest keeps column values as QVariant, and both addColumn<Cells> and QFETCH look the type up in
// Qt's meta-type system, so this has to stand at global scope before their first use.
Q_DECLARE_METATYPE(Cells)

class ClipboardTableTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's HTML reader, as a browser reads the fragment: only the outermost
    // table's cells are rows.
    void readsHtmlAsABrowser_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<Cells>("cells");
        // &#115; is the decimal reference for "s", so Ros&#115;i reads as Rossi, and &eacute; is a
        // named one. The figure keeps its comma, as a cell is text.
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
                                      << Cells{{"Rossi", "2,72 24,3"}};
        // A colspan of 2 fills two places, the second one empty, so "1" stays in the third column.
        // One cell for each td would move it to the second.
        QTest::newRow("merged_cell") << "<table><tr><td colspan=2>Rossi</td><td>1</td></tr></table>"
                                     << Cells{{"Rossi", "", "1"}};
    }
    void readsHtmlAsABrowser() {
        QFETCH(QString, html);
        QFETCH(Cells, cells);
        const auto read = vultero::ui::html_table_cells(html);
        // QVERIFY leaves the slot on any other alternative, so std::get below finds the cells
        // there.
        QVERIFY(std::holds_alternative<Cells>(read));
        QCOMPARE(std::get<Cells>(read), cells);
    }
};

QTEST_MAIN(ClipboardTableTest)
#include "clipboard_table_test.moc"
