// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckReader.h"
#include "import/ImportProgress.h"
#include "import/ImportReader.h"
#include "import/ImportRun.h"
#include "import/MappingMemory.h"
#include "shell/SettingsStore.h"
#include "study/StudyService.h"
#include "support/PackageMaker.h"
#include "support/TestSettings.h"
#include "unit/study/StudyFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace cardeon;
using namespace cardeon::import;
using namespace std::chrono_literals;

namespace {

// Exercises the import from end to end: PackageMaker writes a package into a temporary folder,
// ImportReader turns it into a Collection, and ImportRun makes the deck file and the study history
// from that. Several tests start from wordPackage(), and gradedInCardeon() supplies the state that
// an imported history has to match. The tests share one folder, so a file name used twice meets
// the earlier file. initTestCase() must come first, since it redirects the temporary files that
// later tests look for as leftovers.
constexpr qint64 day = 86'400'000;
// Both constants are milliseconds, the unit in which review times are written and clocks are set;
// a day is 24 · 60 · 60 · 1000.
constexpr qint64 start = 1'700'000'000'000;

// A review row gives the time, the note's index, the button, the kind and, in the last row, the
// card. Seven of the nine rows count: five for note 0 and two for note 1. The manual reschedule
// and the cram row are to be skipped. packageVersions() and deckAndHistory() check these numbers,
// so a row added here changes them. The 7 that ends each note picks its deck, German::Animals.
PackageMaker::Package wordPackage(int version)
{
    PackageMaker::Package package;
    package.version = version;
    package.decks = { { 1, QStringLiteral("Default") }, { 7, QStringLiteral("German::Animals") } };
    package.notes = {
        { { QStringLiteral("Hund"), QStringLiteral("<b>dog</b>[sound:dog.mp3]") }, 1, 7 },
        { { QStringLiteral("Katze"), QStringLiteral("cat&nbsp;&amp; kitten") }, 1, 7 },
        { { QStringLiteral("漢字[かんじ]"), QStringLiteral("kanji<br>characters") }, 1, 7 },
    };
    package.reviews = {
        { start, 0, 3, 0 }, { start + day, 0, 3, 1 }, { start + 3 * day, 0, 1, 1 },
        { start + 3 * day + 600'000, 0, 3, 2 }, { start + 4 * day, 0, 0, 4 }, // manual reschedule
        { start + 5 * day, 0, 4, 3 }, // cram
        { start + 10 * day, 0, 4, 1 }, { start + 2 * day, 1, 2, 0 },
        { start + 2 * day + 60'000, 1, 3, 0, 1 }, // the note's second card
    };
    return package;
}

// Gives the state of the Hund page after grading it directly, with no import involved, as the
// yardstick for an imported history. The database should be a fresh one, as grades already in it
// would count too. The state is read with the clock still at the last grade.
study::CardState gradedInCardeon(const QString &database, const std::vector<std::pair<qint64, study::Grade>> &grades)
{
    study::FixedStudyClock clock { study::Instant(std::chrono::milliseconds(start)) };
    study::StudyService service(database, clock);
    for (const auto &[time, grade] : grades) {
        // The grade call carries no time, so the clock has to be moved to the moment of the answer
        // beforehand.
        clock.set(study::Instant(std::chrono::milliseconds(time)));
        service.grade({ QStringLiteral("German::Animals"), QStringLiteral("Hund"), QStringLiteral("dog") }, grade);
    }
    return service.state(study::PageKey::of(QStringLiteral("Hund"), QStringLiteral("dog")));
}

// Hidden and system entries are listed too, so that a leftover of such a kind is noticed, and the
// dot entries are left out so that an empty folder gives an empty list. QDir sorts by name by
// default, which lets two listings be compared directly.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private:
    // Made with the test object and removed with its contents when that is destroyed. The tests
    // keep packages, decks and databases in it side by side.
    QTemporaryDir m_folder;
    QString m_temporary; // the temporary folder the import inflates into

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // The progress is new for each call, so a cancel in one test cannot reach another. Default
    // limits apply unless a test passes its own.
    ImportReading read(const QString &file, PackageLimits limits = {})
    {
        ImportProgress progress;
        return ImportReader::read(file, progress, limits);
    }

    // Takes the two steps of an import in order with one progress object for both. The mappings
    // are left empty, so the columns that deckAndHistory() finds filled come from the defaults.
    ImportResult importInto(const QString &file, const QString &deck, const QString &database)
    {
        ImportProgress progress;
        const ImportReading reading = ImportReader::read(file, progress);
        // A failed reading ends here, before the deck or the database is touched, and its error
        // and detail are handed on in the result.
        if (reading.error != ImportError::None)
            return ImportResult { reading.error, reading.detail, {}, 0, 0, 0, {}, {} };
        // The import happens on day 20, after the last review on day 10, so no review lies in the
        // future.
        const study::FixedStudyClock clock(study::Instant(std::chrono::milliseconds(start + 20 * day)));
        return ImportRun::finish(reading.collection, {}, deck, database, clock, progress);
    }

private slots:
    // Qt Test calls this once before the first test. By then m_folder exists in the system's own
    // temporary place, so the redirection below does not affect it.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_temporary = path(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_temporary));
        // On Unix, Qt takes the temporary folder from TMPDIR. Pointing it at an empty folder of
        // the test's own makes anything the import leaves behind visible to filesIn(). The setting
        // holds for the whole process, so it also catches temporary folders made by the tests.
        qputenv("TMPDIR", QFile::encodeName(m_temporary));
    }

    // Every version's package gives the real notes, never the placeholder beside them.
    void packageVersions_data()
    {
        // The version picks the collection's file name in the package: 1 is collection.anki2, 2 is
        // collection.anki21 and 3 is collection.anki21b. The placeholder is a second collection
        // beside the real one.
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<QString>("name");
        QTest::newRow("collection.anki2") << 1 << false << "old.apkg";
        QTest::newRow("collection.anki21 beside a placeholder") << 2 << true << "legacy.apkg";
        QTest::newRow("collection.anki21b beside a placeholder") << 3 << true << "latest.apkg";
        QTest::newRow("collection.anki21b in a collection package") << 3 << true << "latest.colpkg";
        QTest::newRow("collection.anki21b alone") << 3 << false << "alone.apkg";
    }
    void packageVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, placeholder);
        QFETCH(QString, name);
        PackageMaker::Package package = wordPackage(version);
        package.placeholder = placeholder;
        QVERIFY(PackageMaker::writePackage(package, path(name)));
        const ImportReading reading = read(path(name));
        QCOMPARE(reading.error, ImportError::None);
        const Collection &collection = reading.collection;
        QCOMPARE(collection.notes.size(), std::size_t { 3 });
        QCOMPARE(collection.notes[0].fields, (QStringList { "Hund", "<b>dog</b>[sound:dog.mp3]" }));
        QCOMPARE(collection.notes[0].deck, QStringLiteral("German::Animals"));
        QCOMPARE(collection.types.size(), 1);
        QCOMPARE(collection.types[0].fields, (QStringList { "Front", "Back" }));
        for (const Note &note : collection.notes)
            QVERIFY(!note.fields.contains(PackageMaker::placeholderText));
        // Note 0 has seven rows in the package and loses the manual reschedule and the cram row,
        // which are the two counted as skipped below. Note 1 keeps both of its rows although they
        // belong to different cards.
        QCOMPARE(collection.notes[0].reviews.size(), std::size_t { 5 });
        QCOMPARE(collection.notes[1].reviews.size(), std::size_t { 2 });
        QCOMPARE(collection.reviewsSkipped, 2);
        QVERIFY(filesIn(m_temporary).isEmpty());
    }

    // The deck holds the notes' plain texts; the history gives each page the state grading the
    // same answers at the same moments in cardeon gives it, and a second import adds nothing.
    void deckAndHistory()
    {
        QVERIFY(PackageMaker::writePackage(wordPackage(3), path(QStringLiteral("words.apkg"))));
        const QString database = path(QStringLiteral("study.sqlite3"));
        const ImportResult result
            = importInto(path(QStringLiteral("words.apkg")), path(QStringLiteral("words.csv")), database);
        QCOMPARE(result.error, ImportError::None);
        QCOMPARE(result.pages, 3);
        // Five answers for Hund and two for Katze; the third note has no reviews but still becomes
        // a page.
        QCOMPARE(result.history.reviews, 7);
        QVERIFY(result.history.written);

        const deck::DeckReader::Result deck = deck::DeckReader::readFile(path(QStringLiteral("words.csv")), {});
        QCOMPARE(deck.status, deck::DeckReader::Status::Loaded);
        QCOMPARE(deck.pages.pageCount(), 3);
        // Column 0 holds the deck's name and columns 2 and 3 the two fields, as the default
        // mapping lays them out. Markup and sound are gone by now, while the Collection checked in
        // packageVersions() still has them.
        QCOMPARE(deck.pages.field(0, 0), QByteArrayView("German::Animals"));
        QCOMPARE(deck.pages.field(0, 2), QByteArrayView("Hund"));
        QCOMPARE(deck.pages.field(0, 3), QByteArrayView("dog"));
        QCOMPARE(deck.pages.field(1, 3), QByteArrayView("cat & kitten"));
        QCOMPARE(QString::fromUtf8(deck.pages.field(2, 2)), QStringLiteral("漢字[かんじ]"));
        QCOMPARE(deck.pages.field(2, 3), QByteArrayView("kanji\ncharacters"));

        // These are the five rows of note 0 that count, with button 3 as Good, 1 as Again and 4 as
        // Easy. The times must equal those in wordPackage(), as the state depends on the gaps
        // between answers.
        const study::CardState expected = gradedInCardeon(path(QStringLiteral("graded.sqlite3")),
            { { start, study::Grade::Good }, { start + day, study::Grade::Good },
                { start + 3 * day, study::Grade::Again }, { start + 3 * day + 600'000, study::Grade::Good },
                { start + 10 * day, study::Grade::Easy } });
        const study::FixedStudyClock clock(study::Instant(std::chrono::milliseconds(start + 20 * day)));
        {
            // The block ends this service before the second import works on the same database.
            study::StudyService service(database, clock);
            const study::CardState imported
                = service.state(study::PageKey::of(QStringLiteral("Hund"), QStringLiteral("dog")));
            QCOMPARE(imported, expected);
            QCOMPARE(service.history(study::PageKey::of(QStringLiteral("Hund"), QStringLiteral("dog"))).size(), 5);
        }

        // The deck needs a new name because an existing file is refused, but the database is the
        // same one: its seven reviews are recognised and none is added.
        const ImportResult again
            = importInto(path(QStringLiteral("words.apkg")), path(QStringLiteral("again.csv")), database);
        QCOMPARE(again.error, ImportError::None);
        QCOMPARE(again.history.reviews, 0);
        QCOMPARE(again.history.alreadyThere, 7);
        study::StudyService service(database, clock);
        QCOMPARE(service.state(study::PageKey::of(QStringLiteral("Hund"), QStringLiteral("dog"))), expected);
    }

    // A field longer than a deck's field holds is cut between characters, and counted.
    void longFieldsAreCut()
    {
        // The limit counts UTF-8 bytes. 犬 takes 3, so 333 of them make 999 bytes and one more
        // would make 1002, which no longer fits. The 999 letters and the 4-byte emoji make 1003,
        // so the emoji goes as a whole and no half of it stays.
        PackageMaker::Package package = wordPackage(2);
        package.notes[0].fields[1] = QString(600, QChar(u'犬'));
        package.notes[1].fields[0] = QString(999, QChar(u'a')) + QStringLiteral("😀");
        QVERIFY(PackageMaker::writePackage(package, path(QStringLiteral("long.apkg"))));
        const ImportResult result = importInto(
            path(QStringLiteral("long.apkg")), path(QStringLiteral("long.csv")), path(QStringLiteral("long.sqlite3")));
        QCOMPARE(result.error, ImportError::None);
        QCOMPARE(result.cutFields, 2);
        const deck::DeckReader::Result deck = deck::DeckReader::readFile(path(QStringLiteral("long.csv")), {});
        QCOMPARE(deck.status, deck::DeckReader::Status::Loaded);
        QCOMPARE(QString::fromUtf8(deck.pages.field(0, 3)), QString(333, QChar(u'犬')));
        QCOMPARE(QString::fromUtf8(deck.pages.field(1, 2)), QString(999, QChar(u'a')));
    }

    // A study database that refuses the history leaves the deck written and says so; nothing of
    // the history is half in the file.
    void refusedHistoryIsTold()
    {
        QVERIFY(PackageMaker::writePackage(wordPackage(3), path(QStringLiteral("refused.apkg"))));
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString database = folder + QStringLiteral("/study.sqlite3");
        {
            // The database is first made in full and closed, so that the import meets a valid file
            // it may not write, not a missing one.
            const study::FixedStudyClock clock { study::Instant(std::chrono::milliseconds(start)) };
            study::StudyService service(database, clock);
            QCOMPARE(service.open(), study::StudyOpenOutcome::Ready);
        }
        ImportResult result;
        {
            // Both locks matter: SQLite writes journal files beside the database, so the folder is
            // closed as well as the file. The folder guard lives just for this block, and the
            // result is declared outside to outlive it.
            test::ReadOnlyFolder locked(folder);
            QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            result = importInto(path(QStringLiteral("refused.apkg")), path(QStringLiteral("refused.csv")), database);
        }
        // A refused history is no import error: the deck is complete, and the refusal shows in the
        // written flag and the messages.
        QCOMPARE(result.error, ImportError::None);
        QCOMPARE(result.pages, 3);
        QVERIFY(!result.history.written);
        QCOMPARE(result.history.reviews, 0);
        QVERIFY(!result.studyMessages.isEmpty());
        // The file has to be writable again before a service opens it to look for traces of the
        // history.
        QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const study::FixedStudyClock clock { study::Instant(std::chrono::milliseconds(start)) };
        study::StudyService service(database, clock);
        QCOMPARE(service.history(study::PageKey::of(QStringLiteral("Hund"), QStringLiteral("dog"))).size(), 0);
    }

    // A deck that is there is never written over.
    void existingDeckStays()
    {
        QVERIFY(PackageMaker::writePackage(wordPackage(3), path(QStringLiteral("keep.apkg"))));
        QFile existing(path(QStringLiteral("keep.csv")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine\n");
        // Closing flushes the text to disk before the import looks at the path.
        existing.close();
        const ImportResult result = importInto(
            path(QStringLiteral("keep.apkg")), path(QStringLiteral("keep.csv")), path(QStringLiteral("keep.sqlite3")));
        QCOMPARE(result.error, ImportError::TargetExists);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("mine\n"));
        // The missing database shows that the target is checked before any history is written.
        QVERIFY(!QFile::exists(path(QStringLiteral("keep.sqlite3"))));
    }

    void hostileFiles_data()
    {
        // Each row carries a function that makes its file, run later by hostileFiles() with the
        // path. The lambdas are wrapped in std::function by hand, because a row accepts a value
        // only if its type is exactly the column's.
        QTest::addColumn<std::function<bool(const QString &)>>("make");
        QTest::addColumn<ImportError>("error");
        using Entries = std::vector<std::pair<QByteArray, QByteArray>>;
        // The entries are captured by value since the inner function runs after this slot has
        // returned.
        const auto zipOf = [](Entries entries) {
            return [entries](const QString &file) { return PackageMaker::writeZip(file, entries); };
        };
        const auto bytesOf = [](QByteArray bytes) {
            return [bytes](const QString &file) {
                QFile out(file);
                return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
            };
        };
        QTest::newRow("not a package") << std::function<bool(const QString &)>(bytesOf("just some text\n"))
                                       << ImportError::NotPackage;
        QTest::newRow("damaged zip") << std::function<bool(const QString &)>([](const QString &file) {
            if (!PackageMaker::writePackage(wordPackage(3), file))
                return false;
            // Half the file keeps the zip signature at its start but loses the central directory
            // at its end, so it is told apart from a file that was never a package.
            QFile out(file);
            return out.resize(out.size() / 2);
        }) << ImportError::DamagedArchive;
        // One bad name refuses the package, although a collection entry stands beside it.
        QTest::newRow("entry named with ..")
            << std::function<bool(const QString &)>(zipOf({ { "../evil", "x" }, { "collection.anki2", "" } }))
            << ImportError::UnsafeName;
        QTest::newRow("entry named as an absolute path")
            << std::function<bool(const QString &)>(zipOf({ { "/etc/evil", "x" } })) << ImportError::UnsafeName;
        QTest::newRow("entry larger than the limit, by its header")
            << std::function<bool(const QString &)>(zipOf({ { "collection.anki2", QByteArray(3 << 20, '\0') } }))
            << ImportError::TooLarge;
        // The zip entry holds the small compressed frame, so its own size gives nothing away; the
        // 3 MiB appear only when the frame is unpacked, against a limit of 1 MiB.
        QTest::newRow("zstd frame larger than the limit")
            << std::function<bool(const QString &)>(zipOf({ { "meta", PackageMaker::metaMessage(3) },
                   { "collection.anki21b", PackageMaker::zstdCompress(QByteArray(3 << 20, '\0')) } }))
            << ImportError::TooLarge;
        QTest::newRow("entry whose header lies about its size") << std::function<bool(const QString &)>(
            [](const QString &file) {
                // A stored entry's sizes in both headers patched small: only counting finds it.
                const QByteArray body(3 << 20, 'x');
                if (!PackageMaker::writeZip(file, { { "collection.anki2", body } }, false))
                    return false;
                QFile zip(file);
                if (!zip.open(QIODevice::ReadWrite))
                    return false;
                QByteArray bytes = zip.readAll();
                const auto patch = [&](qsizetype at) {
                    // The size is a little-endian number of four bytes: a 4 in the second byte is
                    // 4 · 256 = 1024, well under the limit, so a check of the header alone would
                    // let the entry through.
                    for (int i = 0; i < 4; ++i)
                        bytes[at + i] = i == 1 ? char(4) : char(0); // 1024 bytes
                };
                patch(22); // the local header's uncompressed size
                // The search finds the central directory's signature because the body consists of
                // x alone and cannot contain it. The uncompressed size lies 24 bytes into that
                // record.
                const qsizetype central = bytes.indexOf("PK\x01\x02");
                patch(central + 24);
                zip.seek(0);
                return zip.write(bytes) == bytes.size();
            }) << ImportError::TooLarge;
        QTest::newRow("damaged database")
            << std::function<bool(const QString &)>(zipOf({ { "collection.anki2", QByteArray(8192, '\x5a') } }))
            << ImportError::DamagedDatabase;
        // Mixes a changing key into a valid database, which spoils the SQLite header too. The
        // outcome is the same as for a damaged one.
        QTest::newRow("encrypted database") << std::function<bool(const QString &)>([](const QString &file) {
            QTemporaryDir folder;
            const QString db = folder.filePath(QStringLiteral("c"));
            if (!PackageMaker::writeCollection(wordPackage(1), db, false))
                return false;
            QFile in(db);
            if (!in.open(QIODevice::ReadOnly))
                return false;
            QByteArray bytes = in.readAll();
            for (qsizetype at = 0; at < bytes.size(); ++at)
                bytes[at] = char(bytes[at] ^ char(0xa5 + at * 7));
            return PackageMaker::writeZip(file, { { "collection.anki2", bytes } });
        }) << ImportError::DamagedDatabase;
        // The package has no collection either, so this error also shows that the version is
        // judged before a collection is looked for.
        QTest::newRow("unknown version") << std::function<bool(const QString &)>(
            zipOf({ { "meta", PackageMaker::metaMessage(9) } }))
                                         << ImportError::UnknownVersion;
        QTest::newRow("no collection in the zip")
            << std::function<bool(const QString &)>(zipOf({ { "media", "{}" } })) << ImportError::NoCollection;
        QTest::newRow("empty collection") << std::function<bool(const QString &)>([](const QString &file) {
            // The reviews are cleared with the notes because they refer to them by index.
            PackageMaker::Package package = wordPackage(3);
            package.notes.clear();
            package.reviews.clear();
            return PackageMaker::writePackage(package, file);
        }) << ImportError::Empty;
    }
    void hostileFiles()
    {
        QFETCH(std::function<bool(const QString &)>, make);
        QFETCH(ImportError, error);
        const QString package = path(QStringLiteral("hostile.apkg"));
        // The rows share one file name, so the package of the row before is removed first.
        QFile::remove(package);
        QVERIFY(make(package));
        const QString deck = path(QStringLiteral("hostile.csv"));
        const QString database = path(QStringLiteral("hostile.sqlite3"));
        // Listed after the package is made, so any difference later comes from the reading.
        const QStringList before = filesIn(m_folder.path());
        ImportProgress progress;
        // The first limit is 1 MiB, which the 3 MiB bodies in the table exceed; a small limit
        // keeps the test files small.
        const ImportReading reading = ImportReader::read(package, progress, PackageLimits { 1 << 20, 1 << 10 });
        QCOMPARE(reading.error, error);
        QVERIFY(reading.collection.notes.empty());
        QVERIFY(!ImportErrorText::of(reading.error).isEmpty());
        QCOMPARE(filesIn(m_folder.path()), before);
        QVERIFY(filesIn(m_temporary).isEmpty());
        QVERIFY(!QFile::exists(deck));
        QVERIFY(!QFile::exists(database));
    }

    void cancelStopsReading()
    {
        QVERIFY(PackageMaker::writePackage(wordPackage(3), path(QStringLiteral("cancel.apkg"))));
        ImportProgress progress;
        // Cancelled before the reading starts, so the outcome does not depend on timing.
        progress.cancel();
        const ImportReading reading = ImportReader::read(path(QStringLiteral("cancel.apkg")), progress);
        QCOMPARE(reading.error, ImportError::Cancelled);
        QVERIFY(filesIn(m_temporary).isEmpty());
    }

    // A note type's mapping chosen once is the one taken next time.
    void mappingsAreRemembered()
    {
        test::TestSettings settings;
        NoteType type { 5, QStringLiteral("Vocab"), { "Word", "Meaning", "Example" }, true, false };
        Collection collection;
        collection.types = { type };
        // Nothing is remembered yet, so the default is given, filed under the type's id, 5.
        QCOMPARE(MappingMemory::mappingsFor(settings.store(), collection).value(5), FieldMapping::defaultFor(type));
        FieldMapping chosen;
        // Differs from the default in the columns it fills, so a recall that fell back to the
        // default would be noticed.
        chosen.sources = { QList<int> { 2 }, {}, { 1 }, { 0 }, { FieldMapping::DeckName } };
        MappingMemory::remember(settings.store(), type, chosen);
        QCOMPARE(MappingMemory::recall(settings.store(), type), chosen);
        // Same id and name but one field more: a mapping is recalled only for the field list it
        // was chosen for.
        NoteType other = type;
        other.fields.append(QStringLiteral("Picture"));
        QVERIFY(!MappingMemory::recall(settings.store(), other));
    }
};

QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
