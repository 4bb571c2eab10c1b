// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/MouthTrack.h"
#include "speech/PhonemeMouth.h"

#include <QTest>

using cardeon::mouth::MouthRecord;
using cardeon::speech::MouthTrack;
using cardeon::speech::PhonemeMouth;

// Phonemes the mouth must show recognisably, and the easing between them.
class TestPhonemeMouth : public QObject
{
    Q_OBJECT
private slots:
    // The expected column holds a category word, not a record. shapes() turns it into bounds on
    // the mouth values, so a row fixes how a phoneme must look and leaves its exact numbers free.
    void shapes_data()
    {
        QTest::addColumn<QByteArray>("phoneme");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pause closes the mouth at rest") << QByteArray("_:") << "rest";
        QTest::newRow("bilabial shuts the lips") << QByteArray("m") << "shut";
        QTest::newRow("open vowel drops the jaw") << QByteArray("a") << "open";
        QTest::newRow("long open vowel too") << QByteArray("A:") << "open";
        QTest::newRow("stress mark is ignored") << QByteArray("'a") << "open";
        QTest::newRow("close back vowel rounds") << QByteArray("u:") << "round";
        QTest::newRow("diphthong starts rounded") << QByteArray("oU") << "round";
        QTest::newRow("close front vowel spreads") << QByteArray("i:") << "spread";
        QTest::newRow("labiodental shows upper teeth") << QByteArray("f") << "teeth";
        QTest::newRow("affricate is not its first letter") << QByteArray("tS") << "round";
        // The literal holds one backslash after escaping, so the phoneme is four characters long.
        QTest::newRow("japanese affricate spreads") << QByteArray("t_s\\") << "spread";
        QTest::newRow("language switch is no sound") << QByteArray("(en)") << "none";
        QTest::newRow("empty name is no sound") << QByteArray() << "none";
        // This word matches no branch in shapes() and so reaches the last else, which asks for a
        // height from 51 to 199.
        QTest::newRow("unknown phoneme still moves") << QByteArray("Q") << "open-ish";
    }

    void shapes()
    {
        QFETCH(QByteArray, phoneme);
        QFETCH(QString, expected);
        const auto shape = PhonemeMouth::targetFor(phoneme);
        // The no-sound rows must leave here, because the code below dereferences the result.
        if (expected == QLatin1String("none")) {
            QVERIFY(!shape);
            return;
        }
        // QVERIFY returns from the test on failure, so the dereference is reached only with a
        // value.
        QVERIFY(shape);
        const MouthRecord &r = *shape;
        if (expected == QLatin1String("rest"))
            QCOMPARE(r, PhonemeMouth::rest());
        else if (expected == QLatin1String("shut"))
            QVERIFY(r.mouthHeight == 0 && r.lipTension > 150);
        else if (expected == QLatin1String("open"))
            QVERIFY(r.mouthHeight > 200 && r.jawOpen > 200);
        else if (expected == QLatin1String("round"))
            QVERIFY(r.mouthWidth < 130);
        else if (expected == QLatin1String("spread"))
            QVERIFY(r.mouthWidth > 200);
        else if (expected == QLatin1String("teeth"))
            QVERIFY(r.teethUpperVisible > 150 && r.teethLowerVisible == 0);
        else
            QVERIFY(r.mouthHeight > 50 && r.mouthHeight < 200);
    }

    // Samples one track at chosen times. The gaps differ on purpose: the open vowel has 300 ms
    // before the next target, while the closed lips have only 30 ms.
    void easing()
    {
        MouthTrack track;
        const MouthRecord open = *PhonemeMouth::targetFor("a");
        const MouthRecord shut = *PhonemeMouth::targetFor("m");
        track.addTarget(100, open);
        track.addTarget(400, shut);
        track.addTarget(430, open);
        const int lead = MouthTrack::LeadMilliseconds;
        QCOMPARE(track.at(0), PhonemeMouth::rest());
        // The lips start moving a little before the sound and glide without jumps.
        int previous = -1;
        // Walks the first glide in steps of 5 ms. The height may not fall and must grow by less
        // than 60 a step; previous is -1 on the first pass, which exempts that sample from the
        // jump check.
        for (int t = 100 - lead; t <= 100 - lead + MouthTrack::GlideMilliseconds; t += 5) {
            const int height = track.at(t).mouthHeight;
            QVERIFY(height >= previous);
            QVERIFY(height - previous < 60 || previous < 0);
            previous = height;
        }
        QCOMPARE(track.at(300), open);
        // A short phoneme is reached fully before the next one begins.
        QVERIFY(track.at(430 - lead - 1).mouthHeight <= shut.mouthHeight + 2);
        // The last target has no successor, so its shape is held long after 430.
        QCOMPARE(track.at(5000), open);
    }

    void targetsOutOfOrderDoNotGoBack()
    {
        MouthTrack track;
        track.addTarget(200, *PhonemeMouth::targetFor("a"));
        track.addTarget(150, *PhonemeMouth::targetFor("m"));
        // This is 10 ms before the glide for time 200 would begin. Had the later call been placed
        // at 150, the mouth would already be 40 ms into its movement and no longer at rest.
        QCOMPARE(track.at(190 - MouthTrack::LeadMilliseconds), PhonemeMouth::rest());
        // The late target is still kept: it was added last, so it decides the final shape.
        QCOMPARE(track.at(10000), *PhonemeMouth::targetFor("m"));
    }
};

QTEST_GUILESS_MAIN(TestPhonemeMouth)
#include "test_phoneme_mouth.moc"
