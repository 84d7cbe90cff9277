#include "split_window.hpp"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <clocale>
#include <memory>

#include "colours.hpp"
#include "dark_palette.hpp"
#include "main_window.hpp"
#include "messages.hpp"
#include "qt_text.hpp"
#include "qt_translation.hpp"
#include "save_dialog.hpp"
#include "split_model.hpp"
#include "split_texts.hpp"
#include "statement.hpp"
#include "window_test.hpp"

using vultero::testing::WindowTest;
using vultero::ui::contrast_ratio;
using vultero::ui::qstr;
using vultero::ui::SplitWindow;

namespace {

QString cell(const SplitWindow* window, int row, int column) {
    return window->model()->index(row, column).data().toString();
}

// The columns computed from the building.
constexpr int first_cost = 3, columns = 6;

const QString after_edit = "Non aggiornato: i dati sono cambiati dopo il calcolo.";
const QString after_stop = "Non aggiornato: l'ultimo calcolo si è fermato prima.";

using vultero::testing::dark_palette;

// The colour of `widget`'s picture that stands out most from its fill, the
// top left pixel: its text's, where the glyphs are solid.
QColor ink(QWidget* widget) {
    const QImage picture = widget->grab().toImage();
    const QColor fill = picture.pixelColor(0, 0);
    QColor most = fill;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (contrast_ratio(picture.pixelColor(x, y), fill) > contrast_ratio(most, fill))
                most = picture.pixelColor(x, y);
    return most;
}

}  // namespace

class SplitWindowTest : public WindowTest {
    Q_OBJECT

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
    // Every user's costs and their sums.
    QStringList costs() const {
        QStringList cells;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            if (r != window->model()->rowCount() - 2)  // the next user's row, empty
                for (int c = first_cost; c < columns; ++c) cells << cell(window, r, c);
        return cells;
    }

    // A click on a column's header, which sorts by it.
    void sort_by(int column) {
        QHeaderView* header = window->table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // The users' cells of a column, from the top.
    QStringList column_texts(int column) const {
        QStringList texts;
        for (int r = 0; r < window->model()->rowCount() - 2; ++r) texts << cell(window, r, column);
        return texts;
    }

    // The dialogs `action` opens, in order: "?" and its text for a
    // question, which gets `reply` (none: Return, for its default answer),
    // "!" for a warning, which is closed, or the object name of any other
    // dialog, which is cancelled. With Qt's Italian texts the question's
    // buttons follow, and the default one is marked "*".
    template <typename Action>
    QStringList dialogs(Action action, QMessageBox::StandardButton reply = QMessageBox::NoButton) {
        QStringList opened;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box) {
                opened << dialog->objectName();
                dialog->reject();
            } else if (box->icon() == QMessageBox::Question) {
                QStringList buttons;
                for (QAbstractButton* button : box->buttons())
                    buttons << button->text().remove(u'&') + (button == box->defaultButton() ? "*" : "");
                buttons.sort();
                opened << "?" + box->windowTitle() + "|" + box->text() << buttons.join(u' ');
                if (reply == QMessageBox::NoButton) QTest::keyClick(box, Qt::Key_Return);
                else box->button(reply)->click();
            } else {
                opened << "!";
                box->accept();
            }
        });
        poll.start();
        action();
        poll.stop();
        return opened;
    }

    // "Esporta un PDF per utente…" into `folder`, its closing message
    // closed, or answered with "Apri la cartella" where `open`: that
    // message's text, after the object name of any other dialog, cancelled.
    QStringList export_each_to(const QString& folder, bool open) {
        QTimer poll;
        poll.setInterval(10);
        QStringList seen;
        QList<QPointer<QWidget>> handled;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || handled.contains(modal)) return;
            handled << modal;
            if (modal->objectName() == "ExportFolderDialog") {
                modal->findChild<QLineEdit*>("fileNameEdit")->setText(folder);
                QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
            } else if (modal->objectName() == "ExportEachWritten") {
                auto* box = qobject_cast<QMessageBox*>(modal);
                seen << box->text();
                QAbstractButton* button =
                    open ? box->findChild<QPushButton*>("OpenExportFolder") : box->button(QMessageBox::Ok);
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            } else {
                seen << modal->objectName();
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            }
        });
        poll.start();
        control<QPushButton>("SplitExportEach", window)->click();
        return seen;
    }

    // The folder the dialog `button` opens starts in, and the file it
    // proposes; the dialog is cancelled.
    std::pair<QString, QString> export_dialog(const char* button) {
        QString folder, file;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->isHidden()) return;
            folder = dialog->directory().absolutePath();
            if (dialog->acceptMode() == QFileDialog::AcceptSave)
                file = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        });
        poll.start();
        control<QPushButton>(button, window)->click();
        return {folder, file};
    }

public:
    QList<QUrl> opened_urls;
    Q_INVOKABLE void open_url(const QUrl& url) { opened_urls << url; }

private slots:
    void initTestCase() { QVERIFY(vultero::ui::install_qt_translation(*qApp)); }

    void init() {
        // The split's window is the one waited for: a main window made
        // active first would take the split's keys from it here.
        form = std::make_unique<vultero::ui::MainWindow>();
        form->show();
        control<QPushButton>("Command1")->click();
        form->findChild<QAction*>("SplitUsers")->trigger();
        window = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));  // its keys work in the active window only
        paste_text("Rossi\t2,72\t24,3\nVerdi\t1\t2\n");
        QCOMPARE(window->model()->rowCount(), 4);
    }
    void cleanup() { close(); }

    // A paste selects what it brought, as a spreadsheet does: with the
    // millesimi, their column too.
    void aPasteSelectsEveryColumnItBrought() {
        window->findChild<QComboBox*>("SplitRule")->setCurrentIndex(2);
        paste_text("Bianchi\t3\t4\t250\nNeri\t1\t2\t750\n");
        const QModelIndexList selected = window->table()->selectionModel()->selectedIndexes();
        int last = 0;
        for (const QModelIndex& index : selected) last = std::max(last, index.column());
        QCOMPARE(selected.size(), 2 * 4);
        QCOMPARE(window->model()->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString(), "Millesimi");
    }

    // With hundreds of users each column still fits its widest cell, far
    // down the table: no figure, cost or total is cut.
    void aLongTableFitsItsWidestCells() {
        QString rows;
        for (int i = 0; i < 500; ++i)
            rows += i == 377 ? QStringLiteral("Interno 378 scala B\t123456,25\t7\n")
                             : QStringLiteral("I%1\t%2\t%3\n").arg(i).arg(1 + i % 7).arg(2 + i % 5);
        paste_text(rows);
        QApplication::processEvents();
        auto* view = window->table();
        auto* model = window->model();
        for (int column = 0; column < model->columnCount(); ++column)
            for (const int row : {379, model->rowCount() - 1}) {
                const QModelIndex index = model->index(row, column);
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>()
                                                                 : view->font();
                const int wanted = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                QVERIFY2(view->columnWidth(column) >=
                             std::min(wanted, view->horizontalHeader()->maximumSectionSize()),
                         qPrintable(QStringLiteral("column %1, row %2: %3 < %4")
                                        .arg(column)
                                        .arg(row)
                                        .arg(view->columnWidth(column))
                                        .arg(wanted)));
            }
    }

    // What the users have past the building is said in a line of its own,
    // with both figures and the excess; the lines below the table then show
    // no negative figure.
    void warnsOfUsersPastTheBuilding_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("gaps");
        const QString spending = "Spesa Gasolio + Manut. Caldaia: 21.924,24 €";
        QTest::newRow("within_the_building") << ""
                                             << ""
                                             << spending +
                                                    "\nNon ripartito (manutenzione compresa): 20.823,92 "
                                                    "€\nMWh riscaldamento non ripartiti: 61,28; "
                                                    "mc acqua calda non ripartiti: 432,70";
        QTest::newRow("heating_past") << "Bianchi\t70\t10\n"
                                      << "Gli utenti hanno 73,72 MWh di riscaldamento, più dei 65,00 MWh "
                                         "dell'edificio: 8,72 MWh in più."
                                      << spending +
                                             "\nNon ripartito (manutenzione compresa): 5.139,22 €\nmc acqua "
                                             "calda non ripartiti: 422,70";
        QTest::newRow("everything_past")
            << "Bianchi\t100\t459\n"
            << "Gli utenti hanno 103,72 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 38,72 MWh in "
               "più.\n"
               "Gli utenti hanno 485,30 mc di acqua calda, più dei 459,00 mc dell'edificio: 26,30 mc in "
               "più.\n"
               "Gli utenti hanno 28.111,12 € di costi, più dei 21.924,24 € dell'edificio: 6.186,88 € in più."
            << spending;
    }
    void warnsOfUsersPastTheBuilding() {
        QFETCH(QString, rows);
        QFETCH(QString, warning);
        QFETCH(QString, gaps);
        if (!rows.isEmpty()) paste_text(rows);
        auto* line = control<QLabel>("SplitWarning", window);
        QCOMPARE(line->text(), warning);
        QCOMPARE(line->isVisible(), !warning.isEmpty());
        QCOMPARE(control<QLabel>("SplitGaps", window)->text(), gaps);
    }

    // The warning is red and reads well in a light theme and in a dark one,
    // also when the theme changes while the window is open.
    void theWarningReadsInAnyTheme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theWarningReadsInAnyTheme() {
        QFETCH(bool, dark);
        paste_text("Bianchi\t70\t10\n");
        if (dark) QApplication::setPalette(dark_palette());
        QApplication::processEvents();  // a new palette reaches the windows through the event loop
        auto* line = control<QLabel>("SplitWarning", window);
        const QColor drawn = ink(line), fill = line->grab().toImage().pixelColor(0, 0);
        QCOMPARE(fill, window->palette().color(QPalette::Window));
        QVERIFY2(contrast_ratio(drawn, fill) >= 4.5, qPrintable(drawn.name()));
        QVERIFY2(drawn.red() > drawn.green() + 60 && drawn.red() > drawn.blue() + 60,
                 qPrintable(drawn.name()));
    }

    // Printing and saving ask first when users have no costs or the users
    // have more than the building; going back is the default, and prints
    // and saves nothing.
    // What printing opens: Qt's print dialog; on Windows the system's own,
    // which a test can neither see nor answer.
    static QStringList print_dialog() {
#ifdef Q_OS_WIN
        return {};
#else
        return {"PrintDialog"};
#endif
    }

    void printingAsksFirst_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<int>("reply");
        QTest::addColumn<QStringList>("opened");
        const QString buttons = "No* Sì";
        // Russo Anna has no reading, row 4 its MWh alone: billed the rest.
        const QString without =
            "?Vultero2|1 utente senza letture valide: «Russo Anna».\n1 riga con una lettura mancante, "
            "addebitata "
            "in parte: riga 4. La lettura che manca non è addebitata.\n\nNel riepilogo compare come «lettura "
            "mancante», senza una pagina propria.\n";
        const QString past =
            "?Vultero2|Gli utenti hanno 73,72 MWh di riscaldamento, più dei 65,00 MWh "
            "dell'edificio: 8,72 MWh in più.\n\n";
        QTest::newRow("whole_saved_without_a_question") << "" << false << 0 << QStringList{"ExportDialog"};
        QTest::newRow("whole_printed_without_a_question") << "" << true << 0 << print_dialog();
        QTest::newRow("without_readings_return_goes_back")
            << "Russo Anna\n\t1\n"
            << false << 0 << QStringList{without + "Esportare comunque?", buttons};
        QTest::newRow("without_readings_saved_anyway")
            << "Russo Anna\n\t1\n"
            << false << int(QMessageBox::Yes)
            << QStringList{without + "Esportare comunque?", buttons, "ExportDialog"};
        QTest::newRow("past_the_building_no_prints_nothing")
            << "Bianchi\t70\t10\n"
            << true << int(QMessageBox::No) << QStringList{past + "Stampare comunque?", buttons};
        QTest::newRow("past_the_building_printed_anyway")
            << "Bianchi\t70\t10\n"
            << true << int(QMessageBox::Yes)
            << QStringList{past + "Stampare comunque?", buttons} + print_dialog();
    }
    void printingAsksFirst() {
        QFETCH(QString, rows);
        QFETCH(bool, printing);
        QFETCH(int, reply);
        QFETCH(QStringList, opened);
        if (!rows.isEmpty()) paste_text(rows);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QStringList seen = dialogs(
            [&] {
                if (printing) QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
                else control<QPushButton>("SplitExport", window)->click();
            },
            static_cast<QMessageBox::StandardButton>(reply));
        QCOMPARE(seen, opened);
    }

    // A PDF for each user with costs, by the name the summary gives: a
    // user without one by the row's number.
    void eachUsersPdfIsNamedAsTheSummaryNamesThem() {
        paste_text("\t1\t1\n\t2\t2\n");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Nothing else is asked: the closing message says what was written where.
        QCOMPARE(export_each_to(folder.path(), false),
                 QStringList{"Scritti 5 file PDF nella cartella «" + QDir::toNativeSeparators(folder.path()) +
                             "»."});
        QStringList written = QDir(folder.path()).entryList(QDir::Files);
        written.sort();
        QCOMPARE(written, (QStringList{"Riepilogo del riparto.pdf", "Rossi.pdf", "Utente 3.pdf",
                                       "Utente 4.pdf", "Verdi.pdf"}));
    }

    // Both exports start in the folder the last one of the window chose,
    // the Documents folder before; "Apri la cartella" shows the one written.
    void anExportStartsWhereTheLastWent() {
        const QString documents = vultero::ui::documents_folder();
        QCOMPARE(export_dialog("SplitExport").first, documents);
        QCOMPARE(export_dialog("SplitExportEach").first, documents);
        QTemporaryDir each, single;
        QVERIFY(each.isValid() && single.isValid());
        QDesktopServices::setUrlHandler("file", this, "open_url");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
        QCOMPARE(export_each_to(each.path(), true).size(), 1);
        QCOMPARE(opened_urls, QList<QUrl>{QUrl::fromLocalFile(each.path())});
        QCOMPARE(export_dialog("SplitExport").first, each.path());
        QCOMPARE(export_dialog("SplitExportEach").first, each.path());
        // A single PDF written elsewhere moves both.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->isHidden()) return;
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QDir(single.path()).filePath("riparto"));
            poll.stop();
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        poll.start();
        control<QPushButton>("SplitExport", window)->click();
        QVERIFY(QFile::exists(QDir(single.path()).filePath("riparto.pdf")));
        QCOMPARE(export_dialog("SplitExportEach").first, single.path());
        QCOMPARE(opened_urls.size(), 1);
    }

    // The single PDF is named after the building and the period where the
    // heading has them, as the document is; else after the calculation.
    void theSplitsPdfIsNamedAfterItsHeading_data() {
        QTest::addColumn<QString>("building");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("file");
        const QString calculation = R"(Vultero2 \d{4}-\d\d-\d\d \d\d\.\d\d\.pdf)";
        QTest::newRow("no_heading") << ""
                                    << "" << calculation;
        QTest::newRow("building_and_period") << "Condominio Aurora"
                                             << "2025/2026"
                                             << R"(Condominio Aurora 2025-2026\.pdf)";
        QTest::newRow("building_alone") << " Aurora "
                                        << ""
                                        << R"(Aurora\.pdf)";
        QTest::newRow("period_alone") << ""
                                      << "2025"
                                      << R"(2025\.pdf)";
        QTest::newRow("only_points") << "..."
                                     << "" << calculation;
    }
    void theSplitsPdfIsNamedAfterItsHeading() {
        QFETCH(QString, building);
        QFETCH(QString, period);
        QFETCH(QString, file);
        control<QLineEdit>("SplitBuilding", window)->setText(building);
        control<QLineEdit>("SplitPeriod", window)->setText(period);
        const QString proposed = export_dialog("SplitExport").second;
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(file)).match(proposed).hasMatch(),
                 qPrintable(proposed));
    }

    // The empty split says how to bring users in from a spreadsheet, until
    // it has one.
    void anEmptySplitSaysHowToPasteUsers() {
        auto* hint = control<QLabel>("SplitEmptyHint", window);
        QVERIFY(hint->isHidden());
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);  // the users' paste undone
        QCOMPARE(window->model()->rowCount(), 2);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(),
                 "Incollare gli utenti da un foglio di calcolo (Ctrl+V): nome, MWh e mc, con le "
                 "intestazioni se ci sono.");
        QVERIFY(window->model()->setData(window->model()->index(0, 0), "Rossi", Qt::EditRole));
        QVERIFY(hint->isHidden());
    }

    // What the main window points out in its figures stands above the
    // split's table, is asked about before printing, and is on the summary.
    void theMainWindowsHintsReachTheSplit() {
        control<QLineEdit>("Text2")->setText("1.800");
        control<QLineEdit>("Text6")->setText("75");
        dialogs([&] { click(); });
        auto* hints = control<QLabel>("SplitHints", window);
        QVERIFY(!hints->isHidden());
        const QString line = hints->text();
        QVERIFY2(line.startsWith("Dati della finestra principale da controllare: "), qPrintable(line));
        QVERIFY2(line.contains("Manutenzione caldaia") && line.contains("«1.800» è letto come 1,8"),
                 qPrintable(line));
        QVERIFY2(line.contains("Rendimento caldaia per il riscaldamento") &&
                     line.contains("«75» sembra una percentuale"),
                 qPrintable(line));
        const QStringList asked =
            dialogs([&] { QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier); }, QMessageBox::No);
        QVERIFY(!asked.isEmpty());
        QVERIFY2(asked[0].contains(line) && asked[0].endsWith("Stampare comunque?"), qPrintable(asked[0]));
        const auto pages = window->pages();
        const auto& sections = pages[0].sections;
        QVERIFY(std::any_of(sections.begin(), sections.end(), [](const auto& section) {
            return section.heading == "Dati da controllare" && section.lines.size() == 2;
        }));
        // Mended and calculated again, the line goes.
        control<QLineEdit>("Text2")->setText("1800");
        control<QLineEdit>("Text6")->setText("0,75");
        click();
        QVERIFY(hints->isHidden());
        const auto mended = window->pages()[0].sections;
        QVERIFY(std::none_of(mended.begin(), mended.end(),
                             [](const auto& section) { return section.heading == "Dati da controllare"; }));
    }

    // A reading below zero would bill a credit: the row has no costs, and
    // the cell and the line under the table say why.
    void aReadingBelowZeroIsNamedAndNotBilled() {
        paste_text("Neri\t-1\t30,5\n");
        QCOMPARE(cell(window, 2, first_cost), "");
        QCOMPARE(window->model()->index(2, 1).data(Qt::ToolTipRole).toString(),
                 "Una lettura non può essere sotto zero: il costo sarebbe un credito.");
        QCOMPARE(message(),
                 "1 riga incompleta, senza costi: riga 3 «Neri».\n"
                 "Riga 3, colonna «MWh risc. utente»: Una lettura non può essere sotto zero: il costo "
                 "sarebbe un credito. Fino ad allora la riga non ha costi.");
    }

    // An outlet colder than the inlet gives hot water a price below zero:
    // the split bills nothing, says why under the table, and neither prints
    // nor exports; the next calculation within reason brings the costs back.
    void aNegativePriceBillsNothing() {
        control<QLineEdit>("Text5")->setText("8");
        dialogs([&] { click(); });  // the main window's own hint, if it warns
        QCOMPARE(cell(window, 0, first_cost), "");
        QCOMPARE(cell(window, 0, 5), "");
        QVERIFY2(message().startsWith("Il costo di un mc di acqua calda è sotto zero (-"),
                 qPrintable(message()));
        QVERIFY(
            message().contains("la «Temperatura uscita acqua calda °C» non è sopra la «Temperatura ingresso "
                               "acqua calda °C»"));
        QCOMPARE(dialogs([&] { QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier); }), QStringList{"!"});
        QCOMPARE(dialogs([&] { control<QPushButton>("SplitExport", window)->click(); }), QStringList{"!"});
        control<QLineEdit>("Text5")->setText("50");
        click();
        QCOMPARE(cell(window, 0, 5), "857,02");
        QCOMPARE(message(), "");
    }

    // A completed calculation in the main window reaches the split at once,
    // open or hidden: every cost changes, the sample's user's as the boxes
    // show them, and the line above the table names the calculation.
    void followsEachCalculation_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("open") << false;
        QTest::newRow("hidden") << true;
    }
    void followsEachCalculation() {
        QFETCH(bool, hidden);
        const QRegularExpression when(R"(^Calcolato il \d\d/\d\d/\d{4} alle \d\d:\d\d$)");
        QVERIFY(when.match(control<QLabel>("SplitSource", window)->text()).hasMatch());
        const QStringList before = costs();
        if (hidden) window->hide();
        control<QLineEdit>("Text10")->setText("1.5");
        // The calculation's minute, or the next one's if it ticks meanwhile.
        const auto minute = [] {
            const QDateTime now = QDateTime::currentDateTime();
            return vultero::ui::qstr(vultero::presentation::calculation_when(
                {now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                 now.time().minute()}));
        };
        const QString from = minute();
        click();
        const QString to = minute(), source = control<QLabel>("SplitSource", window)->text();
        QVERIFY2(source == from || source == to, qPrintable(source));
        // A user's page has the main window's new price, and the same time.
        const auto pages = window->pages();
        QCOMPARE(pages.size(), 3u);
        QCOMPARE(vultero::ui::qstr(pages[1].when), source);
        const auto italian = [&](const char* box) {
            return vultero::ui::qstr(
                vultero::presentation::italian_number(control<QLabel>(box)->text().toStdString()));
        };
        // The heating line is reckoned at the new price per MWh, as the
        // summary lists it, to four decimals.
        const QString heating = vultero::ui::qstr(pages[1].sections[0].lines[0].caption);
        QVERIFY2(heating.startsWith("Riscaldamento: 2,72 MWh × " + italian("Label17").chopped(3)),
                 qPrintable(heating));
        const auto& prices = pages[0].sections[1].lines[0];
        QVERIFY2(heating.endsWith(" × " + vultero::ui::qstr(prices.text)), qPrintable(heating));
        const QStringList after = costs();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) QVERIFY2(after[i] != before[i], qPrintable(after[i]));
        QCOMPARE(cell(window, 0, 3), italian("Label20"));
        QCOMPARE(cell(window, 0, 4), italian("Label21"));
        QCOMPARE(cell(window, 0, 5), italian("Label28"));
        QVERIFY(when.match(source).hasMatch());
        QCOMPARE(window->isVisible(), !hidden);
        // The lines under the table name the new spending, and nothing left of the old one.
        const std::string box(vultero::presentation::ControlId(vultero::ResultBox::OilAndMaintenance).name());
        const char* spending_box = box.c_str();
        const QString gaps = control<QLabel>("SplitGaps", window)->text();
        QVERIFY2(gaps.startsWith("Spesa Gasolio + Manut. Caldaia: " + italian(spending_box) + " €\n"),
                 qPrintable(gaps));
    }

    // A warning of users past the building goes once a calculation has them within it.
    void theLinesFollowACalculationThatMendsThem() {
        auto* model = window->model();
        QVERIFY(model->setData(model->index(0, 1), "100", Qt::EditRole));
        QVERIFY(!control<QLabel>("SplitWarning", window)->isHidden());
        control<QLineEdit>("Text9")->setText("200");
        click();
        QVERIFY(control<QLabel>("SplitWarning", window)->isHidden());
        QCOMPARE(control<QLabel>("SplitWarning", window)->text(), "");
    }

    // From an edit of the main window's fields, or a calculation that
    // stopped, until the next completed one: the costs and the sums set
    // against the building are greyed and say why, copying, printing and
    // saving are greyed with the main window's reason, Ctrl+P does nothing.
    void greyedUntilTheNextCalculation_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("calculated");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("why");
        QTest::newRow("edited") << "Text2"
                                << "100" << false << after_edit
                                << "I dati sono cambiati dopo il calcolo: premere «Calcola».";
        QTest::newRow("stopped_at_a_fault")
            << "Text9"
            << "0" << true << after_stop
            << "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola».";
        QTest::newRow("stopped_at_a_field")
            << "Text8"
            << "x" << true << after_stop
            << "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola».";
    }
    void greyedUntilTheNextCalculation() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, calculated);
        QFETCH(QString, description);
        QFETCH(QString, why);
        auto* model = window->model();
        const int totals = model->rowCount() - 1;
        const auto darkness = [&](int row, int column) {
            QApplication::processEvents();
            const QImage picture = window->table()->viewport()->grab().toImage();
            const QRect inside =
                window->table()->visualRect(model->index(row, column)).adjusted(1, 1, -1, -1);
            int darkest = 255;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    darkest = std::min(darkest, qGray(picture.pixel(x, y)));
            return 255 - darkest;
        };
        const auto state = [&] {
            QStringList seen;
            for (const char* name : {"SplitCopy", "SplitPrint", "SplitExport"}) {
                auto* button = control<QPushButton>(name, window);
                seen << QString("%1 %2 %3").arg(name).arg(button->isEnabled()).arg(button->toolTip());
            }
            for (const int row : {0, totals})
                for (int column = 0; column < columns; ++column)
                    seen << model->index(row, column).data(Qt::AccessibleDescriptionRole).toString();
            seen << control<QLabel>("SplitGaps", window)->accessibleDescription();
            for (const QAction* action : window->actions())
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P))
                    seen << QString("Ctrl+P %1").arg(action->isEnabled());
            return seen;
        };
        // What state() gives with the buttons `enabled`, their tooltip `tip`
        // and the costs' and sums' description `said`.
        const auto expected = [&](bool enabled, const QString& tip, const QString& said) {
            QStringList seen;
            for (const char* name : {"SplitCopy", "SplitPrint", "SplitExport"})
                seen << QString("%1 %2 %3").arg(name).arg(enabled).arg(tip);
            for (int i = 0; i < 2 * columns; ++i) seen << (i % columns >= first_cost ? said : QString());
            return seen << said << QString("Ctrl+P %1").arg(enabled);
        };
        // Ctrl+P reaches the split while it is the active window.
        const auto ctrl_p = [&] {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window)) return QStringList{"not active"};
            return dialogs([&] { QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier); });
        };
        QCOMPARE(state(), expected(true, "", ""));
        const int dark = darkness(0, 5), dark_sum = darkness(totals, 5), figure = darkness(0, 1);
        const QColor gaps_text = control<QLabel>("SplitGaps", window)->palette().color(QPalette::WindowText);
        const QString source = control<QLabel>("SplitSource", window)->text();
        QCOMPARE(ctrl_p(), print_dialog());

        auto* edit = control<QLineEdit>(field);
        const QString sample = edit->text();
        edit->setText(text);
        if (calculated) QCOMPARE(dialogs([&] { click(); }), QStringList{"!"});
        QCOMPARE(state(), expected(false, why, description));
        QVERIFY2(darkness(0, 5) < dark - 60 && darkness(0, 5) > 40,
                 qPrintable(QString::number(darkness(0, 5))));
        QVERIFY(darkness(totals, 5) < dark_sum - 60);
        QCOMPARE(darkness(0, 1), figure);  // the users' own figures stay as they are
        QVERIFY(control<QLabel>("SplitGaps", window)->palette().color(QPalette::WindowText) != gaps_text);
        QCOMPARE(control<QLabel>("SplitSource", window)->text(), source + ". " + description);
        QCOMPARE(ctrl_p(), QStringList());

        edit->setText(sample);
        click();
        QCOMPARE(state(), expected(true, "", ""));
        QCOMPARE(darkness(0, 5), dark);
        QCOMPARE(control<QLabel>("SplitGaps", window)->palette().color(QPalette::WindowText), gaps_text);
        QCOMPARE(ctrl_p(), print_dialog());
    }

    // At its first size every column of forty users is in view, a long
    // name and large amounts among them, without a horizontal scroll bar.
    void fortyUsersFitTheFirstSize() {
        QString rows = "Condominio Via Roma 12, scala B, interno 40: Rossi Mario\t1234.5\t9876.5\n";
        for (int i = 2; i <= 40; ++i) rows += QStringLiteral("Interno %1\t2,72\t24,3\n").arg(i);
        window->model()->remove_users({{0, 1}});
        paste_text(rows);
        QCOMPARE(window->model()->rowCount(), 42);
        QApplication::processEvents();
        auto* table = window->table();
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        for (int column = 0; column < columns; ++column) {
            const int left = table->columnViewportPosition(column), right = left + table->columnWidth(column);
            QVERIFY2(left >= 0 && right <= table->viewport()->width(),
                     qPrintable(QString("column %1 from %2 to %3 in %4")
                                    .arg(column)
                                    .arg(left)
                                    .arg(right)
                                    .arg(table->viewport()->width())));
        }
    }

    // On a screen smaller than that size the window opens no larger than
    // the screen's available area.
    void opensWithinASmallScreen() {
        QScreen* small = nullptr;
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == "small") small = screen;
        QVERIFY(small);
        window->hide();
        form->setScreen(small);
        form->move(small->geometry().topLeft());
        QCOMPARE(form->screen(), small);
        form->findChild<QAction*>("SplitUsers")->trigger();
        QVERIFY(window->isVisible());
        const QSize room = small->availableGeometry().size();
        QVERIFY2(window->frameGeometry().width() <= room.width() &&
                     window->frameGeometry().height() <= room.height(),
                 qPrintable(QString("%1x%2 on %3x%4")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    // On a 1800×1400 screen the first size shows twenty users and more, and
    // every column whole; the millesimi's columns widen it, within the
    // screen, on the small screen as on the tall one.
    void opensWithTwentyUsersInView_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("least_rows");
        QTest::newRow("tall") << "tall" << 20;
        QTest::newRow("small") << "small" << 0;
    }
    void opensWithTwentyUsersInView() {
        QFETCH(QString, screen);
        QFETCH(int, least_rows);
        QScreen* on = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == screen) on = s;
        QVERIFY(on);
        // A new start on that screen: the split opens there for the first time.
        close();
        form = std::make_unique<vultero::ui::MainWindow>();
        form->setScreen(on);
        form->move(on->geometry().topLeft());
        form->show();
        control<QPushButton>("Command1")->click();
        form->findChild<QAction*>("SplitUsers")->trigger();
        window = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(window && window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QString rows = "Condominio Via Roma 12, scala B, interno 1: Rossi Mario\t1234.5\t9876.5\t1000\n";
        for (int i = 2; i <= 40; ++i) rows += QStringLiteral("Interno %1\t2,72\t24,3\t0\n").arg(i);
        paste_text(rows);
        QCOMPARE(window->model()->rowCount(), 42);
        auto* table = window->table();
        const QSize room = on->availableGeometry().size();
        const auto check = [&](const char* when) {
            QApplication::processEvents();
            QVERIFY2(window->frameGeometry().width() <= room.width() &&
                         window->frameGeometry().height() <= room.height(),
                     qPrintable(QString("%1: %2x%3 on %4x%5")
                                    .arg(when)
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(room.width())
                                    .arg(room.height())));
            if (least_rows == 0) return;
            int whole = 0;
            for (int row = 0; row < window->model()->rowCount(); ++row)
                if (table->rowViewportPosition(row) >= 0 &&
                    table->rowViewportPosition(row) + table->rowHeight(row) <= table->viewport()->height())
                    ++whole;
            QVERIFY2(whole >= least_rows, qPrintable(QString("%1: %2 rows in view").arg(when).arg(whole)));
            QVERIFY2(!table->horizontalScrollBar()->isVisible(), when);
            for (int column = 0; column < window->model()->columnCount(); ++column) {
                const int left = table->columnViewportPosition(column),
                          right = left + table->columnWidth(column);
                QVERIFY2(left >= 0 && right <= table->viewport()->width(),
                         qPrintable(QString("%1: column %2 from %3 to %4 in %5")
                                        .arg(when)
                                        .arg(column)
                                        .arg(left)
                                        .arg(right)
                                        .arg(table->viewport()->width())));
            }
        };
        check("first size");
        if (QTest::currentTestFailed()) return;
        window->findChild<QComboBox*>("SplitRule")->setCurrentIndex(2);
        QCOMPARE(window->model()->columnCount(), 8);
        check("by millesimi");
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

    // What the clipboard brings past what the table can take is refused with
    // a message, the table as it was; a merged title written as wide as a
    // number goes is read as wide as the sheet.
    void clipboardsPastTheLimitsAreRefused_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        QByteArray staircase = "<table>";
        for (int i = 0; i < 3000; ++i) staircase += "<tr><td rowspan=3000>x</td><td>1</td></tr>";
        const QString too_many = qstr(vultero::presentation::clipboard_too_many_cells(500'000));
        QTest::newRow("cells merged down into a staircase") << "text/html" << staircase << too_many;
        QTest::newRow("half a million blank lines") << "text/plain" << QByteArray(500'001, '\n') << too_many;
        QTest::newRow("a text past 20 MB")
            << "text/plain" << QByteArray(21 * 1024 * 1024, '1')
            << "Gli appunti contengono 21 MB di testo, più dei 20 MB che si possono incollare: non è stato "
               "incollato nulla. Copiare gli utenti in più volte.";
    }
    void clipboardsPastTheLimitsAreRefused() {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        const QStringList before = table();
        auto* data = new QMimeData;
        data->setData(format, content);
        paste(data);
        QCOMPARE(table(), before);
        QCOMPARE(message(), said);
    }
    void aTitleMergedAcrossAnyWidthIsReadAsWideAsTheSheet() {
        QString html = "<table><tr><td colspan=\"100000000\">Condominio Aurora</td></tr>";
        for (int i = 0; i < 5000; ++i)
            html += QStringLiteral("<tr><td>Interno %1</td><td>1</td><td>2</td></tr>").arg(i);
        auto* data = new QMimeData;
        data->setHtml(html + "</table>");
        paste(data);
        // The title is a name without figures, kept to be mended; every flat follows it.
        QCOMPARE(window->model()->rowCount(), 4 + 5001);
        QCOMPARE(cell(window, 2, 0), "Condominio Aurora");
        QCOMPARE(cell(window, 5002, 0), "Interno 4999");
        QCOMPARE(cell(window, 5002, 2), "2");
    }

    // A tenant whose readings are the sums of the rows above stays, and the
    // line under the table asks the manager to look.
    void aTenantWithTheSumsAboveStaysAndIsNamed() {
        paste_text("Somma Giuseppe\t1\t2\nTot Andrea\t1\t2\nBianchi\t2\t4\nTotale\t4\t8\n");
        QCOMPARE(window->model()->rowCount(), 4 + 3);
        QCOMPARE(cell(window, 2, 0), "Somma Giuseppe");
        QCOMPARE(cell(window, 3, 0), "Tot Andrea");
        QCOMPARE(cell(window, 4, 0), "Bianchi");
        QCOMPARE(message(),
                 "La riga «Totale» sembra un totale del foglio e non è stata aggiunta.\n"
                 "La riga «Bianchi» ha come cifre le somme delle righe sopra: è stata aggiunta come "
                 "utente, ma se è un totale del foglio va tolta.");
    }

    // "1.500" is read as typed, 1,5, and its cell says what the main window's
    // field would; the costs stand.
    void aThousandsPointInACellIsPointedOut() {
        auto* model = window->model();
        QVERIFY(model->setData(model->index(1, 1), "1.500", Qt::EditRole));
        const QString hint = "«1.500» è letto come 1,5: per millecinquecento scrivere 1500.";
        QCOMPARE(model->index(1, 1).data(Qt::ToolTipRole).toString(), hint);
        QCOMPARE(model->index(1, 1).data(Qt::AccessibleDescriptionRole).toString(), hint);
        QVERIFY(model->index(1, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(cell(window, 1, 1), "1,500");
        QVERIFY(!cell(window, 1, first_cost).isEmpty());
        QVERIFY(!model->index(1, 2).data(Qt::BackgroundRole).isValid());
        QVERIFY(model->setData(model->index(1, 1), "1500", Qt::EditRole));
        QVERIFY(!model->index(1, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(model->index(1, 1).data(Qt::ToolTipRole).isNull());
    }

    // Twenty pastes of 100,000 users keep the undo history within its bytes;
    // the last paste still undoes, and the line says the earlier ones do not.
    void theUndoHistoryStaysWithinItsMemory() {
        // Under the sanitizers, a tenth of the rows against a tenth of the
        // bytes: the same pastes past the limit, in a tenth of the time.
#ifdef VULTERO_SANITIZED
        constexpr int users = 10'000;
        constexpr std::size_t limit = vultero::ui::undo_history_bytes / 10;
#else
        constexpr int users = 100'000;
        constexpr std::size_t limit = vultero::ui::undo_history_bytes;
#endif
        QString rows;
        for (int i = 0; i < users; ++i)
            rows += QStringLiteral("Interno %1 – Rossi Mario\t1,5\t2,25\n").arg(i + 1);
        auto* model = window->model();
        model->set_history_limit(limit);
        bool given_up = false;
        for (int i = 0; i < 20; ++i) {
            window->table()->setCurrentIndex(model->index(0, 0));
            QApplication::clipboard()->setText(rows);
            window->paste();
            QVERIFY2(model->history_bytes() <= limit, qPrintable(QString::number(i)));
            given_up = given_up || message().contains(qstr(vultero::presentation::undo_history_given_up));
        }
        QVERIFY(given_up);
        QVERIFY(model->undo_stack()->canUndo());
        model->undo_stack()->undo();
        QCOMPARE(cell(window, 0, 0), "Interno 1 – Rossi Mario");
    }

    // Headings and totals in capitals, as under any locale: under a Turkish
    // one the C library's tolower leaves "I" as it is.
    void readsHeadingsAndTotalsInAnyLocale() {
        const QByteArray locale = qgetenv("LC_ALL");
        if (locale.startsWith("tr_TR")) QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, nullptr)), locale);
        paste_text("CONDOMINO\tMWH\tMC\tMILLESIMI\nBianchi\t1\t2\t600\nTOTALI\t1\t2\t600\n");
        QCOMPARE(window->model()->rowCount(), 4 + 1);
        QCOMPARE(cell(window, 2, 0), "Bianchi");
        QCOMPARE(cell(window, 2, 1), "1");
        QCOMPARE(window->model()->users()[2].millesimi, "600");
        QVERIFY(window->model()->users()[2].unread.empty());
        QVERIFY(message().contains("La riga «TOTALI» sembra un totale del foglio"));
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
        // F2 and Enter on a cell, unchanged, mend nothing.
        auto* view = window->table();
        view->selectionModel()->setCurrentIndex(model->index(2, 1), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();  // the editor's text is committed after the key
        QCOMPARE(cell(window, 2, 5), "");
        QCOMPARE(model->index(2, 0).data(Qt::ToolTipRole).toString(), said);
        // Del on one of its cells is a mending: the cell not read goes with it.
        view->selectionModel()->setCurrentIndex(model->index(2, 2), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY2(!message().contains("non è stata letta"), qPrintable(message()));
        QVERIFY(!model->index(2, 0).data(Qt::BackgroundRole).isValid());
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
        // Again, the largest total first.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
        QCOMPARE(names(), QStringList({"Int. 1", "Rossi", "int. 10", "", "Verdi", "int. 2"}));
        for (int sorts = 0; sorts < 4; ++sorts) model->undo_stack()->undo();
        QCOMPARE(names(), QStringList({"Rossi", "Verdi", "int. 10", "int. 2", "Int. 1", ""}));
    }

    // The cells chosen stay on their users through a sort: Del then clears
    // what was chosen. Sorted as a header click does, which would choose its
    // column.
    void theSelectionFollowsItsUserThroughASort() {
        auto* model = window->model();
        auto* view = window->table();
        paste_text("Bianchi\t1\t1\n");
        view->selectionModel()->setCurrentIndex(model->index(1, 1), QItemSelectionModel::ClearAndSelect);
        model->sort(0, Qt::AscendingOrder);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(column_texts(0), QStringList({"Bianchi", "Rossi", "Verdi"}));
        QCOMPARE(column_texts(1), QStringList({"1", "2,72", ""}));
    }

    // A row without the figure sorted by goes last, either way.
    void rowsWithoutTheFigureSortLast() {
        paste_text("Bianchi\t\t1\n");
        sort_by(1);
        QCOMPARE(column_texts(0), QStringList({"Verdi", "Rossi", "Bianchi"}));
        sort_by(1);
        QCOMPARE(column_texts(0), QStringList({"Rossi", "Verdi", "Bianchi"}));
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

    // The table's keys work from anywhere in the window: from a button, as
    // after an export, and from a heading field; but a text field keeps its
    // own Ctrl+Z, Ctrl+Y and Del for its text.
    void theTablesKeysWorkFromAnywhere_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("export button") << "SplitExport";
        QTest::newRow("copy button") << "SplitCopy";
        QTest::newRow("rule") << "SplitRule";
        QTest::newRow("heading field") << "SplitBuilding";
    }
    void theTablesKeysWorkFromAnywhere() {
        QFETCH(QString, focus);
        auto* model = window->model();
        auto* view = window->table();
        auto* at = control<QWidget>(focus, window);
        auto* field = qobject_cast<QLineEdit*>(at);
        const QStringList pasted = table();
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            at->setFocus();
            QVERIFY(at->hasFocus());
            QTest::keyClick(at, static_cast<Qt::Key>(key), modifiers);
        };
        // Ctrl+F opens the search, whatever has the keyboard.
        press(Qt::Key_F, Qt::ControlModifier);
        auto* find = window->findChild<QLineEdit*>("SplitFind");
        QVERIFY(find->isVisible() && find->hasFocus());
        QTest::keyClick(find, Qt::Key_Escape);
        view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(0, 2)),
                                       QItemSelectionModel::ClearAndSelect);
        if (field) {
            // The field's own keys edit its text; the table stays as it was.
            at->setFocus();
            QTest::keyClicks(field, "Condominio");
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(field->text(), "");
            press(Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(field->text(), "Condominio");
            QTest::keyClick(field, Qt::Key_Home);
            press(Qt::Key_Delete);
            QCOMPARE(field->text(), "ondominio");
            QCOMPARE(table(), pasted);
            QVERIFY(!model->undo_stack()->canUndo() || model->undo_stack()->undoText() != "cancellazione");
        } else {
            // Del, Ctrl+Z and Ctrl+Y act on the table's selection.
            press(Qt::Key_Delete);
            QCOMPARE(cell(window, 0, 0), "");
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(table(), pasted);
            press(Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(cell(window, 0, 0), "");
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(table(), pasted);
        }
        // Ctrl+- removes the selected rows, from a field too.
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(cell(window, 0, 0), "Verdi");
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
        QCOMPARE(message(), "I millesimi degli utenti sommano a 998: 2 in meno di 1000.");
        QCOMPARE(vultero::ui::qstr(vultero::presentation::split_print_question(model->users(), model->split(),
                                                                               model->building(), true)),
                 "I millesimi degli utenti sommano a 998: 2 in meno di 1000.\n\nStampare comunque?");
        QVERIFY(model->setData(model->index(1, 3), "400", Qt::EditRole));
        QCOMPARE(message(), "");
        // 600 and 400 thousandths of the 20.823,92 € no meter measured; the
        // cent left goes to the larger remainder.
        QCOMPARE(cell(window, 0, 6), "12.494,35");
        QCOMPARE(cell(window, 1, 6), "8.329,57");
        window->set_rule(vultero::presentation::SharingRule::Equal);
        QCOMPARE(model->columnCount(), 7);
        QCOMPARE(cell(window, 0, 5), cell(window, 1, 5));
        QCOMPARE(cell(window, 3, 6), "21.924,24");
        // The lines under the table follow the rule, and an undo.
        const auto gaps = [&] { return control<QLabel>("SplitGaps", window)->text(); };
        QVERIFY2(gaps().contains("\nRipartito come quota fissa (manutenzione compresa): 20.823,92 €\n"),
                 qPrintable(gaps()));
        window->set_rule(vultero::presentation::SharingRule::None);
        QVERIFY2(gaps().contains("\nNon ripartito (manutenzione compresa): 20.823,92 €\n"),
                 qPrintable(gaps()));
        paste_text("Neri\t1\t1\n");
        QVERIFY(!gaps().contains("20.823,92"));
        model->undo_stack()->undo();
        QVERIFY2(gaps().contains("\nNon ripartito (manutenzione compresa): 20.823,92 €\n"),
                 qPrintable(gaps()));
    }

    // Millesimi below zero are no share: the row is marked with why, the line
    // under the table says it, and it gets no costs; none is ever 0,001.
    void negativeMillesimiAreNamedAndNotCharged() {
        auto* model = window->model();
        window->set_rule(vultero::presentation::SharingRule::Millesimi);
        window->table()->setCurrentIndex(model->index(0, 0));
        QApplication::clipboard()->setText("Rossi\t2,72\t24,3\t1000\nVerdi\t1\t2\t-5\n");
        window->paste();
        QCOMPARE(model->index(1, 3).data(Qt::ToolTipRole).toString(),
                 "I millesimi non possono essere sotto zero: scrivere 0 per un utente senza quota fissa.");
        QCOMPARE(cell(window, 1, 7), "");
        QCOMPARE(message(),
                 "1 riga incompleta, senza costi: riga 2 «Verdi».\n"
                 "Riga 2, colonna «Millesimi»: I millesimi non possono essere sotto zero: scrivere 0 per "
                 "un utente senza quota fissa. Fino ad allora la riga non ha costi.");
        QCOMPARE(cell(window, 3, 3), "1.000,000");
        // 0 is a share of none: Verdi pays the readings, Rossi the whole fixed share.
        QVERIFY(model->setData(model->index(1, 3), "0", Qt::EditRole));
        QCOMPARE(message(), "");
        QCOMPARE(cell(window, 1, 6), "0,00");
        QVERIFY(!cell(window, 1, 7).isEmpty());
        QVERIFY(!model->index(1, 3).data(Qt::BackgroundRole).isValid());
        QCOMPARE(cell(window, 3, 7), "21.924,24");
    }

    // A sheet's headings and totals are no users, and the message says so;
    // the rows without costs are counted and named.
    // A sheet with the flat's number first is read by its headings: each
    // user gets the costs of the figures under "MWh" and "mc", and the line
    // under the table says which column went where.
    void aHeadedSheetIsReadByItsHeadings() {
        paste_text(
            "Int.\tCondomino\tMWh\tmc\tMillesimi\n1\tRossi Mario\t2,72\t24,3\t45,5\n"
            "2\tVerdi Anna\t1\t2\t54,5\n");
        QCOMPARE(window->model()->rowCount(), 4 + 2);
        QCOMPARE(cell(window, 2, 0), "Int. 1 – Rossi Mario");
        QCOMPARE(cell(window, 3, 0), "Int. 2 – Verdi Anna");
        QCOMPARE(window->model()->users()[3].millesimi, "54,5");
        // The same figures as the first two users, the same costs.
        QCOMPARE(cell(window, 2, 5), cell(window, 0, 5));
        QCOMPARE(cell(window, 3, 5), cell(window, 1, 5));
        QCOMPARE(
            message(),
            "La prima riga («Int.», «Condomino», «MWh», «mc», «Millesimi») è stata presa come intestazione "
            "del foglio e non è stata aggiunta.\n"
            "Colonne lette per intestazione: «Condomino» → Utente, «MWh» → MWh risc. utente, «mc» → mc "
            "acqua calda utente, «Millesimi» → Millesimi; «Int.» aggiunta al nome.");
    }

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
            "aggiunta.\nColonne lette per intestazione: «Condomino» → Utente, «MWh» → MWh risc. utente, "
            "«mc» → mc acqua calda utente.\n"
            "La riga «TOTALE» sembra un totale del foglio e non è stata aggiunta.\n"
            "1 riga incompleta, senza costi: riga 4 «Neri».\n"
            "1 riga con una lettura mancante, addebitata in parte: riga 3 «Bianchi». La lettura che manca "
            "non "
            "è addebitata.\n"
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

// Offscreen, the tests have three screens side by side: a roomy one, on which
// the window opens at its first size, a small one it must fit, and a tall
// one, 1800×1400, on which it opens with twenty users in view.
int main(int argc, char** argv) {
    // Within the working folder, named by a relative path: the platform's
    // arguments are split at ":", which a Windows drive letter has.
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("screens-XXXXXX")));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile screens(folder.filePath("screens.json"));
        if (!screens.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(screens.fileName()));
        screens.write(R"({"screens": [
            {"name": "roomy", "x": 0, "y": 0, "width": 1280, "height": 1024},
            {"name": "small", "x": 1280, "y": 0, "width": 640, "height": 480},
            {"name": "tall", "x": 1920, "y": 0, "width": 1800, "height": 1400}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" +
                    QFile::encodeName(QDir::current().relativeFilePath(screens.fileName())));
    }
    QApplication app(argc, argv);
    SplitWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "split_window_test.moc"
