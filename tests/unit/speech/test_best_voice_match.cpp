// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/BestVoiceMatch.h"

#include <QTest>

#include <algorithm>

using namespace cardeon::speech;

namespace {

// Each identifier is sixteen bytes of 0xa1 with the last one replaced by the tag, so equal tags
// give equal identifiers and different tags different ones. The language doubles as the name; a
// name such as "de" reads as the number 0, which match() relies on to tell these voices from those
// of engineVoice().
VoiceInfo voice(std::uint8_t tag, const char *language)
{
    VoiceInfo v;
    v.id.fill(0xa1);
    v.id[15] = tag;
    v.name = QString::fromLatin1(language);
    v.language = QString::fromLatin1(language);
    return v;
}

// The empty language does not enter the identifier, so idOf(5) equals the identifier of voice(5,
// "ja").
VoiceId idOf(std::uint8_t tag) { return voice(tag, "").id; }

// A voice of an engine, by the engine's own name for it; the tag is kept in the name.
VoiceInfo engineVoice(std::uint8_t tag, const char *engine, const char *name)
{
    VoiceInfo v = voice(tag, "en-us");
    // This overwrites the byte that held the tag, so the number has to travel in the name from
    // here on.
    v.id = engineVoiceId(engine, name);
    v.name = QString::number(tag);
    return v;
}

} // namespace

// Which voice is opened for a wanted identifier; the tag names the expected voice (0: none).
class TestBestVoiceMatch : public QObject
{
    Q_OBJECT
private slots:
    void match_data()
    {
        QTest::addColumn<QList<VoiceInfo>>("voices");
        QTest::addColumn<VoiceId>("wanted");
        QTest::addColumn<int>("expected");

        const QList<VoiceInfo> mixed { voice(1, "de"), voice(2, "en-gb"), voice(3, "ja"), voice(4, "en-us"),
            voice(5, "ja"), voice(6, "en-us") };
        // French stands first so that falling back to the first voice would give 1; the expected 2
        // can only come from accepting "en-gb-x-rp" as English.
        const QList<VoiceInfo> noAmerican { voice(1, "fr"), voice(2, "en-gb-x-rp"), voice(3, "en") };
        const QList<VoiceInfo> noEnglishNoJapanese { voice(7, "fr"), voice(8, "de") };
        // "jam" begins with "ja" and "enm" with "en". A bare prefix test would pick 2 for
        // Japanese, where the row expects the fallback, 1.
        const QList<VoiceInfo> lookalikes { voice(1, "fr"), voice(2, "jam"), voice(3, "enm") };

        const QList<VoiceInfo> withFlite { voice(1, "en-us"), engineVoice(2, "flite", "awb"),
            engineVoice(3, "flite", "rms"), engineVoice(4, "flite", "slt"), voice(5, "ja") };

        // Voice 3 is Japanese too and comes earlier, so getting 5 shows that the identifier is
        // compared before the language.
        QTest::newRow("installed voice is taken exactly") << mixed << idOf(5) << 5;
        // Were the ranking applied to whatever is asked for, one of the Flite voices 2 to 4 would
        // come out here.
        QTest::newRow("an English voice chosen by id stays chosen") << withFlite << idOf(1) << 1;
        QTest::newRow("second-language default is not drawn to the English ranking")
            << withFlite << defaultSecondVoiceId() << 5;
        QTest::newRow("first-language default picks the first en-us") << mixed << defaultFirstVoiceId() << 4;
        QTest::newRow("first-language default without en-us picks other English")
            << noAmerican << defaultFirstVoiceId() << 2;
        QTest::newRow("second-language default picks the first Japanese") << mixed << defaultSecondVoiceId() << 3;
        QTest::newRow("first-language default without English picks the first voice")
            << noEnglishNoJapanese << defaultFirstVoiceId() << 7;
        QTest::newRow("second-language default without Japanese picks the first voice")
            << noEnglishNoJapanese << defaultSecondVoiceId() << 7;
        QTest::newRow("language codes that merely start alike do not count")
            << lookalikes << defaultSecondVoiceId() << 1;
        QTest::newRow("unknown identifier picks the first voice") << mixed << idOf(99) << 1;
        QTest::newRow("null identifier picks the first voice") << mixed << VoiceId {} << 1;
        QTest::newRow("no voices installed gives none") << QList<VoiceInfo> {} << defaultFirstVoiceId() << 0;
    }

    void match()
    {
        QFETCH(QList<VoiceInfo>, voices);
        QFETCH(VoiceId, wanted);
        QFETCH(int, expected);
        const auto found = bestVoiceMatch(voices, wanted);
        // A mismatch returns from the test here, so the check below is skipped only in the row
        // that expects no voice.
        QCOMPARE(found.has_value(), expected != 0);
        // Names from engineVoice() are numbers above 0 and are used directly. Other names convert
        // to 0, and the tag is read from the identifier: "en-us" with last byte 1 gives 1.
        if (found)
            QCOMPARE(found->name.toInt() > 0 ? found->name.toInt() : int(found->id[15]), expected);
    }

    // The 1st-language default follows the measured ranking, not the order of the list: of the
    // measured voices there are, the one with the lowest word error rate.
    void defaultFollowsTheMeasuredRanking_data()
    {
        QTest::addColumn<QList<VoiceInfo>>("voices");
        QList<VoiceInfo> flite;
        std::uint8_t tag = 1;
        for (const char *name : { "slt", "awb", "kal16", "rms" })
            flite << engineVoice(tag++, "flite", name);
        QList<VoiceInfo> reversed(flite.rbegin(), flite.rend());
        // The result is dereferenced unchecked, so each name in the list above must have a
        // measured rate.
        const auto rate = [](const VoiceInfo &v) { return *measuredWordErrorRate(v.id); };
        QList<VoiceInfo> withoutTheBest = flite;
        // removeAt() takes an index, hence the subtraction of begin() from the iterator found.
        withoutTheBest.removeAt(std::min_element(flite.begin(), flite.end(),
                                    [&](const VoiceInfo &a, const VoiceInfo &b) { return rate(a) < rate(b); })
            - flite.begin());

        // The unmeasured en-us voice stands first, so simply taking the first American voice would
        // fail this row.
        QTest::newRow("every Flite voice after an espeak-ng one") << (QList<VoiceInfo> { voice(9, "en-us") } + flite);
        QTest::newRow("every Flite voice, listed the other way round") << reversed;
        QTest::newRow("the best one missing") << withoutTheBest;
        QTest::newRow("an unmeasured voice of the engine beside measured ones")
            << (QList<VoiceInfo> { engineVoice(9, "flite", "unmeasured") } + withoutTheBest);
    }

    void defaultFollowsTheMeasuredRanking()
    {
        QFETCH(QList<VoiceInfo>, voices);
        // The expected voice is worked out from the rates themselves, so new measurements need no
        // change here. Unmeasured voices are passed over, and on a tie the strict comparison keeps
        // the earlier one.
        std::optional<VoiceInfo> lowest;
        for (const VoiceInfo &v : voices) {
            const auto rate = measuredWordErrorRate(v.id);
            if (rate && (!lowest || *rate < *measuredWordErrorRate(lowest->id)))
                lowest = v;
        }
        QVERIFY(lowest);
        const auto found = bestVoiceMatch(voices, defaultFirstVoiceId());
        QVERIFY(found);
        QCOMPARE(found->name, lowest->name);
    }
};

QTEST_GUILESS_MAIN(TestBestVoiceMatch)
#include "test_best_voice_match.moc"
