#include "statement_page.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "file_names.hpp"
#include "messages.hpp"
#include "recording_form.hpp"
#include "sample.hpp"
#include "split_statements.hpp"
#include "statement.hpp"
#include "statement_output.hpp"

namespace {

using vultero::presentation::Statement;

constexpr qreal margin_mm = 20;

// The statement with `number` typed as the heating value of the oil and
// shown as the user's total.
Statement statement_with(const std::string& number) {
    vultero::presentation::ShownTexts shown = vultero::sample::shown();
    shown.fields[static_cast<std::size_t>(vultero::InputField::OilHeatingValue)] = number;
    shown.boxes[static_cast<std::size_t>(vultero::ResultBox::UserTotalCost)] = number;
    return vultero::presentation::compose_statement(vultero::presentation::controls(), shown,
                                                    {2026, 12, 23, 15, 20});
}

std::deque<QImage> paint_pages(const Statement& statement, int dpi, bool* painted) {
    const auto blank = [dpi] {
        QImage page(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi), QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        return page;
    };
    std::deque<QImage> pages{blank()};
    QPainter painter(&pages.back());
    *painted = vultero::ui::paint_statement(statement, painter, [&] {
        painter.end();
        pages.push_back(blank());
        return painter.begin(&pages.back());
    });
    painter.end();
    return pages;
}

bool ink(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 160; }

// The page's lines of type: bands of rows with ink, no taller than a line
// of text (a bar is), each with the run of ink at its right end, which for
// a caption and its number is the number.
struct Band {
    int top, bottom, run_left, run_right;
};
std::vector<Band> bands_of(const QImage& page, qreal dots_per_mm) {
    std::vector<bool> inked(page.height());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width() && !inked[y]; ++x) inked[y] = ink(page, x, y);
    std::vector<Band> bands;
    const int gap = qRound(2.5 * dots_per_mm);  // wider than a blank between words
    for (int y = 0; y < page.height();) {
        if (!inked[y]) {
            ++y;
            continue;
        }
        Band band{y, y, -1, -1};
        while (y < page.height() && inked[y]) band.bottom = y++;
        // A rule, or a bar, is no line of text.
        if (band.bottom - band.top < dots_per_mm || band.bottom - band.top > 5 * dots_per_mm) continue;
        int blank = 0;
        for (int x = page.width() - 1; x >= 0; --x) {
            bool column = false;
            for (int row = band.top; row <= band.bottom && !column; ++row) column = ink(page, x, row);
            if (column) {
                if (band.run_right < 0) band.run_right = x;
                band.run_left = x;
                blank = 0;
            } else if (band.run_right >= 0 && ++blank > gap) {
                break;
            }
        }
        bands.push_back(band);
    }
    return bands;
}

// A page of A4 at 100 dpi that keeps only the texts drawn on it, in the
// order they are drawn, a list a page.
class TextPages : public QPaintDevice {
public:
    std::vector<QStringList> pages{{}};
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth: return 827;
        case PdmHeight: return 1169;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 100;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextPages& device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            device_.pages.back() << item.text();
        }
        Type type() const override { return User; }

    private:
        TextPages& device_;
    };
    mutable Engine engine_{*this};
};

// The texts drawn on each page of `statement`, in order; none when a page
// was not painted.
std::optional<std::vector<QStringList>> texts_drawn(const Statement& statement) {
    TextPages device;
    QPainter painter(&device);
    const bool painted = vultero::ui::paint_statement(statement, painter, [&] {
        device.pages.emplace_back();
        return true;
    });
    painter.end();
    if (!painted) return std::nullopt;
    return device.pages;
}

// A summary as the split prints it: `users` lines, then five of totals.
Statement summary_of(int users) {
    Statement statement;
    statement.title = "Vultero2 - Ripartizione tra gli utenti";
    statement.when = "Calcolato il 23/12/2026 alle 15:20";
    auto& each = statement.sections.emplace_back();
    each.heading = "Utenti";
    for (int n = 1; n <= users; ++n) each.lines.push_back({"Interno " + std::to_string(n), "475,20 €"});
    auto& totals = statement.sections.emplace_back();
    totals.heading = "Totali";
    for (const char* caption : {"Totale utenti", "Spesa Gasolio + Manut. Caldaia", "Non ripartito",
                                "MWh non ripartiti", "mc non ripartiti"})
        totals.lines.push_back({caption, "0,00 €"});
    return statement;
}

// `count` statements of one page each, as the split gives its users.
std::vector<Statement> users(int count) {
    std::vector<Statement> statements;
    for (int n = 1; n <= count; ++n) {
        Statement& statement = statements.emplace_back();
        statement.title = "Vultero2 - Interno " + std::to_string(n);
        statement.when = "Calcolato il 23/12/2026 alle 15:20";
        statement.sections.push_back(
            {"Risultati utente", {{"costo risc.", "605,44 €"}, {"Totale", "857,02 €"}}});
    }
    return statements;
}

#ifndef Q_OS_WIN
// Puts at `path` what a hostile folder may hold under a file's name: a
// "link" or a "dangling" link to `target`, a "folder", a "fifo", a
// "read_only" file or a "plain" one, the files holding "old".
void make_in_the_way(const QString& kind, const QString& path, const QString& target) {
    if (kind == "link" || kind == "dangling") {
        QVERIFY(QFile::link(target, path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
        file.close();
        if (kind == "read_only")
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
}
#endif

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// A window that counts how often it is painted.
class Counted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Answers the modal dialogs that open while `action` runs: each step in turn
// is offered the one on top until it takes it (returns true); any other
// dialog that opens after the last step is named in the list returned, and
// closed.
QStringList answering(const std::vector<std::function<bool(QWidget*)>>& steps,
                      const std::function<void()>& action) {
    std::size_t next = 0;
    QStringList unexpected;
    QWidget* seen = nullptr;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (next < steps.size()) {
            if (steps[next](modal)) {
                ++next;
                seen = modal;
            }
        } else if (modal != seen) {
            seen = modal;
            unexpected << modal->metaObject()->className() + QString(' ') + modal->objectName();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        }
    });
    poll.start();
    action();
    if (next < steps.size()) unexpected << QString("step %1 never ran").arg(next);
    return unexpected;
}

// A step that types `path` into the save dialog and accepts it.
std::function<bool(QWidget*)> save_as(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return false;
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}

// A step that chooses Qt's own print to a PDF file at `path`, and prints.
std::function<bool(QWidget*)> print_to(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog) return false;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        printers->setCurrentIndex(
            printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")));
        dialog->findChild<QLineEdit*>("filename")->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}

#ifdef Q_OS_WIN
// Windows has a print dialog of its own, which no step can answer.
constexpr bool qt_print_dialog = false;
#else
constexpr bool qt_print_dialog = true;
#endif

}  // namespace

class StatementPageTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsDrawnWhole_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("dpi");
        for (int dpi : {100, 200})
            for (int length : {3, 11, 12, 13, 40, 300})
                QTest::addRow("%d characters at %d dpi", length, dpi) << length << dpi;
    }
    // On the pictures of the pages: every ink stays inside the margins, and
    // the long number's ink, at the right margin, is as wide as its text
    // at the page's type size, or in lines of its own as wide together.
    void everyTextIsDrawnWhole() {
        QFETCH(int, length);
        QFETCH(int, dpi);
        std::string number;
        for (int i = 0; number.size() < static_cast<std::size_t>(length); ++i)
            number += char('1' + (i * 7) % 9);
        if (length >= 4) number[length - 3] = '.';
        bool painted = false;
        const std::deque<QImage> pages = paint_pages(statement_with(number), dpi, &painted);
        QVERIFY(painted);
        if (qEnvironmentVariableIsSet("KEEP_PAGES"))
            for (std::size_t i = 0; i < pages.size(); ++i)
                pages[i].save(QString("/tmp/page-%1-%2-%3.png").arg(length).arg(dpi).arg(i));
        // The figures of a calculation take one page; with two numbers of
        // 300 digits the notes go on to a second.
        QVERIFY2(pages.size() <= (length < 300 ? 1u : 2u), qPrintable(QString::number(pages.size())));

        const qreal mm = dpi / 25.4;
        const QImage& page = pages.front();
        const QRect area = QRectF(margin_mm * mm, margin_mm * mm, page.width() - 2 * margin_mm * mm,
                                  page.height() - 2 * margin_mm * mm)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        for (const QImage& each : pages)
            for (int y = 0; y < each.height(); ++y)
                for (int x = 0; x < each.width(); ++x)
                    if (ink(each, x, y) && !area.contains(x, y))
                        QFAIL(qPrintable(QString("ink at %1,%2").arg(x).arg(y)));

        // The numbers are right-aligned at the margin. The long one is there
        // twice, its ink as wide as its text, or its lines together that
        // wide; it is told from the others by being wider than the widest of
        // the sample's page.
        if (length < 13) return;
        QFont type(QStringLiteral("Liberation Sans"));
        type.setPointSizeF(10);
        const QFontMetricsF metrics(type, &page);
        const auto at_the_margin = [&](const QImage& picture) {
            std::vector<qreal> widths;
            for (const Band& band : bands_of(picture, mm))
                if (band.run_right >= area.right() - mm) widths.push_back(band.run_right - band.run_left + 1);
            return widths;
        };
        bool sample_painted = false;
        const std::vector<qreal> sample =
            at_the_margin(paint_pages(statement_with("8500"), dpi, &sample_painted).front());
        const qreal widest_sample = *std::max_element(sample.begin(), sample.end());
        // Written the Italian way, the total with its "€".
        const QString written = QString::fromStdString(vultero::presentation::italian_number(number));
        const qreal wanted =
            metrics.tightBoundingRect(written).width() + metrics.tightBoundingRect(written + " €").width();
        qreal found = 0;
        int lines = 0;
        for (const qreal width : at_the_margin(page)) {
            if (width <= widest_sample + mm) continue;
            found += width;
            ++lines;
        }
        // A wrapped number's last line may be as short as the sample's.
        const qreal unseen = lines > 2 ? 2 * (widest_sample + mm) : 0;
        QVERIFY2(found <= wanted + lines * mm && found >= wanted - unseen - lines * mm,
                 qPrintable(QString("%1 dots of ink in %2 lines for %3").arg(found).arg(lines).arg(wanted)));
    }

    void sectionsRunOnUnderTheirHeading_data() {
        QTest::addColumn<int>("users");
        QTest::addColumn<bool>("usersRunOn");
        // Forty users leave too little room below for the totals, which then
        // go whole to the next page; sixty run on to it themselves.
        QTest::newRow("forty_users") << 40 << false;
        QTest::newRow("sixty_users") << 60 << true;
        QTest::newRow("two_hundred_users") << 200 << true;
    }

    // On the texts each page is given: every line once, a short section on
    // one page, and a long one's heading, marked, atop each page it runs onto.
    void sectionsRunOnUnderTheirHeading() {
        QFETCH(int, users);
        QFETCH(bool, usersRunOn);
        const auto pages = texts_drawn(summary_of(users));
        QVERIFY(pages);
        QVERIFY2(pages->size() > 1, qPrintable(QString::number(pages->size())));
        std::map<QString, int> drawn;
        for (const QStringList& page : *pages)
            for (const QString& text : page) ++drawn[text];
        for (int n = 1; n <= users; ++n) QCOMPARE(drawn[QString("Interno %1").arg(n)], 1);
        // A further page starts with the users' heading, marked, while they
        // run on, and with the totals' heading once they are done.
        for (std::size_t page = 1; page < pages->size(); ++page) {
            const QStringList& texts = (*pages)[page];
            const bool users_on_it = std::any_of(texts.begin(), texts.end(),
                                                 [](const QString& t) { return t.startsWith("Interno "); });
            QCOMPARE(texts.front(), users_on_it ? "Utenti (segue)" : "Totali");
        }
        QCOMPARE((*pages)[1].front(), usersRunOn ? "Utenti (segue)" : "Totali");
        const QStringList& last = pages->back();
        for (const char* text : {"Totali", "Totale utenti", "mc non ripartiti"})
            QVERIFY2(last.contains(text), qPrintable(last.join(" | ")));
        QCOMPARE(drawn["Totali"], 1);
    }

    // A split's pages as drawn: what the tenant pays, large; each line;
    // the summary's table to its last column; the signature line with the
    // manager's name; and the footer counting the pages.
    void aSplitsPagesDrawEveryPart() {
        using namespace vultero::presentation;
        const vultero::Quantities building = vultero::testing::sample_building();
        const std::vector<UserRow> users{{"Rossi", "2.72", "24.3", {}, "600"},
                                         {"Colombo", "1", "28.5", {}, "300"}};
        const Split split = split_costs(building, users, SharingRule::Millesimi);
        const std::vector<Statement> pages = split_statements(
            {{"Condominio Aurora", "Via Roma 1, Torino", "Stagione 2025/2026", "Mario Bianchi"},
             users,
             split,
             building,
             {2026, 12, 24, 9, 5}});
        QCOMPARE(pages.size(), 3u);
        // The page holds a unit to its number with a no-break space; here
        // it reads as a blank.
        const auto drawn = [](const Statement& statement) {
            auto pages = texts_drawn(statement);
            if (!pages) qFatal("a page was not painted");
            for (QStringList& page : *pages)
                for (QString& text : page) text.replace(QChar(0x00A0), u' ');
            return *pages;
        };
        const std::vector<QStringList> summary = drawn(pages[0]);
        QCOMPARE(summary.size(), 1u);
        // The users' totals row sums every column, the millesimi too.
        for (const char* text : {"Condominio Aurora", "Periodo: Stagione 2025/2026", "Rossi", "14.556,73 €",
                                 "Colombo", "7.367,51 €", "6.849,86 €", "dovuto", "Totale utenti", "900,000",
                                 "21.924,24 €", "Firma dell'amministratore (Mario Bianchi):", "Pagina 1 di 1",
                                 "Calcolato il 24/12/2026 alle 09:05"})
            QVERIFY2(summary[0].contains(text),
                     qPrintable(QString(text) + " not in " + summary[0].join(" | ")));
        const std::vector<QStringList> colombo = drawn(pages[2]);
        QCOMPARE(colombo.size(), 1u);
        for (const char* text :
             {"Colombo", "Totale da pagare: 7.367,51 €", "Quota fissa: 300/900 × 20.549,57 €", "6.849,86 €",
              "Pagina 1 di 1", "Firma dell'amministratore (Mario Bianchi):"})
            QVERIFY2(colombo[0].contains(text),
                     qPrintable(QString(text) + " not in " + colombo[0].join(" | ")));
        // Without a manager's name the line to sign over stands alone.
        Statement unsigned_page = pages[2];
        unsigned_page.manager.clear();
        QVERIFY(drawn(unsigned_page)[0].contains("Firma dell'amministratore:"));
    }

    // A unit never starts a line: wherever a caption wraps, "€)" or "mc"
    // stays with its number.
    void aUnitNeverStartsALine_data() {
        QTest::addColumn<QString>("tail");
        QTest::newRow("euro and bracket") << "manutenzione 2.704,00 € + consumi non misurati 0,02 €)";
        QTest::newRow("energy") << "1,60 MWh per 222,59 € e 14.560,78 litri";
        QTest::newRow("cubic metres") << "11,5 mc × 10,35 € = 119,03 €";
    }
    void aUnitNeverStartsALine() {
        QFETCH(QString, tail);
        static const QRegularExpression unit(QStringLiteral(R"(^\s*(€|MWh|mc|litri)(\)|/|\s|$))"));
        qsizetype unwrapped = -1, wrapped = 0;
        // Every length of caption up to two lines and more, so that one of
        // them would break just before each unit.
        for (int words = 0; words < 40; ++words) {
            Statement statement;
            statement.title = "Riparto delle spese di riscaldamento e acqua calda";
            auto& section = statement.sections.emplace_back();
            section.heading = "Come si arriva al totale";
            std::string caption = "Quota fissa";
            for (int w = 0; w < words; ++w) caption += std::array{" ripartita", " consumi", " e"}[w % 3];
            section.lines.push_back({caption + " " + tail.toStdString(), "6.849,86 €"});
            const auto pages = texts_drawn(statement);
            QVERIFY(pages);
            for (const QString& text : pages->front())
                QVERIFY2(!unit.match(text).hasMatch(),
                         qPrintable(QString("%1 words: «%2»").arg(words).arg(text)));
            if (unwrapped < 0) unwrapped = pages->front().size();
            else if (pages->front().size() > unwrapped) ++wrapped;
        }
        QVERIFY(wrapped > 0);  // the captions did wrap
    }

    void absurdFiguresGoOnToAFurtherPage() {
        bool painted = false;
        Statement statement = statement_with("1");
        const std::string huge(3000, '9');
        for (auto& section : statement.sections)
            for (auto& line : section.lines) line.text = huge;
        const std::deque<QImage> pages = paint_pages(statement, 100, &painted);
        QVERIFY(painted);
        QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
        // The notes close the last page.
        QVERIFY(!bands_of(pages.back(), 100 / 25.4).empty());
    }

    void cancelledSaveWritesNothing_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<int>("stopAt");  // the page whose start says stop
        QTest::newRow("before_the_first_page") << QByteArray() << 1;
        QTest::newRow("halfway") << QByteArray() << 30;
        QTest::newRow("halfway_over_a_file") << QByteArray("old") << 30;
        QTest::newRow("on_the_last_page_over_a_file") << QByteArray("old") << 60;
    }
    // A save stopped at any page leaves the folder as it was: no new file,
    // no remains, an old file whole.
    void cancelledSaveWritesNothing() {
        QFETCH(QByteArray, old);
        QFETCH(int, stopAt);
        QTemporaryDir folder;
        const QString path = folder.filePath("utenti.pdf");
        if (!old.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        int pages = 0;
        const vultero::ui::SaveOutcome outcome =
            vultero::ui::save_statements_pdf(users(60), path, [&](int done, int total) {
                [&] { QCOMPARE(total, 60); }();
                [&] { QCOMPARE(done, pages); }();  // a page each, each starting a statement
                return ++pages < stopAt;
            });
        QVERIFY(std::holds_alternative<vultero::ui::Cancelled>(outcome));
        QCOMPARE(pages, stopAt);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 old.isEmpty() ? QStringList{} : QStringList{"utenti.pdf"});
        if (!old.isEmpty()) QCOMPARE(read(path), old);
    }

    void saveFailureNamesTheFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("manca/utenti.pdf");
        const vultero::ui::SaveOutcome outcome = vultero::ui::save_statements_pdf(users(2), path);
        const auto* failure = std::get_if<vultero::presentation::SaveFailure>(&outcome);
        QVERIFY(failure);
        QCOMPARE(QString::fromStdString(failure->path), QDir::toNativeSeparators(path));
        QCOMPARE(failure->reason, vultero::presentation::SaveReason::NoFolder);
    }

    void saveFailureTellsANameTooLong_data() {
        QTest::addColumn<int>("bytes");  // of the file's name, ".pdf" with it
        QTest::addColumn<bool>("old");   // a file of that name there before
        QTest::newRow("past_what_the_system_takes") << 300 << false;
#ifdef __linux__
        // Qt writes beside the file under its name and 7 characters more,
        // which Linux's 255 bytes do not take; Windows words its own limit.
        QTest::newRow("too_long_to_replace_a_file") << 250 << true;
#endif
    }
    // A name the file system refuses, or one too long for the file to take
    // an old one's place, is told as too long, and an old file stays.
    void saveFailureTellsANameTooLong() {
        QFETCH(int, bytes);
        QFETCH(bool, old);
        QTemporaryDir folder;
        const QString path = folder.filePath(QString(bytes - 4, u'a') + ".pdf");
        if (old) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
        }
        const vultero::ui::SaveOutcome outcome = vultero::ui::save_statements_pdf(users(1), path);
        const auto* failure = std::get_if<vultero::presentation::SaveFailure>(&outcome);
        QVERIFY(failure);
        QCOMPARE(failure->reason, vultero::presentation::SaveReason::NameTooLong);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 old ? QStringList{QFileInfo(path).fileName()} : QStringList{});
        if (old) QCOMPARE(read(path), "old");
    }

    void exportAddsPdfAndAsksBeforeReplacing_data() {
        QTest::addColumn<QByteArray>("old");  // the file "… 23.55.pdf" before, if any
        QTest::addColumn<bool>("replace");    // the answer to the question
        QTest::newRow("new_file") << QByteArray() << false;
        QTest::newRow("old_file_kept") << QByteArray("old") << false;
        QTest::newRow("old_file_replaced") << QByteArray("old") << true;
    }
    // A name with a point of its own but no ".pdf" gets ".pdf"; a file of
    // that name is replaced only once the dialog's question is answered yes,
    // and "No" leaves the dialog open on it.
    void exportAddsPdfAndAsksBeforeReplacing() {
        QFETCH(QByteArray, old);
        QFETCH(bool, replace);
        QTemporaryDir folder;
        const QString typed = folder.filePath("Vultero2 2026-12-24 23.55");
        const QString saved = typed + ".pdf";
        if (!old.isEmpty()) {
            QFile file(saved);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::vector<std::function<bool(QWidget*)>> steps{save_as(typed)};
        QString asked;
        QFileDialog* still_open = nullptr;
        if (!old.isEmpty()) {
            steps.push_back([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box) return false;
                asked = box->windowTitle() + '|' + box->text();
                [&] { QCOMPARE(box->defaultButton(), box->button(QMessageBox::No)); }();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                return true;
            });
            if (!replace)
                steps.push_back([&](QWidget* modal) {
                    still_open = qobject_cast<QFileDialog*>(modal);
                    if (still_open) QMetaObject::invokeMethod(still_open, "reject", Qt::QueuedConnection);
                    return still_open != nullptr;
                });
        }
        const QStringList unexpected =
            answering(steps, [&] { vultero::ui::export_statements(&window, users(1), "Vultero2.pdf"); });
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
        if (!old.isEmpty())
            QCOMPARE(asked, "Esporta come PDF|Vultero2 2026-12-24 23.55.pdf esiste già.\nVuoi sostituirlo?");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Vultero2 2026-12-24 23.55.pdf"});
        if (!old.isEmpty() && !replace) {
            QVERIFY(still_open);
            QCOMPARE(read(saved), old);
        } else {
            QCOMPARE(read(saved).left(5), "%PDF-");
        }
    }

#ifndef Q_OS_WIN
    // Links and FIFOs as POSIX has them: on Windows these checks do not exist.
    void exportNeverWritesThroughWhatIsInTheWay_data() {
        QTest::addColumn<QString>("kind");  // what stands at the name typed
        QTest::addColumn<QString>("reason");
        const QString link = "con quel nome c'è un collegamento simbolico, che non viene seguito";
        QTest::newRow("link_to_a_file_outside") << "link" << link;
        QTest::newRow("dangling_link") << "dangling" << link;
        QTest::newRow("fifo") << "fifo"
                              << "non è un file ordinario, ma una pipe, un dispositivo o un socket";
        QTest::newRow("read_only_file") << "read_only"
                                        << "il file che c'è già è di sola lettura";
        // Through the print dialog's "Print to File (PDF)".
        if (qt_print_dialog) QTest::newRow("printed_to_a_dangling_link") << "printed_dangling" << link;
    }
    // "Esporta come PDF…", or printing to a file, onto a link, a FIFO or a
    // read-only file: no question, a warning naming the file and why, and
    // nothing written there or where a link points.
    void exportNeverWritesThroughWhatIsInTheWay() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("out") && QDir(root.path()).mkpath("victims"));
        const QString victim = root.filePath("victims/victim.txt"),
                      planted = root.filePath("victims/planted.txt");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("victim") == 6);
        file.close();
        const QString path = root.filePath("out/prova.pdf");
        const bool printed = kind.startsWith("printed_");
        if (printed) kind.remove(0, 8);
        make_in_the_way(kind, path, kind == "dangling" ? "../victims/planted.txt" : "../victims/victim.txt");
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString warned;
        const QStringList unexpected =
            answering({printed ? print_to(path) : save_as(path),
                       [&](QWidget* modal) {
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           if (!box) return false;
                           warned = box->text();
                           box->accept();
                           return true;
                       }},
                      [&] {
                          if (printed) vultero::ui::print_statements(&window, users(1), "x.pdf");
                          else vultero::ui::export_statements(&window, users(1), "x.pdf");
                      });
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
        QCOMPARE(
            warned,
            QString("Il file «%1» non è stato salvato: %2.").arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(read(victim), "victim");
        QVERIFY(!QFileInfo::exists(planted));
        if (kind == "read_only") QCOMPARE(read(path), "old");
    }

    // "Esporta un PDF per utente…" into a folder where links, a folder, a
    // FIFO and a read-only file have users' names: only the plain file is
    // offered for replacing, nothing is written through a link, every other
    // user gets a page (a name of 300 bytes shortened), and the closing
    // message names each user left out with the reason.
    void exportEachWritesAroundWhatIsInTheWay() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("out") && QDir(root.path()).mkpath("victims"));
        const QString victim = root.filePath("victims/victim.txt"),
                      planted = root.filePath("victims/planted.txt");
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("victim") == 6);
        }
        const QDir out(root.filePath("out"));
        make_in_the_way("link", out.filePath("Bianchi.pdf"), "../victims/victim.txt");
        make_in_the_way("dangling", out.filePath("Neri.pdf"), "../victims/planted.txt");
        make_in_the_way("folder", out.filePath("Verdi.pdf"), {});
        make_in_the_way("read_only", out.filePath("Rossi.pdf"), {});
        make_in_the_way("fifo", out.filePath("Viola.pdf"), {});
        make_in_the_way("plain", out.filePath("Gialli.pdf"), {});
        const std::string long_name(300, 'L');
        std::vector<vultero::ui::StatementFile> files;
        for (const std::string& name :
             {std::string("Riepilogo"), std::string("Rossi"), std::string("Bianchi"), std::string("Verdi"),
              std::string("Neri"), std::string("Gialli"), long_name, std::string("Viola"),
              std::string("Azzurri")})
            files.push_back({name, users(1)});
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString asked, warned;
        const auto box_step = [](QString* text, QMessageBox::StandardButton button) {
            return [text, button](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box) return false;
                *text = box->text();
                if (box->button(button)) box->button(button)->click();
                else box->accept();
                return true;
            };
        };
        // While the question is open a dangling link takes the first file's
        // name: it is found as that file is written, and the others still are.
        const auto plant_and_answer = [&](QWidget* modal) {
            if (!qobject_cast<QMessageBox*>(modal)) return false;
            make_in_the_way("dangling", out.filePath("Riepilogo.pdf"), "../victims/late.txt");
            return box_step(&asked, QMessageBox::Yes)(modal);
        };
        const QStringList unexpected =
            answering({save_as(out.path()), plant_and_answer, box_step(&warned, QMessageBox::Ok)},
                      [&] { vultero::ui::export_statement_files(&window, files); });
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
        QCOMPARE(asked,
                 "1 dei 9 file da scrivere esiste già nella cartella («Gialli.pdf»).\nVuoi sostituirlo?");
        const QString link = "con quel nome c'è un collegamento simbolico, che non viene seguito.";
        const QStringList said{
            "6 file su 9 non sono stati scritti:",
            "«Riepilogo» («Riepilogo.pdf»): " + link,
            "«Rossi» («Rossi.pdf»): il file che c'è già è di sola lettura.",
            "«Bianchi» («Bianchi.pdf»): " + link,
            "«Verdi» («Verdi.pdf»): con quel nome c'è una cartella.",
            "«Neri» («Neri.pdf»): " + link,
            "«Viola» («Viola.pdf»): non è un file ordinario, ma una pipe, un dispositivo o un socket.",
            "",
            "Gli altri 3 file sono stati scritti e restano nella cartella."};
        QCOMPARE(warned.split(u'\n'), said);
        QCOMPARE(read(victim), "victim");
        QVERIFY(!QFileInfo::exists(planted));
        QCOMPARE(read(out.filePath("Rossi.pdf")), "old");
        const QString shortened =
            QString(static_cast<qsizetype>(vultero::presentation::file_name_most_bytes - 4), u'L') + ".pdf";
        for (const QString& written : {QString("Gialli.pdf"), shortened, QString("Azzurri.pdf")})
            QVERIFY2(read(out.filePath(written)).startsWith("%PDF-"), qPrintable(written.left(20)));
        QCOMPARE(QDir(root.filePath("victims")).entryList(QDir::Files), QStringList{"victim.txt"});
    }
#endif

    void longWorkShowsProgressAndCanBeCancelled_data() {
        QTest::addColumn<int>("count");   // of statements a page long
        QTest::addColumn<int>("summed");  // users on a summary before them, 48 a page
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("bar");       // the progress bar's end, 0 for a bar that only moves
        QTest::addColumn<bool>("printed");  // to a file through the print dialog, else exported
        QTest::newRow("short_without_progress") << 200 << 0 << QByteArray() << false << -1 << false;
        QTest::newRow("long_to_the_end") << 201 << 0 << QByteArray() << false << 201 << false;
        QTest::newRow("long_cancelled") << 1000 << 0 << QByteArray() << true << 1000 << false;
        QTest::newRow("long_cancelled_over_a_file")
            << 1000 << 0 << QByteArray("old") << true << 1000 << false;
        QTest::newRow("one_long_summary_cancelled") << 0 << 40000 << QByteArray() << true << 0 << false;
        QTest::newRow("printed_to_the_end") << 201 << 0 << QByteArray() << false << 201 << true;
        QTest::newRow("printing_cancelled") << 1000 << 0 << QByteArray() << true << 1000 << true;
    }
    // Through the save or print dialog: more than 200 pages show a
    // window-modal progress while the window goes on repainting; its
    // "Annulla" stops the work with no file written, the old one whole and
    // no warning.
    void longWorkShowsProgressAndCanBeCancelled() {
        QFETCH(int, count);
        QFETCH(int, summed);
        QFETCH(QByteArray, old);
        QFETCH(bool, cancel);
        QFETCH(int, bar);
        QFETCH(bool, printed);
        if (printed && !qt_print_dialog) QSKIP("no Qt print dialog here");
        std::vector<Statement> statements = users(count);
        if (summed > 0) statements.insert(statements.begin(), summary_of(summed));
        QTemporaryDir folder;
        const QString path = folder.filePath("utenti.pdf");
        if (!old.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        Counted window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool shown = bar >= 0;
        std::vector<std::function<bool(QWidget*)>> steps{printed ? print_to(path) : save_as(path)};
        if (!old.isEmpty())
            steps.push_back([](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box) box->button(QMessageBox::Yes)->click();
                return box != nullptr;
            });
        QString progress;
        int paints = -1;
        if (shown)
            steps.push_back([&](QWidget* modal) {
                auto* dialog = qobject_cast<QProgressDialog*>(modal);
                if (!dialog || dialog->objectName() != "StatementProgress") return false;
                if (paints < 0) {
                    progress = QString("%1|%2|%3|%4|%5")
                                   .arg(dialog->windowModality() == Qt::WindowModal)
                                   .arg(dialog->parentWidget() == &window)
                                   .arg(dialog->findChild<QLabel*>()->text(),
                                        dialog->findChild<QPushButton*>()->text())
                                   .arg(dialog->maximum());
                    paints = window.paints;
                    window.update();
                    return !cancel;
                }
                // Cancelled once the window has been painted again, and the
                // bar, if it counts, has moved.
                if (window.paints == paints || (dialog->maximum() > 0 && dialog->value() < 1)) return false;
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                return true;
            });
        const QStringList unexpected = answering(steps, [&] {
            if (printed) vultero::ui::print_statements(&window, statements, "utenti.pdf");
            else vultero::ui::export_statements(&window, statements, "utenti.pdf");
        });
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
        const QString label = printed ? "Stampa delle pagine…" : "Esportazione delle pagine…";
        if (shown) QCOMPARE(progress, QString("1|1|%1|Annulla|%2").arg(label).arg(bar));
        if (cancel) {
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                     old.isEmpty() ? QStringList{} : QStringList{"utenti.pdf"});
            if (!old.isEmpty()) QCOMPARE(read(path), old);
        } else {
            QCOMPARE(read(path).count("/Type /Page\n"), count);
        }
    }

    void pageFontsAreFound_data() {
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QStringList>("found");
        const QString refused =
            QString::fromUtf8(vultero::presentation::no_page_font.data(),
                              static_cast<qsizetype>(vultero::presentation::no_page_font.size()));
        QStringList opened{"usable", "QFileDialog"};
        if (qt_print_dialog) opened << "QPrintDialog";
        QTest::newRow("the_machines_fonts") << false << opened;
        QTest::newRow("no_font_at_all") << true << QStringList{"missing", refused, refused};
    }
    // In a process of its own (see main), whose font configuration,
    // fontconfig's or the folder of Qt's own font database, may have no
    // font: then saving and printing refuse before their dialogs.
    void pageFontsAreFound() {
        QFETCH(bool, emptied);
        QFETCH(QStringList, found);
        QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (emptied) {
            QFile config(folder.filePath("fonts.conf"));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write(
                "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig/>\n");
            config.close();
            QVERIFY(QDir(folder.path()).mkdir("fonts"));
            environment.insert("FONTCONFIG_FILE", config.fileName());
            environment.insert("QT_QPA_FONTDIR", folder.filePath("fonts"));
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--page-fonts"});
        QVERIFY(child.waitForFinished());
        QCOMPARE(
            QString::fromUtf8(child.readAllStandardOutput()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts),
            found);
    }
};

// Prints, a line each, whether the page's fonts are usable, then what
// "Esporta come PDF…" and "Stampa…" open first: a message's text, or the
// dialog's class.
int report_page_fonts(int argc, char** argv) {
    QApplication app(argc, argv);
    std::puts(vultero::ui::page_fonts_usable() ? "usable" : "missing");
    QWidget window;
    window.show();
    const std::vector<Statement> statements = users(1);
    std::vector<std::function<void()>> actions{
        [&] { vultero::ui::export_statements(&window, statements, "utenti.pdf"); }};
    if (qt_print_dialog || !vultero::ui::page_fonts_usable())
        actions.push_back([&] { vultero::ui::print_statements(&window, statements, "utenti.pdf"); });
    for (const auto& action : actions) {
        QString first;
        answering({[&](QWidget* modal) {
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      first = box ? box->text() : modal->metaObject()->className();
                      QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                      return true;
                  }},
                  action);
        std::puts(first.toUtf8().constData());  // the parent reads UTF-8 on every system
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--page-fonts") return report_page_fonts(argc, argv);
    QApplication app(argc, argv);
    StatementPageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "statement_page_test.moc"
