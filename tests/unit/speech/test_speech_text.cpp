// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SpeechText.h"

#include <QTest>

using cardeon::speech::cutToUtf8Bytes;

// Texts from the edit fields are cut to the speech buffer's size; a cut inside a character would
// hand the engine broken UTF-8.
class TestSpeechText : public QObject
{
    Q_OBJECT
private slots:
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<qsizetype>("expectedBytes");

        // At 3 bytes each, 3333 of these make exactly 9999 bytes, the limit in the rows below.
        const QString kana = QStringLiteral("あ"); // 3 bytes
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, a surrogate pair
        QTest::newRow("short text is kept") << QStringLiteral("hello") << qsizetype(9999) << qsizetype(5);
        QTest::newRow("exactly the limit is kept")
            << QString(9999, QLatin1Char('a')) << qsizetype(9999) << qsizetype(9999);
        QTest::newRow("one byte over loses one")
            << QString(10000, QLatin1Char('a')) << qsizetype(9999) << qsizetype(9999);
        QTest::newRow("kana filling the limit exactly") << kana.repeated(3333) << qsizetype(9999) << qsizetype(9999);
        // 3334 kana take 10002 bytes. The last one would begin at byte 9999, so 3333 remain and
        // the limit is filled exactly.
        QTest::newRow("kana across the limit is left out whole")
            << kana.repeated(3334) << qsizetype(9999) << qsizetype(9999);
        // The leading "a" shifts each kana by one byte: 1 + 3332 * 3 = 9997. The 2 bytes left
        // cannot hold another kana, so the result is shorter than the limit.
        QTest::newRow("limit one byte into a kana")
            << QStringLiteral("a") + kana.repeated(3334) << qsizetype(9999) << qsizetype(9997);
        // The text is 2 + 4 + 4 = 10 bytes. After the first emoji 6 are used, and the seventh
        // would fall inside the second one.
        QTest::newRow("four-byte character across the limit")
            << QStringLiteral("ab") + emoji.repeated(2) << qsizetype(7) << qsizetype(6);
        // Nothing fits, so the result must be empty rather than a broken first character.
        QTest::newRow("first character longer than the limit") << kana << qsizetype(2) << qsizetype(0);
    }

    void cut()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, limit);
        QFETCH(qsizetype, expectedBytes);
        const QString result = cutToUtf8Bytes(text, limit);
        QCOMPARE(result.toUtf8().size(), expectedBytes);
        QVERIFY2(text.startsWith(result), "the cut text is a prefix of the original");
        // A result that ended between the two halves of a surrogate pair would not survive the
        // trip through UTF-8 unchanged, so this catches a cut that the prefix check lets pass.
        QCOMPARE(QString::fromUtf8(result.toUtf8()), result);
    }
};

QTEST_GUILESS_MAIN(TestSpeechText)
#include "test_speech_text.moc"
