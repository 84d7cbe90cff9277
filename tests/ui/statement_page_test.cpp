#include "statement_page.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <string>

#include "sample.hpp"
#include "statement.hpp"

namespace {

using vultero::layout::Statement;

constexpr qreal margin_mm = 20;

// The statement with `number` typed as the heating value of the oil and
// shown as the user's total.
Statement statement_with(const std::string& number) {
    vultero::layout::ShownTexts shown = vultero::sample::shown();
    shown.fields[static_cast<std::size_t>(vultero::InputField::OilHeatingValue)] = number;
    shown.boxes[static_cast<std::size_t>(vultero::ResultBox::UserTotalCost)] = number;
    return vultero::layout::compose_statement(vultero::layout::controls(), shown, {2026, 12, 23, 15, 20});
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

// A summary as the split prints it: `users` lines, then five of totals.
Statement summary_of(int users) {
    Statement statement;
    statement.title = "Vultero2 - Ripartizione tra gli utenti";
    statement.when = "Calcolo del 23/12/2026 alle 15:20";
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
        const QString written = QString::fromStdString(vultero::layout::italian_number(number));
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
        TextPages device;
        QPainter painter(&device);
        const bool painted = vultero::ui::paint_statement(summary_of(users), painter, [&] {
            device.pages.emplace_back();
            return true;
        });
        painter.end();
        QVERIFY(painted);
        QVERIFY2(device.pages.size() > 1, qPrintable(QString::number(device.pages.size())));
        std::map<QString, int> drawn;
        for (const QStringList& page : device.pages)
            for (const QString& text : page) ++drawn[text];
        for (int n = 1; n <= users; ++n) QCOMPARE(drawn[QString("Interno %1").arg(n)], 1);
        // A further page starts with the users' heading, marked, while they
        // run on, and with the totals' heading once they are done.
        for (std::size_t page = 1; page < device.pages.size(); ++page) {
            const QStringList& texts = device.pages[page];
            const bool users_on_it = std::any_of(texts.begin(), texts.end(),
                                                 [](const QString& t) { return t.startsWith("Interno "); });
            QCOMPARE(texts.front(), users_on_it ? "Utenti (segue)" : "Totali");
        }
        QCOMPARE(device.pages[1].front(), usersRunOn ? "Utenti (segue)" : "Totali");
        const QStringList& last = device.pages.back();
        for (const char* text : {"Totali", "Totale utenti", "mc non ripartiti"})
            QVERIFY2(last.contains(text), qPrintable(last.join(" | ")));
        QCOMPARE(drawn["Totali"], 1);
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
};

QTEST_MAIN(StatementPageTest)
#include "statement_page_test.moc"
