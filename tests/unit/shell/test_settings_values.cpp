// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsBlockRecord.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "shell/WindowGeometry.h"
#include "support/TestSettings.h"

#include <QFile>
#include <QSettings>
#include <QTest>

#include <vector>

using namespace cardeon::shell;
using cardeon::test::TestSettings;

namespace {

// Checks the settings store by writing through it, or by putting raw content in its file, and then
// comparing what comes back. Each test, or each data row, builds its own TestSettings, so no
// stored value carries over to the next. One test walks the settings table by kind, two pin down
// the byte layout of the window record, and the last two cover unreadable and absent values. The
// helpers turn table entries into names, make byte patterns and read the file as it stands on
// disk.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened looks the same here as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

namespace {

QString nameOf(const SettingDefinition &entry)
{
    return QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
}

// Neighbouring bytes differ by 7 and wrap modulo 256 (0xf0, 0xe9, 0xe2, ...), so a shifted,
// swapped or dropped byte shows up in the comparison.
std::vector<std::uint8_t> patternOf(int size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0xf0 - i * 7);
    return bytes;
}

} // namespace

// The store keeps every value of the table in its own kind and size, and the record its layout.
class TestSettingsValues : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order and finds a test's rows by the _data suffix, so
    // the two names of a pair must change together.
    void everyValueRoundTrips_data();
    void everyValueRoundTrips();
    void recordOverlaysOnlyStoredBytes_data();
    void recordOverlaysOnlyStoredBytes();
    void recordIsLittleEndian();
    void damagedFileStartsWithDefaults_data();
    void damagedFileStartsWithDefaults();
    void missingValueKeepsVariable();
};

// A row carries only the entry's position, which the test looks up again in settingsTable(). The
// names must be null-terminated, since newRow takes no length.
void TestSettingsValues::everyValueRoundTrips_data()
{
    QTest::addColumn<int>("index");
    int index = 0;
    for (const SettingDefinition *entry : settingsTable())
        QTest::newRow(entry->name.data()) << index++;
}

void TestSettingsValues::everyValueRoundTrips()
{
    QFETCH(int, index);
    const SettingDefinition &entry = *settingsTable()[static_cast<std::size_t>(index)];
    const QString name = nameOf(entry);
    TestSettings settings;
    switch (entry.type) {
    case SettingType::Dword: {
        // The lowest value is written as a subtraction because 2147483648 does not fit an int, and
        // the list needs one common type.
        for (const std::int32_t value : { -1, 0, 44, 2147483647, -2147483647 - 1 }) {
            QVERIFY(settings.store().writeDword(name, value));
            // 12345 is none of the values written, so a read that reports success without
            // assigning fails.
            std::int32_t read = 12345;
            QVERIFY(settings.store().readDword(name, read));
            QCOMPARE(read, value);
        }
        break;
    }
    case SettingType::Binary: {
        const auto bytes = patternOf(entry.size);
        QVERIFY(settings.store().writeBinary(name, bytes));
        std::vector<std::uint8_t> read(bytes.size(), 0);
        QVERIFY(settings.store().readBinary(name, read));
        QCOMPARE(read, bytes);
        break;
    }
    case SettingType::String: {
        // Non-ASCII letters, a space and a comma are what an INI file has to escape: QSettings
        // would take a bare comma for a list separator.
        const QString path = QStringLiteral("/home/学習者/単語 帳,1.csv");
        QVERIFY(settings.store().writeString(name, path));
        QString read;
        QVERIFY(settings.store().readString(name, read));
        QCOMPARE(read, path);
        // An emptied text still counts as stored: the read must succeed and replace the path left
        // in the variable.
        QVERIFY(settings.store().writeString(name, QString()));
        QVERIFY(settings.store().readString(name, read));
        QCOMPARE(read, QString());
        break;
    }
    }
    // A store opened afresh on the same file sees the same value once it is saved.
    QVERIFY(settings.store().save());
    QVERIFY(SettingsStore(settings.path()).contains(name));
}

void TestSettingsValues::recordOverlaysOnlyStoredBytes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<int>>("expectedRect");
    QTest::addColumn<int>("expectedTagged");
    QTest::addColumn<int>("expectedFirstVoiceByte");

    // Four-byte little-endian numbers start at offsets 0, 4, 8, 12 and 16, so setting the lowest
    // byte of each gives 10, 20, 30, 40 and 1. The voice's 16 bytes would follow at offset 20.
    QByteArray twenty(20, '\0');
    twenty[0] = 10;
    twenty[4] = 20;
    twenty[8] = 30;
    twenty[12] = 40;
    twenty[16] = 1;
    QTest::newRow("20 bytes: rectangle and tagged flag, no voice") << twenty << QList<int> { 10, 20, 30, 40 } << 1 << 0;
    // Right and bottom lie past the eight stored bytes and keep their defaults, 450 and 300.
    QTest::newRow("8 bytes: left and top only")
        << QByteArray::fromHex("0500000006000000") << QList<int> { 5, 6, 450, 300 } << 0 << 0;
    QByteArray full(36, '\x02');
    QTest::newRow("36 bytes: every field")
        << full << QList<int> { 0x02020202, 0x02020202, 0x02020202, 0x02020202 } << 0x02020202 << 2;
    QTest::newRow("empty value: defaults") << QByteArray() << QList<int> { 150, 150, 450, 300 } << 0 << 0;
    QByteArray longer(40, '\x01');
    QTest::newRow("40 bytes: the first 36 count")
        << longer << QList<int> { 0x01010101, 0x01010101, 0x01010101, 0x01010101 } << 0x01010101 << 1;
}

void TestSettingsValues::recordOverlaysOnlyStoredBytes()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<int>, expectedRect);
    QFETCH(int, expectedTagged);
    QFETCH(int, expectedFirstVoiceByte);

    TestSettings settings;
    // The store writes no longer record than the table's; a longer one can only be in the file.
    {
        // The closing brace destroys this object, which writes the value out before contentOf
        // reads the file.
        QSettings file(settings.path(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Settings"), stored);
    }
    settings.rewrite(contentOf(settings.path()));
    const SettingsBlock block = loadSettingsBlock(settings.store());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE((QList<int> { block.normalLeft, block.normalTop, block.normalRight, block.normalBottom }), expectedRect);
    QCOMPARE(block.taggedText, expectedTagged);
    QCOMPARE(int(block.currentVoiceId[0]), expectedFirstVoiceByte);
}

void TestSettingsValues::recordIsLittleEndian()
{
    SettingsBlock block = defaultSettingsBlock();
    block.normalLeft = -2;
    block.normalBottom = 0x01020304;
    block.taggedText = 1;
    block.currentVoiceId[15] = 0xab;
    TestSettings settings;
    saveSettingsBlock(settings.store(), block);

    // Starts zeroed, so bytes the read leaves alone compare as zero.
    std::array<std::uint8_t, 40> raw {};
    QVERIFY(settings.store().readBinary(QStringLiteral("Settings"), raw));
    // Compared as raw bytes, because a round trip alone would also pass if saving and loading
    // shared a wrong byte order. The untouched defaults show too: 150 is 96000000 and 450, or
    // 0x1c2, is c2010000.
    const QByteArray expected = QByteArray::fromHex("feffffff"
                                                    "96000000"
                                                    "c2010000"
                                                    "04030201"
                                                    "01000000"
                                                    "000000000000000000000000000000ab"
                                                    "00000000");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(raw.data()), 40), expected);

    const SettingsBlock back = loadSettingsBlock(settings.store());
    QCOMPARE(back.normalLeft, -2);
    QCOMPARE(back.normalBottom, 0x01020304);
    QCOMPARE(back.currentVoiceId, block.currentVoiceId);
}

void TestSettingsValues::damagedFileStartsWithDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length is explicit because the content begins with a null byte, where a plain C string
    // would end.
    QTest::newRow("binary noise") << QByteArray("\x00\xff\xfe[\x01\x02=\x03\n\x7f[[", 13);
    QTest::newRow("words where numbers belong") << QByteArray("[General]\nWinWidth=wide\nWinHeight=@Invalid(\n");
    QTest::newRow("texts where bytes belong") << QByteArray("[General]\nSettings=hello\n");
    QTest::newRow("unfinished byte block") << QByteArray("[General]\nSettings=\"@ByteArray(\\x1\n");
    QTest::newRow("empty file") << QByteArray();
}

void TestSettingsValues::damagedFileStartsWithDefaults()
{
    QFETCH(QByteArray, content);
    TestSettings settings;
    settings.rewrite(content);

    QCOMPARE(startSize(settings.store()), QSize(600, 580));
    const SettingsBlock block = loadSettingsBlock(settings.store());
    QCOMPARE(block.normalLeft, 150);
    QCOMPARE(block.normalRight, 450);
    QCOMPARE(block.normalBottom, 300);
    QCOMPARE(block.taggedText, 0);

    // The next write replaces what could not be read.
    QVERIFY(settings.store().writeDword(QStringLiteral("WinWidth"), 700));
    QVERIFY(settings.store().save());
    // Only the width was written, so the height still comes from the default.
    QCOMPARE(startSize(SettingsStore(settings.path())), QSize(700, 580));
}

// A failed read must leave the caller's variable alone, so callers can preset a default; 7 and 9
// are markers that would reveal an overwrite.
void TestSettingsValues::missingValueKeepsVariable()
{
    TestSettings settings;
    std::int32_t pause = 7;
    QVERIFY(!settings.store().readDword(QStringLiteral("NPEdit5"), pause));
    QCOMPARE(pause, 7);
    std::array<std::uint8_t, 16> voice {};
    voice[3] = 9;
    QVERIFY(!settings.store().readBinary16(QStringLiteral("VoiceID1"), voice));
    QCOMPARE(int(voice[3]), 9);
}

QTEST_GUILESS_MAIN(TestSettingsValues)
#include "test_settings_values.moc"
