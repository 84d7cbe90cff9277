// The split window's second way of sharing the heating, the season's
// account: its settings, its columns and parts as the manager types them,
// and what stops or warns it.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "split_window.hpp"
#include "window_test.hpp"

using vultero::presentation::SplitColumn;
using vultero::ui::SplitWindow;

class SeasonAccountWindowTest : public vultero::testing::WindowTest {
    Q_OBJECT

    SplitWindow* window = nullptr;

    int column(SplitColumn kind) const { return window->model()->column_of(kind); }
    QString cell(int row, SplitColumn kind) const {
        return window->model()->index(row, column(kind)).data().toString();
    }
    QString totals(SplitColumn kind) const { return cell(window->model()->rowCount() - 1, kind); }
    QString message() { return control<QLabel>("SplitMessage", window)->text(); }
    QStringList headers() const {
        QStringList texts;
        for (int c = 0; c < window->model()->columnCount(); ++c)
            texts << window->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return texts;
    }

    // Types `text` in a cell of `view`, as the keyboard does: the editor
    // opens, takes the keys, and Return ends it.
    static void type_in(QAbstractItemView* view, const QModelIndex& at, const QString& text) {
        view->setFocus();
        view->setCurrentIndex(at);
        view->edit(at);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != view);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the delegate commits the text queued
    }
    void type_user(int row, const QStringList& cells) {
        const SplitColumn kinds[] = {SplitColumn::Name, SplitColumn::HeatingMwh, SplitColumn::HotWaterM3,
                                     SplitColumn::Millesimi, SplitColumn::Advances};
        for (int i = 0; i < cells.size(); ++i)
            type_in(window->table(), window->model()->index(row, column(kinds[i])), cells[i]);
    }
    void to_account() { control<QComboBox>("SplitHeatingSharing", window)->setCurrentIndex(1); }

    // The worked example: three flats, 30 % of the heating fixed, the
    // electricity in equal parts, with the advances paid.
    void type_worked_example() {
        to_account();
        QTest::keyClicks(control<QLineEdit>("AccountFixedHeating", window), "30");
        auto* advances = control<QCheckBox>("AccountAdvances", window);
        advances->setFocus();
        QTest::keyClick(advances, Qt::Key_Space);
        QVERIFY(advances->isChecked());
        QTest::mouseClick(control<QPushButton>("AccountAddItem", window), Qt::LeftButton);
        auto* items = control<QTableView>("AccountItems", window);
        QWidget* editor = QApplication::focusWidget();  // the new item's name, being edited
        QVERIFY(editor && editor->parentWidget() == items->viewport());
        QTest::keyClicks(editor, "Energia elettrica");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        type_in(items, items->model()->index(1, 1), "850");
        QCOMPARE(items->model()->index(1, 2).data().toString(), "parti uguali");
        type_user(0, {"Rossi", "20", "150", "400", "7000"});
        type_user(1, {"Bianchi", "30", "200", "350", "10500"});
        type_user(2, {"Verdi", "10", "80", "250", "4000"});
    }

    // Runs `action`, answering every message box with its Escape button;
    // their texts, in order.
    template <typename Action>
    QStringList boxes(Action action) {
        QStringList texts;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) texts << box->text();
            else texts << dialog->objectName();
            dialog->reject();
        });
        poll.start();
        action();
        poll.stop();
        return texts;
    }

private slots:
    void init() {
        form = std::make_unique<vultero::ui::MainWindow>();
        form->show();
        control<QPushButton>("Command1")->click();
        form->findChild<QAction*>("SplitUsers")->trigger();
        window = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup() { close(); }

    // The second way shows its settings and the account's columns, and hides
    // the rule of the first; the first comes back as it was.
    void switchingShowsTheAccountsFieldsAndColumns() {
        const QStringList split_headers = headers();
        QCOMPARE(split_headers.size(), 6);
        auto* sharing = control<QComboBox>("SplitHeatingSharing", window);
        QCOMPARE(sharing->currentText(), "al prezzo del calcolo");
        QCOMPARE(sharing->accessibleName(), "Riparto del riscaldamento");
        auto* panel = control<QWidget>("SplitAccount", window);
        QVERIFY(!panel->isVisible());
        QVERIFY(control<QComboBox>("SplitRule", window)->isVisible());
        to_account();
        QVERIFY(panel->isVisible());
        QVERIFY(!control<QComboBox>("SplitRule", window)->isVisible());
        QCOMPARE(control<QLineEdit>("AccountFixedHeating", window)->accessibleName(),
                 "Quota fissa riscaldamento (%)");
        QCOMPARE(control<QLineEdit>("AccountFixedHotWater", window)->text(), "0");
        const QStringList account = {split_headers[0], split_headers[1], split_headers[2],      "Millesimi",
                                     "Distaccato",     "consumo risc.",  "consumo acqua calda", "quota fissa",
                                     "Altre spese",    "Totale dovuto"};
        QCOMPARE(headers(), account);
        control<QCheckBox>("AccountAdvances", window)->setChecked(true);
        control<QComboBox>("AccountHeatingUnit", window)->setCurrentIndex(1);
        QStringList with_advances = account;
        with_advances[1] = "unità risc.";
        with_advances.insert(5, "Acconti versati (€)");
        with_advances << "Saldo";
        QCOMPARE(headers(), with_advances);
        auto* items = control<QTableView>("AccountItems", window);
        QCOMPARE(items->model()->index(0, 0).data().toString(), "Manutenzione caldaia");
        QCOMPARE(items->model()->index(0, 1).data().toString(), "2.704,00");
        QCOMPARE(items->model()->index(0, 2).data().toString(), "millesimi di riscaldamento");
        QVERIFY(!(items->model()->flags(items->model()->index(0, 1)) & Qt::ItemIsEditable));
        sharing->setCurrentIndex(0);
        QCOMPARE(headers(), split_headers);
        QVERIFY(!panel->isVisible());
        QVERIFY(control<QComboBox>("SplitRule", window)->isVisible());
    }

    // Typed by the keyboard, the worked example bills every cent of the season.
    // A new "Calcola" in the main window bills the season again at once: the
    // maintenance typed there reaches the line under the table and the totals.
    void aNewCalculationReachesTheLinesUnderTheTable() {
        type_worked_example();
        auto* gaps = control<QLabel>("SplitGaps", window);
        QVERIFY2(gaps->text().contains("Manutenzione caldaia: 2.704,00 €"), qPrintable(gaps->text()));
        auto* maintenance = control<QLineEdit>("Text2");
        maintenance->selectAll();
        QTest::keyClicks(maintenance, "3004");
        control<QPushButton>("Command1")->click();
        QApplication::processEvents();
        QVERIFY2(gaps->text().contains("Manutenzione caldaia: 3.004,00 €"), qPrintable(gaps->text()));
        QVERIFY2(gaps->text().endsWith("Spesa della stagione: 23.074,24 €"), qPrintable(gaps->text()));
        QCOMPARE(totals(SplitColumn::Total), "23.074,24");
    }

    void theWorkedExampleBillsTheSeason() {
        type_worked_example();
        QCOMPARE(cell(0, SplitColumn::Total), "8.134,73");
        QCOMPARE(cell(0, SplitColumn::Balance), "1.134,73");
        QCOMPARE(cell(1, SplitColumn::Balance), "-476,99");
        QCOMPARE(cell(2, SplitColumn::Balance), "616,50");
        QCOMPARE(cell(0, SplitColumn::Advances), "7.000");
        QCOMPARE(totals(SplitColumn::Total), "22.774,24");
        QCOMPARE(totals(SplitColumn::Name), "Totale utenti");
        QVERIFY2(control<QLabel>("SplitGaps", window)->text().endsWith("Spesa della stagione: 22.774,24 €"),
                 qPrintable(control<QLabel>("SplitGaps", window)->text()));
        QCOMPARE(message(), "");
        // The document keeps the settings and the figures as typed.
        const vultero::presentation::SplitWork work = window->work();
        QCOMPARE(work.account.fixed_heating_percent, "30");
        QVERIFY(work.account.with_advances && work.account.proportional());
        QCOMPARE(work.account.items.size(), 1u);
        QCOMPARE(work.account.items[0].amount, "850");
        QCOMPARE(work.users[0].advances, "7000");
    }

    // A reading for a detached flat stops the account, naming the row; the
    // mark is set with Space and undone as any edit. Printing is refused.
    void aReadingOfADetachedFlatStopsTheAccount() {
        type_worked_example();
        auto* table = window->table();
        table->setFocus();
        table->setCurrentIndex(window->model()->index(2, column(SplitColumn::Detached)));
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(window->model()->index(2, column(SplitColumn::Detached)).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        const QString stop = "Riga 3 («Verdi»): «MWh risc. utente» ha una lettura, ma l'utente è distaccato.";
        QVERIFY2(message().startsWith("Riga 3 («Verdi»)"), qPrintable(message()));
        QCOMPARE(message().split(u'\n').first(), stop);
        QCOMPARE(cell(0, SplitColumn::Total), "");
        QCOMPARE(boxes([&] { window->export_pdf(); }), QStringList{stop});
        window->model()->undo_stack()->undo();
        QCOMPARE(message(), "");
        QCOMPARE(cell(0, SplitColumn::Total), "8.134,73");
    }

    // A sheet pasted by its headings: the line under the table names each
    // column it went into as the table heads it, the allocators' units in
    // the account that reads them.
    void pastedHeadingsAreNamedAsTheTableHeadsThem_data() {
        QTest::addColumn<int>("sharing");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("heating");
        QTest::newRow("split") << 0 << 0 << "MWh risc. utente";
        QTest::newRow("account in MWh") << 1 << 0 << "MWh risc. utente";
        QTest::newRow("account in units") << 1 << 1 << "unità risc.";
    }
    void pastedHeadingsAreNamedAsTheTableHeadsThem() {
        QFETCH(int, sharing);
        QFETCH(int, unit);
        QFETCH(QString, heating);
        control<QComboBox>("SplitHeatingSharing", window)->setCurrentIndex(sharing);
        control<QComboBox>("AccountHeatingUnit", window)->setCurrentIndex(unit);
        QApplication::clipboard()->setText("Utente\tunità\tmc\nRossi\t1520\t45,3\n");
        window->paste();
        QCOMPARE(cell(0, SplitColumn::HeatingMwh), "1.520");
        QCOMPARE(headers()[column(SplitColumn::HeatingMwh)], heating);
        QCOMPARE(message().split(u'\n').value(1),
                 "Colonne lette per intestazione: «Utente» → Utente, «unità» → " + heating +
                     ", «mc» → mc acqua calda utente.");
    }

    // Above half, the warning stands under the table, and the pages ask first.
    void aFixedShareAboveHalfWarns() {
        type_worked_example();
        auto* warning = control<QLabel>("SplitWarning", window);
        QVERIFY(!warning->isVisible());
        auto* percent = control<QLineEdit>("AccountFixedHeating", window);
        percent->selectAll();
        QTest::keyClicks(percent, "60");
        QVERIFY(warning->isVisible());
        QVERIFY2(warning->text().startsWith("La quota fissa del riscaldamento è del 60 %"),
                 qPrintable(warning->text()));
        const QStringList asked = boxes([&] { window->export_pdf(); });
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith(warning->text()) && asked[0].endsWith("Esportare comunque?"),
                 qPrintable(asked[0]));
    }

    // Millesimi that miss 1000 are warned of, and asked about, in the
    // account as in the split.
    void millesimiMissingAThousandWarn() {
        type_worked_example();
        auto* warning = control<QLabel>("SplitWarning", window);
        QVERIFY(!warning->isVisible());
        type_in(window->table(), window->model()->index(2, column(SplitColumn::Millesimi)), "249,5");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(), "I millesimi degli utenti sommano a 999,5: 0,5 in meno di 1000.");
        const QStringList asked = boxes([&] { window->export_pdf(); });
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith(warning->text()), qPrintable(asked[0]));
    }

    // A reading's menu marks it estimated: its cell, what a screen reader
    // hears and the line under the table say so.
    void aReadingIsMarkedEstimatedFromItsMenu() {
        type_worked_example();
        auto* table = window->table();
        const QModelIndex reading = window->model()->index(0, column(SplitColumn::HeatingMwh));
        table->setFocus();
        table->setCurrentIndex(reading);
        const QRect at = table->visualRect(reading);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at.center(), table->mapToGlobal(at.center()));
        QApplication::sendEvent(table, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* estimated = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->text().remove(u'&') == "Lettura stimata") estimated = entry;
        QVERIFY(estimated && estimated->isCheckable() && !estimated->isChecked());
        estimated->trigger();
        menu->close();
        QCOMPARE(reading.data().toString(), "20 (stimata)");
        QCOMPARE(reading.data(Qt::AccessibleDescriptionRole).toString(), "lettura stimata");
        QCOMPARE(message(), "Lettura stimata: «Rossi».");
        QVERIFY(window->work().users[0].heating_estimated);
    }

    // With its items, the window still fits a screen of 1800×1400 at 200 %.
    void fitsATallScreenInTheAccount() {
        to_account();
        for (int i = 0; i < 4; ++i) control<QPushButton>("AccountAddItem", window)->click();
        QApplication::processEvents();
        const QSize room = window->screen()->availableGeometry().size();
        const QSize least = window->minimumSizeHint();
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(QString("%1x%2 on %3x%4")
                                .arg(least.width())
                                .arg(least.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(window->frameGeometry().width() <= room.width());
    }
};

// One screen, 1800×1400, as the window has to fit at 200 %.
int main(int argc, char** argv) {
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("screens-XXXXXX")));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile screens(folder.filePath("screens.json"));
        if (!screens.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(screens.fileName()));
        screens.write(R"({"screens": [{"name": "tall", "x": 0, "y": 0, "width": 1800, "height": 1400}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" +
                    QFile::encodeName(QDir::current().relativeFilePath(screens.fileName())));
    }
    QApplication app(argc, argv);
    SeasonAccountWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "season_account_window_test.moc"
