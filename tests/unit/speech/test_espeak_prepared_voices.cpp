// SPDX-License-Identifier: GPL-3.0-or-later

// The voice list made ahead of time on another thread is the one a fresh listing gives, and is
// handed out only for the folder it was made for.
#include "speech/EspeakLibrary.h"

#include <QTemporaryDir>
#include <QTest>

#include <thread>

using cardeon::speech::EspeakLibrary;

namespace {

QList<QByteArray> identifiers(const QList<EspeakLibrary::Voice> &voices)
{
    QList<QByteArray> result;
    for (const EspeakLibrary::Voice &voice : voices)
        result.append(voice.identifier);
    return result;
}

} // namespace

class TestEspeakPreparedVoices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_system = EspeakLibrary::resolveDataFolder(QString());
        m_fresh = identifiers(EspeakLibrary::instance().voices(m_system));
        QVERIFY(!m_fresh.isEmpty());
    }

    void preparedOnAnotherThreadMatchesFreshList()
    {
        EspeakLibrary &library = EspeakLibrary::instance();
        std::thread preparing([&] { library.prepare(m_system); });
        // Asking while the other thread may still be listing waits for it, or lists anew.
        const QList<QByteArray> first = identifiers(library.voices(m_system));
        preparing.join();
        QCOMPARE(first, m_fresh);
        QCOMPARE(identifiers(library.voices(m_system)), m_fresh);
    }

    void preparedListStaysWithItsFolder()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        EspeakLibrary &library = EspeakLibrary::instance();

        library.prepare(empty.path());
        QCOMPARE(identifiers(library.voices(m_system)), m_fresh);

        library.prepare(m_system);
        QVERIFY(library.voices(empty.path()).isEmpty());
        QCOMPARE(identifiers(library.voices(m_system)), m_fresh);
    }

private:
    QString m_system;
    QList<QByteArray> m_fresh;
};

QTEST_GUILESS_MAIN(TestEspeakPreparedVoices)
#include "test_espeak_prepared_voices.moc"
