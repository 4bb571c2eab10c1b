// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/FileName.h"

#include <QTest>

using cardeon::deck::FileName;

// A file's name as the system has it comes back as the same bytes, from text and from the
// settings, whether it is UTF-8 or not.
class TestFileName : public QObject
{
    Q_OBJECT
private slots:
    void bytesComeBack_data();
    void bytesComeBack();
};

void TestFileName::bytesComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("storedAsItself");
    QTest::newRow("ASCII") << QByteArray("/home/me/deck.csv") << true;
    QTest::newRow("UTF-8 Japanese") << QByteArray("/home/me/単語.csv") << true;
    QTest::newRow("four-byte UTF-8") << QByteArray("/tmp/\xF0\x9F\x98\x80.csv") << true;
    QTest::newRow("Shift-JIS") << QByteArray("/home/me/\x92\x50\x8C\xEA.csv") << false;
    QTest::newRow("Latin-1") << QByteArray("/home/me/caf\xE9.csv") << false;
    QTest::newRow("a cut UTF-8 character") << QByteArray("/tmp/\xE5\x8D.csv") << false;
    QTest::newRow("an encoded surrogate") << QByteArray("/tmp/\xED\xB2\x80.csv") << false;
    QTest::newRow("a percent sign and a kept byte") << QByteArray("/tmp/100%\xFF.csv") << false;
    QTest::newRow("a name that looks stored") << QByteArray("/tmp/file:\xFF") << false;
}

void TestFileName::bytesComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, storedAsItself);
    const QString name = FileName::fromBytes(bytes);
    QCOMPARE(FileName::toBytes(name), bytes);
    const QString stored = FileName::toStored(name);
    QCOMPARE(stored == name, storedAsItself);
    // The settings file is UTF-8: the stored form comes through it whole.
    QCOMPARE(QString::fromUtf8(stored.toUtf8()), stored);
    QCOMPARE(FileName::toBytes(FileName::fromStored(stored)), bytes);
}

QTEST_APPLESS_MAIN(TestFileName)
#include "test_file_name.moc"
