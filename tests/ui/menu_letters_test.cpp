// Each menu's entries are reached by letters of their own (the "&" of their
// texts), with Qt's Italian translation installed as the program installs
// it: a letter shared by two entries only moves between them, and the
// second never opens by its letter.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "main_window.hpp"
#include "qt_translation.hpp"

using vultero::ui::MainWindow;

namespace {

// Entry text -> its letter, lower case; entries without one are left out.
QStringList letters(const QList<QAction*>& actions) {
    QStringList found;
    for (const QAction* action : actions) {
        const QString text = action->text();
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&') continue;
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            found << text.mid(i + 1, 1).toLower();
            break;
        }
    }
    return found;
}

QString clashes(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        if (!action->isSeparator()) texts << action->text();
    const QStringList found = letters(actions);
    for (const QString& letter : found)
        if (found.count(letter) > 1) return letter + " in: " + texts.join(" | ");
    return {};
}

}  // namespace

class MenuLettersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;

private slots:
    void initTestCase() {
        QVERIFY(
            vultero::ui::install_qt_translation(*qApp, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
    void init() {
        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void windowMenuLettersAreUnique() {
        auto* menu = form->findChild<QMenu*>("WindowMenu");
        QVERIFY(menu);
        QCOMPARE(letters(menu->actions()).size(), 10);  // five, the document's three, the guide and about
        QVERIFY2(clashes(menu->actions()).isEmpty(), qPrintable(clashes(menu->actions())));
    }

    void fieldMenuLettersAreUnique() {
        auto* field = form->findChild<QLineEdit*>("Text3");
        QVERIFY(field);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        menu->close();
        // Qt's own entries are translated: Annulla, not Undo.
        QVERIFY(std::any_of(actions.begin(), actions.end(),
                            [](const QAction* a) { return a->text().remove(u'&').startsWith("Annulla"); }));
        QVERIFY2(letters(actions).size() >= 9, qPrintable(letters(actions).join(" ")));
        QVERIFY2(clashes(actions).isEmpty(), qPrintable(clashes(actions)));
    }

    void splitTableMenuLettersAreUnique() {
        form->findChild<QPushButton*>("Command1")->click();
        form->findChild<QAction*>("SplitUsers")->trigger();
        auto* table = form->findChild<QTableView*>("SplitTable");
        QVERIFY(table);
        QCOMPARE(letters(table->actions()).size(), 6);
        QVERIFY2(clashes(table->actions()).isEmpty(), qPrintable(clashes(table->actions())));
    }
};

QTEST_MAIN(MenuLettersTest)
#include "menu_letters_test.moc"
