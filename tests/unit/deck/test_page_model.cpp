// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckReader.h"
#include "deck/PageModel.h"

#include <QTest>

using namespace cardeon::deck;

namespace {

// Builds small decks from raw bytes, drives a PageModel through them and checks both the state it
// ends in and the PageUpdate it hands back. The table-driven tests take their rows from the
// matching _data slot, where column names and types must agree with the QFETCH calls. Each test
// makes its own model through modelOf, so no page position, reveal state or random seed carries
// over. An empty optional from the model means that the request was refused, and several rows
// depend on that.
PageModel modelOf(const QByteArray &bytes, std::array<std::int32_t, 4> shown = { 1, 1, 1, 1 })
{
    PageModel model;
    model.settings().shown = shown;
    DeckReader::Result result = DeckReader::readBytes(bytes, DeckReader::Options {});
    model.replaceDeck(std::move(result.pages), TextDecoder());
    return model;
}

enum class Step
{
    Next,
    Previous,
    First,
    Last,
    Random,
};

// Lets a table row name a move as a value. The model's result is passed on unchanged, so a refused
// move stays an empty optional.
std::optional<PageUpdate> run(PageModel &model, Step step)
{
    switch (step) {
    case Step::Next:
        return model.next();
    case Step::Previous:
        return model.previous();
    case Step::First:
        return model.first();
    case Step::Last:
        return model.last();
    case Step::Random:
        return model.random();
    }
    return std::nullopt;
}

using Changes = std::array<FieldChange, 4>;
using Shown = std::array<std::int32_t, 4>;

constexpr auto Show = FieldChange::Show;
constexpr auto Clear = FieldChange::Clear;
constexpr auto Keep = FieldChange::Keep;

} // namespace

// Makes Step known to Qt's meta-type system, through which QTest stores table cells. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Step)

// Navigation, the Title runs and the reveal toggle, without a window.
class TestPageModel : public QObject
{
    Q_OBJECT
private slots:
    void navigation_data();
    void navigation();
    void titleRuns_data();
    void titleRuns();
    void revealToggle_data();
    void revealToggle();
    void randomPageReachesEveryPage();
    void displayClearsTheReveal();
    void swapShowsTheNewTextsOnly();
};

void TestPageModel::navigation_data()
{
    QTest::addColumn<QByteArray>("deck");
    QTest::addColumn<int>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("counter");

    // Three pages with one field each. Pages count from 0 and the counter from 1, so page 1 reads
    // "2/3".
    const QByteArray three = "a\nb\nc\n";
    QTest::newRow("next from the first") << three << 0 << Step::Next << true << 1 << "2/3";
    QTest::newRow("next on the last does nothing") << three << 2 << Step::Next << false << 2 << "3/3";
    QTest::newRow("previous on the first does nothing") << three << 0 << Step::Previous << false << 0 << "1/3";
    QTest::newRow("previous from the last") << three << 2 << Step::Previous << true << 1 << "2/3";
    QTest::newRow("first") << three << 2 << Step::First << true << 0 << "1/3";
    QTest::newRow("last") << three << 0 << Step::Last << true << 2 << "3/3";
    // With no pages, First is the one step that still yields an update. The page stays 0, which
    // gives the counter "1/0".
    QTest::newRow("first with no pages") << QByteArray() << 0 << Step::First << true << 0 << "1/0";
    QTest::newRow("next with no pages") << QByteArray() << 0 << Step::Next << false << 0 << "1/0";
    QTest::newRow("previous with no pages") << QByteArray() << 0 << Step::Previous << false << 0 << "1/0";
    QTest::newRow("last with no pages") << QByteArray() << 0 << Step::Last << false << 0 << "1/0";
    QTest::newRow("random with no pages") << QByteArray() << 0 << Step::Random << false << 0 << "1/0";
    // The draw can only land on page 0 again, yet an update is expected: done means that an update
    // came back, not that the page changed.
    QTest::newRow("random with one page") << QByteArray("a\n") << 0 << Step::Random << true << 0 << "1/1";
}

void TestPageModel::navigation()
{
    QFETCH(QByteArray, deck);
    QFETCH(int, start);
    QFETCH(Step, step);
    QFETCH(bool, done);
    QFETCH(int, page);
    QFETCH(QString, counter);

    PageModel model = modelOf(deck);
    // Walks to the start page with next(), so start must be below the number of pages or the row
    // fails here.
    for (int i = 0; i < start; ++i)
        QVERIFY(model.next());
    const std::optional<PageUpdate> update = run(model, step);
    QCOMPARE(update.has_value(), done);
    QCOMPARE(model.currentPage(), page);
    QCOMPARE(model.counterText(), counter);
    if (update) {
        QVERIFY(update->selectTitle);
        QVERIFY(update->writeCounter);
    }
}

void TestPageModel::titleRuns_data()
{
    QTest::addColumn<QByteArray>("deck");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("entry");

    // The entry is an index into the runs, not a page. Here the runs begin at pages 0 and 2, so
    // page 1 still belongs to entry 0.
    QTest::newRow("equal neighbours share an entry") << QByteArray("A\nA\nB\n") << QStringList { "A", "B" } << 1 << 0;
    QTest::newRow("a title again after another") << QByteArray("A\nB\nA\n") << QStringList { "A", "B", "A" } << 2 << 2;
    QTest::newRow("prefix titles keep their own entry") << QByteArray("A\nAB\n") << QStringList { "A", "AB" } << 0 << 0;
    QTest::newRow("case counts") << QByteArray("a\nA\n") << QStringList { "a", "A" } << 1 << 1;
    // An empty deck still has one run, and reading its title gives an empty string.
    QTest::newRow("no pages, one empty entry") << QByteArray() << QStringList { "" } << 0 << 0;
}

void TestPageModel::titleRuns()
{
    QFETCH(QByteArray, deck);
    QFETCH(QStringList, entries);
    QFETCH(int, page);
    QFETCH(int, entry);

    PageModel model = modelOf(deck);
    QStringList titles;
    // Each run is stored as the number of its first page, and field 0 of that page is the title.
    for (std::int32_t first : model.titleRuns())
        titles.append(model.text(first, 0));
    QCOMPARE(titles, entries);
    while (model.currentPage() < page)
        QVERIFY(model.next());
    QCOMPARE(model.currentTitleEntry(), entry);

    // Jumping to an entry lands on the first page of its run: for A, A, B, entry 1 leads to page
    // 2. An index one past the end is refused.
    QVERIFY(model.jumpToTitle(int(entries.size()) - 1));
    QCOMPARE(model.currentPage(), int(model.titleRuns().back()));
    QVERIFY(!model.jumpToTitle(int(entries.size())));
}

void TestPageModel::revealToggle_data()
{
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<Changes>("display");
    QTest::addColumn<Changes>("hide");

    // Position i in these arrays stands for text field i + 1, as field 0 is the title. Hiding
    // again clears only position 1; the others are already on display and are kept.
    QTest::newRow("1st Language hidden") << Shown { 1, 0, 1, 1 } << Changes { Show, Clear, Show, Show }
                                         << Changes { Keep, Clear, Keep, Keep };
    QTest::newRow("all shown") << Shown { 1, 1, 1, 1 } << Changes { Show, Show, Show, Show }
                               << Changes { Keep, Keep, Keep, Keep };
    QTest::newRow("all hidden") << Shown { 0, 0, 0, 0 } << Changes { Clear, Clear, Clear, Clear }
                                << Changes { Clear, Clear, Clear, Clear };
}

void TestPageModel::revealToggle()
{
    QFETCH(Shown, shown);
    QFETCH(Changes, display);
    QFETCH(Changes, hide);

    // The second page has only a title, so the expected changes follow the shown settings and not
    // whether a field has text.
    PageModel model = modelOf("t,s,one,two,m\nu\n", shown);
    const std::optional<PageUpdate> moved = model.next();
    QVERIFY(moved);
    QCOMPARE(moved->fields, display);

    const std::optional<PageUpdate> reveal = model.toggleHidden();
    QVERIFY(reveal);
    // Revealing shows all four fields, including those already visible. The page stays the same,
    // so title selection and counter are left alone.
    QCOMPARE(reveal->fields, (Changes { Show, Show, Show, Show }));
    QVERIFY(!reveal->selectTitle);
    QVERIFY(!reveal->writeCounter);
    QVERIFY(model.hiddenShown());

    const std::optional<PageUpdate> again = model.toggleHidden();
    QVERIFY(again);
    QCOMPARE(again->fields, hide);
    QVERIFY(!model.hiddenShown());
}

// Uniform over all pages, also beyond the 32,768 a small generator would reach.
void TestPageModel::randomPageReachesEveryPage()
{
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes += "x\n";
    PageModel model = modelOf(bytes);
    // A fixed seed makes the draws repeatable.
    model.seedRandom(7);
    int highest = 0;
    // About 18% of the pages lie above 32,768, so 2000 uniform draws practically cannot miss them
    // all.
    for (int i = 0; i < 2000; ++i) {
        QVERIFY(model.random());
        QVERIFY(model.currentPage() >= 0 && model.currentPage() < 40000);
        highest = std::max(highest, model.currentPage());
    }
    QVERIFY2(highest > 32768, qPrintable(QString::number(highest)));
}

void TestPageModel::displayClearsTheReveal()
{
    PageModel model = modelOf("a\nb\n");
    QVERIFY(model.toggleHidden());
    QVERIFY(model.hiddenShown());
    // Displaying the current page again is enough to end the reveal; no move is needed.
    QVERIFY(model.show());
    QVERIFY(!model.hiddenShown());
}

void TestPageModel::swapShowsTheNewTextsOnly()
{
    PageModel model = modelOf("t,s,one,two,m\n", { 1, 1, 0, 1 });
    QVERIFY(model.toggleHidden());
    const std::optional<PageUpdate> update = model.swapLanguages();
    QVERIFY(update);
    // Position 2 is hidden by the settings but gets Show because the reveal is on, and the swap
    // leaves it on. Only the two swapped fields are rewritten.
    QCOMPARE(update->fields, (Changes { Keep, Show, Show, Keep }));
    QVERIFY(model.hiddenShown());
    QCOMPARE(model.currentText(2), QStringLiteral("two"));
    QCOMPARE(model.currentText(3), QStringLiteral("one"));
    QVERIFY(!modelOf(QByteArray()).swapLanguages());
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestPageModel)
#include "test_page_model.moc"
