// The year's work kept in a file, through the window, its entries and Qt's
// own dialogs, answered as a user would.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>

#include "job_document.hpp"
#include "job_file.hpp"
#include "main_window.hpp"
#include "qt_text.hpp"
#include "qt_translation.hpp"
#include "split_window.hpp"
#include "termination.hpp"
#include "window_test.hpp"

#ifdef __linux__
#include <sys/resource.h>
#endif

using vultero::testing::WindowTest;
using vultero::ui::SplitWindow;

namespace {

// Answers the modal dialogs as they open, one answer each in order, and
// notes each: a file dialog by its title and the file it proposes, a
// message by its text. One it has no answer for is closed unanswered.
class Modals : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    // The newest one answers alone.
    explicit Modals(QList<Answer> answers = {}) : answers_(std::move(answers)) {
        if (answering) answering->poll_.stop();
        answering = this;
        connect(&poll_, &QTimer::timeout, this, &Modals::look);
        poll_.start(10);
    }

    QStringList seen;

    // Types `path` in the file dialog's name box and accepts it, or accepts
    // what it proposes.
    static Answer file(const QString& path = {}) {
        return [path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) return;
            if (!path.isEmpty()) dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    }
    static Answer cancel() {
        return [](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection); };
    }
    static Answer press(QMessageBox::StandardButton button) {
        return [button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box && box->button(button))
                QMetaObject::invokeMethod(box->button(button), "click", Qt::QueuedConnection);
            else cancel()(modal);
        };
    }

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || std::find(handled_.begin(), handled_.end(), modal) != handled_.end()) return;
        handled_ << modal;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            seen << dialog->windowTitle() + "|" +
                        (dialog->acceptMode() == QFileDialog::AcceptSave
                             ? QDir::cleanPath(dialog->selectedFiles().value(0))
                             : dialog->directory().absolutePath());
        else if (auto* box = qobject_cast<QMessageBox*>(modal)) seen << box->text();
        else seen << modal->metaObject()->className();
        (answers_.isEmpty() ? cancel() : answers_.takeFirst())(modal);
    }

    static inline QPointer<Modals> answering;
    QList<Answer> answers_;
    QList<QPointer<QWidget>> handled_;
    QTimer poll_;
};

QStringList cells(const SplitWindow* window) {
    QStringList texts;
    const auto* model = window->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) texts << model->index(r, c).data().toString();
    return texts;
}

// What a menu's entries are, as "text|shortcut|enabled".
QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text() + "|" + action->shortcut().toString() + "|" +
                         (action->isEnabled() ? "on" : "off");
    return texts;
}

// The letter after "&" in `text`, lower case; none for no mnemonic.
QChar mnemonic(const QString& text) {
    const QRegularExpressionMatch found = QRegularExpression("&([^&])").match(text);
    return found.hasMatch() ? found.captured(1).at(0).toLower() : QChar();
}

constexpr std::string_view untitled_question = "Salvare le modifiche al documento «Senza titolo»?";

}  // namespace

class DocumentWindowTest : public WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home, work;
    QByteArray old_home;
    // Where the dialogs start. Every file the tests write goes to `work`:
    // on Windows the Documents folder is the user's own, whatever HOME says.
    QString documents;

    QAction* action(const char* name) { return control<QAction>(name); }

    QStringList fields() {
        QStringList texts;
        for (int i = 1; i <= 12; ++i) texts << control<QLineEdit>(QString("Text%1").arg(i))->text();
        return texts;
    }
    QStringList boxes() {
        QStringList texts;
        for (int i = 0; i < vultero::result_box_count; ++i)
            texts << control<QLabel>(vultero::ui::qstr(vultero::name(static_cast<vultero::ResultBox>(i))))
                         ->text();
        return texts;
    }

    // The split of a completed calculation, given the keyboard.
    SplitWindow* open_split() {
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        action("SplitUsers")->trigger();
        auto* window = form->findChild<SplitWindow*>("SplitWindow");
        if (!window || !QTest::qWaitForWindowActive(window)) qFatal("no split window");
        return window;
    }

    // A job's heading, its rule by millesimi and `users` pasted as a
    // spreadsheet's rows (name, MWh, mc, millesimi).
    void fill_split(SplitWindow* window, const QString& users) {
        control<QComboBox>("SplitRule", window)->setCurrentIndex(2);
        for (const auto& [name, text] : {std::pair{"SplitBuilding", "Condominio Aurora"},
                                         {"SplitAddress", "Via Roma 1, Torino"},
                                         {"SplitPeriod", "2025/2026"},
                                         {"SplitManager", "Studio Bianchi"}})
            QTest::keyClicks(control<QLineEdit>(name, window), text);
        window->table()->setCurrentIndex(window->model()->index(0, 0));
        QApplication::clipboard()->setText(users);
        window->paste();
    }

    // Saves through "Salva con nome…" as `path`, answering the dialog.
    QStringList save_as(const QString& path, QList<Modals::Answer> more = {}) {
        Modals modals(QList<Modals::Answer>{Modals::file(path)} + more);
        action("SaveDocumentAs")->trigger();
        return modals.seen;
    }

    QString saved_file(const QString& name, const QByteArray& content) {
        QFile file(QDir(work->path()).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) qFatal("cannot write");
        return file.fileName();
    }

private slots:
    void initTestCase() {
        // Qt's own words (the dialogs' buttons, a field's menu) in Italian.
        QVERIFY(vultero::ui::install_qt_translation(*qApp));
    }

    void init() {
        home = std::make_unique<QTemporaryDir>();
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid() && work->isValid());
        old_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home->path()));
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(open());
    }

    void cleanup() {
        close();
        qputenv("HOME", old_home);
        home.reset();
        work.reset();
    }

    // Saved, closed and opened again: every field, the heading, the rule and
    // every row as they were, and the same results and costs, computed anew.
    void aSavedDocumentOpensAsItWas() {
        control<QLineEdit>("Text12")->setText("8600");
        control<QLineEdit>("Text2")->setText("2800,5");
        SplitWindow* split = open_split();
        QString users;
        const int millesimi[] = {150, 250, 200, 100, 300};
        for (int n = 1; n <= 5; ++n)
            users += QString("Interno %1\t1,%1\t1%1,5\t%2\n").arg(n).arg(millesimi[n - 1]);
        fill_split(split, users);
        QVERIFY(split->model()->setData(split->model()->index(2, 1), "due",
                                        Qt::EditRole));  // no number, as typed
        const QStringList typed = fields(), results = boxes(), table = cells(split);
        const vultero::presentation::JobDocument before = form->document();
        // What the manager reads under the table, as of this building.
        const auto lines = [](SplitWindow* window) {
            QStringList texts;
            for (const char* name : {"SplitGaps", "SplitWarning", "SplitMessage"})
                texts << window->findChild<QLabel*>(name)->text();
            return texts;
        };
        const QStringList read = lines(split);
        QVERIFY2(read[0].startsWith("Spesa Gasolio + Manut. Caldaia: 21.797,24 €\n"), qPrintable(read[0]));

        // Ctrl+S in the split window: the first time, it asks for a name.
        const QString name = "Condominio Aurora 2025-2026.vultero2";
        const QString saved = QDir(work->path()).filePath(name);
        Modals modals({Modals::file(saved)});
        QTest::keyClick(split, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(modals.seen, QStringList{"Salva con nome|" + QDir(documents).filePath(name)});
        QVERIFY(QFile::exists(saved));
        QCOMPARE(split->windowTitle(), "Ripartizione tra gli utenti - Condominio Aurora 2025-2026.vultero2");
        QCOMPARE(form->windowTitle(), "Vultero2");

        form.reset();
        QVERIFY(open());
        QCOMPARE(fields()[11], "8500");  // a new start holds the sample
        Modals opening({Modals::file(saved)});
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(opening.seen.size(), 1);
        QCOMPARE(opening.seen[0], "Apri|" + documents);
        QCOMPARE(fields(), typed);
        QCOMPARE(boxes(), results);
        split = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(split && split->isVisible());
        QCOMPARE(split->heading(), before.heading);
        QCOMPARE(control<QComboBox>("SplitRule", split)->currentIndex(), 2);
        QCOMPARE(cells(split), table);
        QCOMPARE(lines(split), read);
        QCOMPARE(split->windowTitle(), "Ripartizione tra gli utenti - Condominio Aurora 2025-2026.vultero2");
        QVERIFY(form->document() == before);
        // Nothing changed since: the window closes without asking.
        Modals none;
        QVERIFY(form->close());
        QCOMPARE(none.seen, QStringList());
    }

    // Written whole or not at all: a failure names the file and why, and a
    // file already there keeps its content.
    void savingIsWholeOrNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("size_limit");  // bytes a file may have, for this process; 0 for any
        QTest::addColumn<QString>("why");
        QTest::newRow("new_file") << "nuovo.vultero2" << false << 0 << "";
        QTest::newRow("replaces_a_file_whole") << "vecchio.vultero2" << true << 0 << "";
        QTest::newRow("folder_missing") << "manca/nuovo.vultero2" << false << 0 << "la cartella non esiste";
#ifdef __linux__
        // The system stops the writing half-way, as a full disk would.
        QTest::newRow("stopped_half_way") << "vecchio.vultero2" << true << 100
                                          << "il file sarebbe più grande di quanto il sistema consenta";
#endif
    }
    void savingIsWholeOrNothing() {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(int, size_limit);
        QFETCH(QString, why);
        const QString path = QDir(work->path()).filePath(name);
        const QByteArray old("vecchio");
        if (existing) saved_file(name, old);
#ifdef __linux__
        rlimit limit{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
        const auto restore = qScopeGuard([limit] { setrlimit(RLIMIT_FSIZE, &limit); });
        if (size_limit) {
            std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
            const rlimit smaller{static_cast<rlim_t>(size_limit), limit.rlim_max};
            QVERIFY(setrlimit(RLIMIT_FSIZE, &smaller) == 0);
        }
#else
        Q_UNUSED(size_limit);  // a limit of the file's size is Linux's own
#endif
        control<QLineEdit>("Text3")->setText("500");
        const QStringList before = QDir(work->path()).entryList(QDir::Files | QDir::Hidden);
        const QStringList seen =
            save_as(path, {Modals::press(QMessageBox::Yes), Modals::press(QMessageBox::Ok)});
        const QString replace = QFileInfo(path).fileName() + " esiste già.\nVuoi sostituirlo?";
        QStringList expected{"Salva con nome|" +
                             QDir::cleanPath(QDir(documents).filePath("Senza titolo.vultero2"))};
        if (existing) expected << replace;
        if (!why.isEmpty())
            expected << "Il file «" + QDir::toNativeSeparators(path) + "» non è stato salvato: " + why + ".";
        QCOMPARE(seen, expected);
        QFile file(path);
        if (why.isEmpty()) {
            const auto opened = vultero::ui::read_document_file(path);
            QVERIFY(std::holds_alternative<vultero::presentation::JobDocument>(opened));
            QVERIFY(std::get<vultero::presentation::JobDocument>(opened) == form->document());
        } else if (existing) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        } else {
            QVERIFY(!file.exists());
        }
        // No copy left behind.
        QStringList after = before;
        if (why.isEmpty() && !existing) after << name;
        after.sort();
        QCOMPARE(QDir(work->path()).entryList(QDir::Files | QDir::Hidden), after);
    }

    // Unsaved changes: the split's rows, heading and rule, and fields that
    // differ from the document (here, new, from the sample).
    void unsavedChangesAreAskedAbout_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("field_edited") << 1 << true;
        QTest::newRow("field_typed_back") << 2 << false;
        QTest::newRow("split_opened") << 3 << false;
        QTest::newRow("heading_edited") << 4 << true;
        QTest::newRow("rule_changed") << 5 << true;
        QTest::newRow("row_typed") << 6 << true;
        QTest::newRow("rows_sorted") << 7 << true;
        QTest::newRow("saved_after_editing") << 8 << false;
        QTest::newRow("edited_after_saving") << 9 << true;
    }
    void unsavedChangesAreAskedAbout() {
        QFETCH(int, edit);
        QFETCH(bool, asks);
        auto* field = control<QLineEdit>("Text3");
        SplitWindow* split = edit >= 3 && edit <= 7 ? open_split() : nullptr;
        QString question(untitled_question.data());
        switch (edit) {
        case 1: QTest::keyClicks(field, "0"); break;
        case 2:
            field->setText("4590");
            field->setText("459");
            break;
        case 4: QTest::keyClicks(control<QLineEdit>("SplitPeriod", split), "2025"); break;
        case 5: split->set_rule(vultero::presentation::SharingRule::Equal); break;
        case 6: QVERIFY(split->model()->setData(split->model()->index(0, 0), "Rossi", Qt::EditRole)); break;
        case 7: {
            QApplication::clipboard()->setText("Verdi\t1\t1\nRossi\t1\t1\n");
            split->paste();
            const vultero::presentation::JobDocument pasted = form->document();
            QVERIFY(save_as(QDir(work->path()).filePath("utenti.vultero2")).size() == 1);
            split->model()->sort(0, Qt::AscendingOrder);
            QVERIFY(!(form->document() == pasted));
            question = "Salvare le modifiche al documento «utenti.vultero2»?";
            break;
        }
        case 8:
        case 9:
            QTest::keyClicks(field, "0");
            QCOMPARE(save_as(QDir(work->path()).filePath("prova.vultero2")).size(), 1);
            if (edit == 9) QTest::keyClick(field, Qt::Key_Backspace);
            question = "Salvare le modifiche al documento «prova.vultero2»?";
            break;
        }
        if (!asks) {
            Modals none;
            QVERIFY(form->close());
            QCOMPARE(none.seen, QStringList());
            return;
        }
        // Qt's usual question, in Italian; cancelled, the window stays.
        QStringList buttons;
        Modals cancelled({[&](QWidget* modal) {
            for (QAbstractButton* button : qobject_cast<QMessageBox*>(modal)->buttons())
                buttons << button->text();
            Modals::press(QMessageBox::Cancel)(modal);
        }});
        QVERIFY(!form->close());
        QCOMPARE(cancelled.seen, QStringList{question});
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Annulla", "Non salvare", "Salva"}));
        QVERIFY(form->isVisible());
        Modals discarded({Modals::press(QMessageBox::Discard)});
        QVERIFY(form->close());
        QCOMPARE(discarded.seen, QStringList{question});
    }

    // "Salva" in the question saves first: to the work's file, or through the
    // dialog, and a cancelled dialog keeps the window open.
    void theQuestionsSaveSavesFirst() {
        auto* field = control<QLineEdit>("Text3");
        field->setText("500");
        Modals dialog_cancelled({Modals::press(QMessageBox::Save), Modals::cancel()});
        QVERIFY(!form->close());
        QCOMPARE(dialog_cancelled.seen.size(), 2);
        QVERIFY(dialog_cancelled.seen[1].startsWith("Salva con nome|"));
        const QString path = QDir(work->path()).filePath("prova.vultero2");
        Modals saved_through_the_dialog({Modals::press(QMessageBox::Save), Modals::file(path)});
        QVERIFY(form->close());
        form->show();
        field->setText("600");
        Modals saved({Modals::press(QMessageBox::Save)});
        QVERIFY(form->close());
        QCOMPARE(saved.seen, QStringList{"Salvare le modifiche al documento «prova.vultero2»?"});
        const auto opened = vultero::ui::read_document_file(path);
        QVERIFY(std::holds_alternative<vultero::presentation::JobDocument>(opened));
        QCOMPARE(std::get<vultero::presentation::JobDocument>(opened).fields[2], "600");
    }

    void openingAnotherDocumentAsksFirst() {
        vultero::presentation::JobDocument other = vultero::presentation::new_document();
        other.fields[2] = "700";
        const QString path = QDir(work->path()).filePath("altro.vultero2");
        QVERIFY(!vultero::ui::write_document_file(path, other));
        control<QLineEdit>("Text3")->setText("500");
        Modals cancelled({Modals::press(QMessageBox::Cancel)});
        action("OpenDocument")->trigger();
        QCOMPARE(cancelled.seen, QStringList{untitled_question.data()});  // and no dialog
        QCOMPARE(fields()[2], "500");
        Modals discarded({Modals::press(QMessageBox::Discard), Modals::file(path)});
        action("OpenDocument")->trigger();
        QCOMPARE(discarded.seen.size(), 2);
        QCOMPARE(fields()[2], "700");
        // The document has no split: none opens.
        QVERIFY(!form->findChild<SplitWindow*>("SplitWindow")->isVisible());
    }

    // Chosen in the split window, an entry asks over it; cancelled, the
    // split's work stays.
    void theSplitWindowsEntriesAskOverIt() {
        SplitWindow* split = open_split();
        QTest::keyClicks(control<QLineEdit>("SplitPeriod", split), "2025");
        // Qt counts the split active as soon as it shows, while the main
        // window still has the focus; an entry asks over the one that has it.
        QTRY_COMPARE(QApplication::activeWindow(), split);
        QWidget* over = nullptr;
        Modals modals({[&over](QWidget* modal) {
            over = modal->parentWidget();
            Modals::press(QMessageBox::Cancel)(modal);
        }});
        QTest::keyClick(split, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(modals.seen, QStringList{untitled_question.data()});
        QCOMPARE(over, split);
        QCOMPARE(control<QLineEdit>("SplitPeriod", split)->text(), "2025");
    }

    // A file that does not open says why over the window, which stays as it was.
    void aBadFileLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::newRow("not_a_document")
            << QByteArray("Rossi;2,72;24,3\n") << "non è un documento di Vultero2";
        QTest::newRow("newer_version") << QByteArray(R"({"format": "vultero2", "version": 7})")
                                       << "è nel formato 7, di una versione più recente di Vultero2, che "
                                          "questa non sa leggere: aggiornare "
                                          "Vultero2";
        QTest::newRow("field_missing")
            << QByteArray(R"({"format": "vultero2", "version": 1, "fields": {}})")
            << "manca la voce «fields.Text1» (campo «Costo di un MWh con il teleriscaldamento»)";
    }
    void aBadFileLeavesTheWindowAsItWas() {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        control<QLineEdit>("Text3")->setText("500");
        SplitWindow* split = open_split();
        fill_split(split, "Rossi\t2,72\t24,3\t1000\n");
        const QString kept = QDir(work->path()).filePath("kept.vultero2");
        QCOMPARE(save_as(kept).size(), 1);
        control<QLineEdit>("Text4")->setText("12");  // unsaved, and kept when the opening fails
        const QStringList typed = fields(), results = boxes(), table = cells(split);
        const QString title = split->windowTitle();
        const QString path = saved_file("cattivo.vultero2", content);
        Modals modals(
            {Modals::press(QMessageBox::Discard), Modals::file(path), Modals::press(QMessageBox::Ok)});
        action("OpenDocument")->trigger();
        QCOMPARE(modals.seen.size(), 3);
        QCOMPARE(modals.seen[2],
                 "Il file «" + QDir::toNativeSeparators(path) + "» non si può aprire: " + why + ".");
        QCOMPARE(fields(), typed);
        QCOMPARE(boxes(), results);
        QCOMPARE(cells(split), table);
        QCOMPARE(split->windowTitle(), title);
        QVERIFY(split->isVisible());
        // Still the work of kept.vultero2, with its unsaved change.
        Modals question({Modals::press(QMessageBox::Cancel)});
        QVERIFY(!form->close());
        QCOMPARE(question.seen, QStringList{"Salvare le modifiche al documento «kept.vultero2»?"});
    }

    // The fields show what the document holds, the usual message says why
    // the calculation stopped, and the split waits for a completed one.
    void aDocumentWhoseCalculationStopsOpensAndSaysWhy() {
        vultero::presentation::JobDocument stopping = vultero::presentation::new_document();
        // Moved in whole: MinGW's GCC 12 at -O3 warns of an overlap in copying "0".
        stopping.fields[static_cast<std::size_t>(vultero::InputField::HotWaterEfficiency)] = std::string("0");
        stopping.users = {{"Rossi", "2,72", "24,3"}};
        const QString path = QDir(work->path()).filePath("ferma.vultero2");
        QVERIFY(!vultero::ui::write_document_file(path, stopping));
        Modals modals({Modals::file(path), Modals::press(QMessageBox::Ok)});
        action("OpenDocument")->trigger();
        QCOMPARE(modals.seen.size(), 2);
        QVERIFY2(modals.seen[1].startsWith("Errore aritmetico (divisione per zero)"),
                 qPrintable(modals.seen[1]));
        QCOMPARE(control<QLineEdit>("Text7")->text(), "0");
        auto* split = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(!split->isVisible());
        QVERIFY(!action("SplitUsers")->isEnabled());
        QVERIFY(form->document() == stopping);
        control<QLineEdit>("Text7")->setText("0.6");
        QVERIFY(open_split() == split);
        QCOMPARE(split->model()->index(0, 5).data().toString(), "857,02");
    }

    // A document whose split holds nothing but its rule, or its heading,
    // still opens the split with it.
    void aSplitOfOnlyARuleOrAHeadingOpens_data() {
        QTest::addColumn<bool>("heading");
        QTest::newRow("a rule") << false;
        QTest::newRow("a heading") << true;
    }
    void aSplitOfOnlyARuleOrAHeadingOpens() {
        QFETCH(bool, heading);
        vultero::presentation::JobDocument document = vultero::presentation::new_document();
        if (heading) document.heading.building = "Condominio Aurora";
        else document.rule = vultero::presentation::SharingRule::Equal;
        const QString path = QDir(work->path()).filePath("regola.vultero2");
        QVERIFY(!vultero::ui::write_document_file(path, document));
        Modals opening({Modals::file(path)});
        action("OpenDocument")->trigger();
        auto* split = form->findChild<SplitWindow*>("SplitWindow");
        QVERIFY(split && split->isVisible());
        QCOMPARE(control<QComboBox>("SplitRule", split)->currentIndex(), heading ? 0 : 1);
        QVERIFY(form->document() == document);
    }

    // A heading with a blank at its end, as a hand edit leaves it: the
    // window holds it trimmed, and closing at once asks nothing.
    void aHandEditedHeadingIsNoChange() {
        vultero::presentation::JobDocument edited = vultero::presentation::new_document();
        edited.heading.building = "Aurora ";
        const QString path = QDir(work->path()).filePath("a mano.vultero2");
        QVERIFY(!vultero::ui::write_document_file(path, edited));
        Modals opening({Modals::file(path)});
        action("OpenDocument")->trigger();
        QCOMPARE(form->document().heading.building, "Aurora");
        Modals none;
        QVERIFY(form->close());
        QCOMPARE(none.seen, QStringList());
    }

    // Two windows on one file, or another program writing it: "Salva" over
    // a file changed since this window opened or saved it asks first, and
    // cancelled keeps both the file and the work.
    void savingOverAFileChangedElsewhereAsks_data() {
        QTest::addColumn<int>(
            "elsewhere");  // 0 nothing, 1 another window's save, 2 rewritten in place, 3 removed
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("unchanged") << 0 << false;
        QTest::newRow("saved_by_another_window_cancelled") << 1 << false;
        QTest::newRow("saved_by_another_window_overwritten") << 1 << true;
        QTest::newRow("rewritten_in_place_same_size") << 2 << false;
        QTest::newRow("removed_since") << 3 << false;
    }
    void savingOverAFileChangedElsewhereAsks() {
        QFETCH(int, elsewhere);
        QFETCH(bool, overwrite);
        const QString path = QDir(work->path()).filePath("condiviso.vultero2");
        auto* field = control<QLineEdit>("Text3");
        field->setText("500");
        QCOMPARE(save_as(path).size(), 1);
        field->setText("600");
        vultero::presentation::JobDocument other = form->document();
        other.fields[2] = "700";  // as long as this window's, so the size alone tells nothing
        QByteArray theirs;
        if (elsewhere == 1) QVERIFY(!vultero::ui::write_document_file(path, other));
        if (elsewhere == 2) {
            QFile file(path);
            const QByteArray mine = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            file.close();
            QByteArray same_size = mine;
            same_size.replace("\"500\"", "\"800\"");
            QVERIFY(same_size != mine && same_size.size() == mine.size());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(same_size), same_size.size());
            // Later than this window's own save, whatever the clock's grain.
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
            file.close();
        }
        if (elsewhere == 3) QVERIFY(QFile::remove(path));
        if (QFile::exists(path)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            theirs = file.readAll();
        }
        const bool asks = elsewhere == 1 || elsewhere == 2;
        QStringList buttons;
        Modals modals({[&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                for (QAbstractButton* button : box->buttons()) buttons << button->text();
            Modals::press(overwrite ? QMessageBox::Save : QMessageBox::Cancel)(modal);
        }});
        action("SaveDocument")->trigger();
        const QString question =
            "Il documento è stato modificato da un altro programma dopo che questa finestra "
            "l'ha aperto o salvato: «" +
            QDir::toNativeSeparators(path) +
            "».\nSovrascriverlo con il lavoro di questa finestra? Le modifiche dell'altro "
            "programma andranno perse.";
        QCOMPARE(modals.seen, asks ? QStringList{question} : QStringList{});
        if (asks) {
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"Annulla", "Sovrascrivi"}));
        }
        const auto opened = vultero::ui::read_document_file(path);
        QVERIFY(std::holds_alternative<vultero::presentation::JobDocument>(opened));
        const bool saved = !asks || overwrite;
        if (saved) {
            QVERIFY(std::get<vultero::presentation::JobDocument>(opened) == form->document());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), theirs);
        }
        QCOMPARE(field->text(), "600");
        // Cancelled, the work is still unsaved; saved, the file is this
        // window's again and the next "Salva" asks nothing.
        Modals again({Modals::press(QMessageBox::Cancel)});
        if (saved) {
            action("SaveDocument")->trigger();
            QCOMPARE(again.seen, QStringList{});
        } else {
            QVERIFY(!form->close());
            QCOMPARE(again.seen, QStringList{"Salvare le modifiche al documento «condiviso.vultero2»?"});
        }
    }

#ifdef Q_OS_UNIX
    // SIGTERM, as a logout sends it, asks the usual question when there is
    // unsaved work, and closes the window at once when there is none. Windows
    // ends a program with no such signal.
    void terminationAsksAboutUnsavedWork_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::newRow("nothing_unsaved") << false << int(QMessageBox::NoButton);
        QTest::newRow("unsaved_cancelled") << true << int(QMessageBox::Cancel);
        QTest::newRow("unsaved_discarded") << true << int(QMessageBox::Discard);
    }
    void terminationAsksAboutUnsavedWork() {
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        vultero::ui::close_on_termination(form.get());
        if (unsaved) control<QLineEdit>("Text3")->setText("500");
        Modals modals({Modals::press(static_cast<QMessageBox::StandardButton>(answer))});
        std::raise(SIGTERM);
        const bool closes = answer != QMessageBox::Cancel;
        if (closes) QTRY_VERIFY(!form->isVisible());
        else QTRY_COMPARE(modals.seen.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(modals.seen, unsaved ? QStringList{untitled_question.data()} : QStringList{});
        QCOMPARE(form->isVisible(), !closes);
    }
#endif

    // Offered in the window's menu, in every field's and in the split
    // window, with their keys; each mnemonic unique where it stands.
    void entriesAreOfferedWhereverTheWorkIs() {
        QStringList document_entries, words;
        for (const char* name : {"OpenDocument", "SaveDocument", "SaveDocumentAs"}) {
            const QAction* entry = action(name);
            document_entries << entry->text() + "|" + entry->shortcut().toString() + "|on";
            words << QString(entry->text()).remove(u'&') + "|" + entry->shortcut().toString();
        }
        QCOMPARE(words, (QStringList{"Apri…|Ctrl+O", "Salva|Ctrl+S", "Salva con nome…|Ctrl+Shift+S"}));
        const auto check = [&](const QString& where, const QStringList& texts) {
            for (const QString& entry : document_entries) {
                QVERIFY2(texts.contains(entry), qPrintable(where + ": " + texts.join(", ")));
                const QChar letter = mnemonic(entry);
                int sharing = 0;
                for (const QString& text : texts) sharing += mnemonic(text) == letter;
                QVERIFY2(sharing == 1, qPrintable(where + ": " + entry + " among " + texts.join(", ")));
            }
        };
        check("window menu", entries(control<QMenu>("WindowMenu")));
        auto* field = control<QLineEdit>("Text3");
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        check("field menu", entries(menu));
        menu->close();
        // The split window's buttons and labels, by their mnemonics.
        SplitWindow* split = open_split();
        QStringList texts;
        for (const QPushButton* button : split->findChildren<QPushButton*>()) {
            const QAction* same = nullptr;
            for (const char* name : {"OpenDocument", "SaveDocument", "SaveDocumentAs"})
                if (button->objectName() == QString("Split") + name) same = action(name);
            texts << button->text() + "|" + (same ? same->shortcut().toString() : "") + "|on";
        }
        for (const QLabel* label : split->findChildren<QLabel*>())
            if (label->buddy()) texts << label->text();
        check("split window", texts);
        // Its keys work there too.
        Modals modals({Modals::cancel()});
        QTest::keyClick(split, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(modals.seen.size(), 1);
        QVERIFY(modals.seen[0].startsWith("Apri|"));
    }
};

QTEST_MAIN(DocumentWindowTest)
#include "document_window_test.moc"
