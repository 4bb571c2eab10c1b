// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/RecentDecks.h"
#include "support/TestSettings.h"

#include <QTest>

using namespace cardeon;
using deck::RecentDeck;
using deck::RecentDecks;

namespace {

// "a" is /d/a.csv, read with commas; a name in capitals ("T") is a .txt deck read with tabs.
RecentDeck deckNamed(QChar name, int page = 0)
{
    // The case of the name picks extension and delimiter together: 'T' gives /d/T.txt with a tab,
    // 'a' gives /d/a.csv with a comma.
    const bool tab = name.isUpper();
    return { QStringLiteral("/d/%1.%2").arg(name).arg(tab ? QStringLiteral("txt") : QStringLiteral("csv")),
        tab ? '\t' : ',', page };
}

// The list's decks as their one-letter names, newest first.
QString namesOf(const RecentDecks &decks)
{
    QString names;
    // Index 3 is the letter after "/d/", so this works for paths built by deckNamed and would
    // misread a longer folder.
    for (const RecentDeck &entry : decks.entries())
        names += entry.path.at(3);
    return names;
}

} // namespace

// The recent decks as a list and as stored values.
class TestRecentDecks : public QObject
{
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void pagesStayWithTheirDecks();
    void storedListSurvivesARestart();
    void unusableSlotsAreSkipped();
    void resetEmptiesTheList();
};

void TestRecentDecks::opening_data()
{
    QTest::addColumn<QString>("opened"); // decks in the order they are opened; "-x" removes x
    QTest::addColumn<QString>("listed"); // newest first

    QTest::newRow("newest first") << "abc"
                                  << "cba";
    QTest::newRow("opening a listed deck again moves it to the front") << "abca"
                                                                       << "acb";
    QTest::newRow("the oldest of eight gives way to a ninth") << "abcdefghi"
                                                              << "ihgfedcb";
    // The repeated c leaves its old place before it goes to the front, so the count stays at eight
    // and a, the oldest, survives.
    QTest::newRow("a listed deck opened when full pushes nothing out") << "abcdefghc"
                                                                       << "chgfedba";
    QTest::newRow("a deck that no longer loads leaves the list") << "abc-b"
                                                                 << "ca";
    QTest::newRow("removing an unlisted deck changes nothing") << "ab-z"
                                                               << "ba";
}

void TestRecentDecks::opening()
{
    QFETCH(QString, opened);
    QFETCH(QString, listed);

    RecentDecks decks;
    for (qsizetype i = 0; i < opened.size(); ++i) {
        if (opened.at(i) == QLatin1Char('-')) {
            // The inner increment consumes the letter after the dash: "abc-b" adds a, b and c,
            // then removes b. A dash therefore needs a letter behind it, or at() would run past
            // the end.
            decks.remove(deckNamed(opened.at(++i)).path);
        } else {
            const RecentDeck entry = deckNamed(opened.at(i));
            decks.add(entry.path, entry.delimiter);
        }
    }
    QCOMPARE(namesOf(decks), listed);
}

void TestRecentDecks::pagesStayWithTheirDecks()
{
    RecentDecks decks;
    decks.add(deckNamed('a').path, ',');
    QVERIFY(decks.setPage(deckNamed('a').path, 7));
    // The result tells whether the list changed, so a caller can skip a needless write.
    QVERIFY(!decks.setPage(deckNamed('a').path, 7)); // nothing new to store
    QVERIFY(!decks.setPage(deckNamed('z').path, 3)); // not listed
    decks.add(deckNamed('b').path, ',');
    // Opened again, with the other delimiter: the page stays, the delimiter is the new one.
    decks.add(deckNamed('a').path, '\t');
    QCOMPARE(decks.entries().front(), (RecentDeck { deckNamed('a').path, '\t', 7 }));
    QCOMPARE(decks.pageOf(deckNamed('b').path), std::optional<int>(0));
    // An unlisted deck gives no value at all, which differs from a listed deck that stands on page
    // 0.
    QCOMPARE(decks.pageOf(deckNamed('z').path), std::nullopt);
}

void TestRecentDecks::storedListSurvivesARestart()
{
    test::TestSettings settings;
    RecentDecks before;
    for (const QChar name : { QChar('a'), QChar('T'), QChar('c') })
        before.add(deckNamed(name).path, deckNamed(name).delimiter);
    before.setPage(deckNamed('T').path, 12);
    before.write(settings.store());
    // This page is set after the full write, so the 4 can reach the store through writePage alone.
    // The list has not been reordered in between, so the deck's index still matches the slot
    // written for it.
    before.setPage(deckNamed('a').path, 4);
    before.writePage(settings.store(), before.indexOf(deckNamed('a').path));

    RecentDecks after;
    after.read(settings.store());
    // T's page 12 comes from the full write and a's page 4 from the single one. The order is
    // newest first, the reverse of the order of opening.
    QCOMPARE(after.entries(), (std::vector<RecentDeck> { deckNamed('c'), deckNamed('T', 12), deckNamed('a', 4) }));

    // A shorter list written over a longer one leaves no stale slot behind.
    after.remove(deckNamed('T').path);
    after.remove(deckNamed('a').path);
    // The store still holds three decks here while the list has one, so write must also clear the
    // slots behind its last entry.
    after.write(settings.store());
    RecentDecks again;
    again.read(settings.store());
    QCOMPARE(namesOf(again), QStringLiteral("c"));
}

void TestRecentDecks::unusableSlotsAreSkipped()
{
    test::TestSettings settings;
    shell::SettingsStore &store = settings.store();
    // Slot 1 has neither a delimiter nor a page stored, and the expected entry shows what is
    // assumed then: a comma and page 0.
    store.writeString(QStringLiteral("RecentFile1"), QStringLiteral("/d/a.csv"));
    // An empty slot is a gap and not the end of the list, since slot 5 must still be read.
    store.writeString(QStringLiteral("RecentFile2"), QString());
    store.writeString(QStringLiteral("RecentFile3"), QStringLiteral("/d/a.csv"));
    store.writeDword(QStringLiteral("RecentFile4"), 5); // not a text
    store.writeString(QStringLiteral("RecentFile5"), QStringLiteral("/d/b.txt"));
    store.writeDword(QStringLiteral("RecentKugiri5"), 59); // anything but 44 is the tab
    // A negative page is read as page 0, while the deck itself is kept.
    store.writeDword(QStringLiteral("RecentPage5"), -3);
    store.writeString(QStringLiteral("RecentFile9"), QStringLiteral("/d/c.csv")); // past the eighth

    RecentDecks decks;
    decks.read(store);
    QCOMPARE(decks.entries(),
        (std::vector<RecentDeck> { { QStringLiteral("/d/a.csv"), ',', 0 }, { QStringLiteral("/d/b.txt"), '\t', 0 } }));
}

void TestRecentDecks::resetEmptiesTheList()
{
    test::TestSettings settings;
    RecentDecks decks;
    decks.add(deckNamed('a').path, ',');
    decks.write(settings.store());
    settings.store().removeAll();
    // The list still holds the deck in memory at this point, so read has to replace the old
    // entries and not add to them.
    decks.read(settings.store());
    QVERIFY(decks.entries().empty());
}

QTEST_GUILESS_MAIN(TestRecentDecks)
#include "test_recent_decks.moc"
