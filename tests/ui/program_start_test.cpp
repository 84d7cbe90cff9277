// What the program is asked on its command line, and what its window offers
// about itself: the user's guide and "Informazioni su Vultero2".
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "about.hpp"
#include "command_line.hpp"
#include "job_document.hpp"
#include "main_window.hpp"
#include "split_window.hpp"

using vultero::ui::CommandLine;

// Lets the enum travel in a QVariant, which the addColumn and QFETCH calls for the "action" column
// need. The macro specializes a Qt template, so it has to stay at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// The text of the next message box, which is closed.
class NextBox : public QObject {
public:
    // Construct it just before the call that opens the box. The zero timer fires once an event
    // loop runs, so it is the loop of the modal box itself that delivers it, while the test is
    // still inside that call. It fires once: if no message box is active then, both strings stay
    // empty and the comparison after the call fails.
    NextBox() {
        QTimer::singleShot(0, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Both strings are copied out before the close, since the box may be gone once its
            // loop ends; without the close the test would wait there for a user.
            text = box->text();
            name = box->objectName();
            box->close();
        });
    }
    QString text, name;
};

}  // namespace

// Qt Test runs the private slots as tests, in the order they are declared. The URL receiver is a
// public slot so that it can be invoked by name without being run as a test.
class ProgramStartTest : public QObject {
    Q_OBJECT

public slots:
    // Found through the string "take_url" at run time, so a rename or another parameter type would
    // still compile but no URL would arrive.
    void take_url(const QUrl& url) { opened << url; }

private:
    // Filled by the slot above and not cleared between tests, so a second test that records URLs
    // has to empty it before counting.
    QList<QUrl> opened;

private slots:
    // Each row gives its values in the order of the four columns; the test of the same name
    // without "_data" runs once per row.
    void readsTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("refusal");
        // A relative name is expected back as a full path from the current folder: from /tmp,
        // "Aurora.vultero2" becomes "/tmp/Aurora.vultero2".
        const QString absolute = QDir::current().absoluteFilePath("Aurora.vultero2");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << A::Run << QString() << QString();
        QTest::newRow("document") << QStringList{"Aurora.vultero2"} << A::Run << absolute << QString();
        QTest::newRow("help") << QStringList{"--help"} << A::Help << QString() << QString();
        QTest::newRow("h") << QStringList{"-h"} << A::Help << QString() << QString();
        QTest::newRow("version") << QStringList{"--version"} << A::Version << QString() << QString();
        QTest::newRow("v") << QStringList{"-v"} << A::Version << QString() << QString();
        QTest::newRow("unknown option") << QStringList{"--nonsense"} << A::Refuse << QString()
                                        << "vultero2: l'opzione «--nonsense» non esiste.\n"
                                           "Per l'aiuto: vultero2 --help";
        // The refusal wins over the document that follows it: the path comes back empty although
        // one was given.
        QTest::newRow("unknown letter") << QStringList{"-x", "Aurora.vultero2"} << A::Refuse << QString()
                                        << "vultero2: l'opzione «-x» non esiste.\n"
                                           "Per l'aiuto: vultero2 --help";
        QTest::newRow("two documents") << QStringList{"a.vultero2", "b.vultero2"} << A::Refuse << QString()
                                       << "vultero2: si apre un documento alla volta: indicarne uno solo.\n"
                                          "Per l'aiuto: vultero2 --help";
        // A known flag with a value is refused, not read as the plain flag, and the message quotes
        // the whole argument.
        QTest::newRow("value for a flag") << QStringList{"--version=2"} << A::Refuse << QString()
                                          << "vultero2: gli argomenti «--version=2» non sono validi.\n"
                                             "Per l'aiuto: vultero2 --help";
        // Qt's own, which QApplication takes, as a session manager restarts the program.
        QTest::newRow("qt options") << QStringList{"-platform", "offscreen", "-session", "1a2b",
                                                   "Aurora.vultero2"}
                                    << A::Run << absolute << QString();
    }
    void readsTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, document);
        QFETCH(QString, refusal);
        // The program name goes first, as in argv, so the "nothing" row passes a list of one
        // element and not an empty one.
        const CommandLine line = vultero::ui::parse_command_line(QStringList{"vultero2"} + arguments);
        QCOMPARE(line.action, action);
        // QString compares null and empty as equal, so either passes where the row holds
        // QString().
        QCOMPARE(line.document, document);
        QCOMPARE(line.refusal, refusal);
    }

    void versionIsTheProject() { QCOMPARE(vultero::ui::version_text(), "Vultero2 " VULTERO_VERSION); }

    // As "Apri…" once its dialog gave the path: the fields, the split and the title.
    void opensADocumentAsOpenDoes() {
        vultero::ui::MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.open_document(QStringLiteral(VULTERO_SAMPLE_DOCUMENT));
        const vultero::presentation::JobDocument held = form.document();
        QCOMPARE(held.heading.building, "Condominio Aurora");
        QCOMPARE(held.users.size(), 2u);
        // The search goes through the form's descendants and gives null when nothing matches, so
        // the pointer is checked before its title is read.
        auto* split = form.findChild<vultero::ui::SplitWindow*>("SplitWindow");
        QVERIFY(split && split->isVisible());
        QVERIFY2(split->windowTitle().contains("sample-v1.vultero2"), qPrintable(split->windowTitle()));
    }

    void refusesAFileAsOpenDoes() {
        vultero::ui::MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString missing = QDir::current().absoluteFilePath("no such document.vultero2");
        // Created before the call because it must already be waiting when the refusal appears.
        NextBox box;
        form.open_document(missing);
        // Named as the system writes it, as "Apri…" names it.
        QVERIFY2(box.text.startsWith("Il file «" + QDir::toNativeSeparators(missing) + "» non si può aprire"),
                 qPrintable(box.text));
        // The form was new, so an empty list shows that the refused file left no users behind.
        QVERIFY(form.document().users.empty());
    }

    // In the build folder as in the package: the page, and the pictures it shows.
    void guideIsNextToTheProgram() {
        const QString page = vultero::ui::guide_page(QStringLiteral(VULTERO_PROGRAM_FOLDER));
        QVERIFY2(page.endsWith("/guida/index.html"), qPrintable(page));
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains("<html lang=\"it\">"));
        int pictures = 0;
        // Takes whatever stands between the quotes of each src attribute: src="a.png" gives
        // "a.png", looked up from the page's own folder and not from the current one.
        for (const auto& match : QRegularExpression("src=\"([^\"]+)\"").globalMatch(html)) {
            ++pictures;
            QVERIFY2(QFileInfo(QFileInfo(page).dir(), match.captured(1)).isFile(),
                     qPrintable(match.captured(1)));
        }
        // Without the count, a page with no pictures would pass, as the loop would check nothing.
        // Adding a picture to the guide means changing this number.
        QCOMPARE(pictures, 2);
    }

    void guideOpensItsLocalFile() {
        // Sends file URLs to take_url, so the test records the address instead of starting a
        // browser.
        QDesktopServices::setUrlHandler("file", this, "take_url");
        vultero::ui::open_guide(nullptr, QStringLiteral(VULTERO_PROGRAM_FOLDER));
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave
        // the handler registered for the later tests.
        QDesktopServices::unsetUrlHandler("file");
        // The size is checked first, so that opened[0] is not read from an empty list.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0],
                 QUrl::fromLocalFile(vultero::ui::guide_page(QStringLiteral(VULTERO_PROGRAM_FOLDER))));
        // The second half covers a folder with no guide. The expected path climbs out of bin:
        // "/nowhere/bin" leads to "/nowhere/share/doc/…".
        NextBox box;
        vultero::ui::open_guide(nullptr, QStringLiteral("/nowhere/bin"));
        // The file as the system writes it: "\\nowhere\\share\\…" on Windows.
        const QString missing =
            QDir::toNativeSeparators(QStringLiteral("/nowhere/share/doc/vultero2/guida/index.html"));
        QCOMPARE(box.text,
                 "La guida non è installata: manca il file «" + missing +
                     "». "
                     "Su Debian la installa il pacchetto vultero2, a meno che il sistema escluda la "
                     "documentazione (/usr/share/doc).");
    }

    void windowOffersGuideAndAbout() {
        // The window is not shown: its actions can be found and triggered without that.
        vultero::ui::MainWindow form;
        auto* guide = form.findChild<QAction*>("Guide");
        QVERIFY(guide);
        QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
        auto* about = form.findChild<QAction*>("About");
        QVERIFY(about);
        NextBox box;
        about->trigger();
        QCOMPARE(box.name, "AboutBox");
        // Looks for fragments, so the wording around them may change freely. The version is joined
        // to its neighbours at compile time, which needs the macro to be a string literal.
        for (const char* words :
             {"Vultero2 " VULTERO_VERSION, "GPL-3.0-or-later", "scrivere agli sviluppatori",
              "la versione (" VULTERO_VERSION ")", "documento .vultero2"})
            QVERIFY2(box.text.contains(QString::fromUtf8(words)), words);
    }
};

// Supplies main(), with the application object that the windows and message boxes need; the moc
// include that follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ProgramStartTest)
#include "program_start_test.moc"
