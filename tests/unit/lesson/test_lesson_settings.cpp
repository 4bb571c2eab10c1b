// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/LessonSettings.h"
#include "support/TestSettings.h"

#include <QTest>

using namespace cardeon;
using lesson::LessonSettings;

// The fourteen lesson values in memory and in the store.
class TestLessonSettings : public QObject
{
    Q_OBJECT
private slots:
    void emptyStoreKeepsDefaults();
    void roundTrip();
    void missingValueKeepsMemory();
    // Qt Test pairs this slot with the one of the same name without the _data suffix and runs that
    // test once for each row added here, so the two names must change together.
    void storedPauseIsClamped_data();
    void storedPauseIsClamped();
};

// Reading a store that holds no values must leave the defaults of a new LessonSettings as they
// are, with no error and no zeroing.
void TestLessonSettings::emptyStoreKeepsDefaults()
{
    test::TestSettings store;
    LessonSettings settings;
    settings.read(store.store());
    QCOMPARE(settings.pauseBeforeSpeaking, 0);
    QCOMPARE(settings.pauseAfterStep, (std::array<std::int32_t, 4> { 2, 0, 0, 0 }));
    QCOMPARE(settings.restAfterReveal, 0);
    QCOMPARE(settings.stepOn, (std::array<std::int32_t, 4> { 1, 0, 1, 0 }));
    QCOMPARE(settings.revealPoint, 3);
    QCOMPARE(settings.neverReveal, 0);
    QCOMPARE(settings.onePageOnly, 0);
    QCOMPARE(settings.startOnCurrentPage, 0);
}

void TestLessonSettings::roundTrip()
{
    test::TestSettings store;
    LessonSettings written;
    // Each value here differs from its default, so a field that write or read leaves out shows up
    // as a mismatch in the final comparison. The pauses stay within 0 to 30, since a larger one
    // would be clamped when read back and would not compare equal.
    written.pauseBeforeSpeaking = 1;
    written.pauseAfterStep = { 3, 4, 5, 30 };
    written.restAfterReveal = 6;
    written.stepOn = { 0, 1, 0, 1 };
    written.revealPoint = 5;
    written.neverReveal = 1;
    written.onePageOnly = 1;
    written.startOnCurrentPage = 1;
    written.write(store.store());

    const QStringList names { "NPEditPre", "NPEdit1", "NPEdit2", "NPEdit3", "NPEdit4", "NPEdit5", "NPCheck1",
        "NPCheck2", "NPCheck3", "NPCheck4", "NPCheckDP", "NPCheckCC", "NPCheckNP", "NPSentaku" };
    for (const QString &name : names)
        QVERIFY2(store.store().contains(name), qPrintable(name));
    // Looking at stored values directly ties a name to its field: the fourth pause belongs under
    // NPEdit4 and the reveal point under NPSentaku. Names swapped alike in write and read would
    // pass the round trip unnoticed.
    std::int32_t stored = 0;
    QVERIFY(store.store().readDword("NPEdit4", stored));
    QCOMPARE(stored, 30);
    QVERIFY(store.store().readDword("NPSentaku", stored));
    QCOMPARE(stored, 5);

    LessonSettings read;
    read.read(store.store());
    QCOMPARE(read, written);
}

void TestLessonSettings::missingValueKeepsMemory()
{
    test::TestSettings store;
    store.store().writeDword("NPEdit1", 9);
    LessonSettings settings;
    // The default is 0, so 7 tells a field left alone apart from one reset to its default when
    // NPEdit5 is absent.
    settings.restAfterReveal = 7;
    settings.read(store.store());
    QCOMPARE(settings.pauseAfterStep.at(0), 9);
    QCOMPARE(settings.restAfterReveal, 7);
}

void TestLessonSettings::storedPauseIsClamped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("seconds");

    QTest::newRow("no selection stored as -1") << "NPEdit1" << -1 << 0;
    QTest::newRow("most negative") << "NPEditPre" << int(INT32_MIN) << 0;
    QTest::newRow("one above the list") << "NPEdit3" << 31 << 30;
    QTest::newRow("far above") << "NPEdit5" << 100000 << 30;
    QTest::newRow("top of the list") << "NPEdit4" << 30 << 30;
    QTest::newRow("inside the list") << "NPEdit2" << 17 << 17;
}

void TestLessonSettings::storedPauseIsClamped()
{
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(int, seconds);

    test::TestSettings store;
    store.store().writeDword(name, stored);
    LessonSettings settings;
    settings.read(store.store());
    // Ordered so that the digit ending the stored name is the index: NPEdit1 to NPEdit4 are the
    // pauses after the steps and NPEdit5 is the rest after the reveal. NPEditPre has no digit and
    // takes index 0. For example NPEdit3 gives index 3, which is pauseAfterStep.at(2).
    const std::array<std::int32_t, 6> pauses { settings.pauseBeforeSpeaking, settings.pauseAfterStep.at(0),
        settings.pauseAfterStep.at(1), settings.pauseAfterStep.at(2), settings.pauseAfterStep.at(3),
        settings.restAfterReveal };
    const int index = name == "NPEditPre" ? 0 : name.right(1).toInt();
    QCOMPARE(pauses.at(index), seconds);
}

QTEST_GUILESS_MAIN(TestLessonSettings)
#include "test_lesson_settings.moc"
