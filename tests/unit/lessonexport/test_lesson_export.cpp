// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/LessonExporter.h"
#include "lessonexport/SoundFileWriter.h"
#include "speech/EspeakEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace cardeon;
using namespace cardeon::lessonexport;
using Status = ExportOutcome::Status;

// Exports a small lesson of three pages into a temporary folder and judges the result from the
// files alone. Qt Test runs initTestCase first, which creates the engine and finds the two voices
// that most tests then share. A test takes a request from threePages, changes what its case needs
// and hands it to LessonExporter::run, which returns when the export is over. For a written
// lesson, decode and voicedStarts find when speech is heard and cueStarts reads when the subtitles
// say it is; for a cancelled or failed one the folder listing must be empty.
Q_DECLARE_METATYPE(SoundFormat)
Q_DECLARE_METATYPE(cardeon::lesson::LessonOrder)

namespace {

// Allowed difference for whole lengths and for single cue times. It has to be wider than the 10 ms
// windows in which voicedStarts measures.
constexpr double ToleranceSeconds = 0.050;

// Samples of one channel, so their number divided by the rate is the length in seconds. A rate of
// 0 marks a file that could not be opened, and seconds() then gives 0 without dividing.
struct Decoded
{
    int rate = 0;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

Decoded decode(const QString &path)
{
    Decoded decoded;
    // libsndfile expects the format in this structure to be 0 when a file is opened for reading,
    // and fills in the rate and channel count itself.
    SF_INFO info {};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return decoded;
    decoded.rate = info.samplerate;
    // Room for 4096 frames, where a frame holds one sample for each channel. The read below counts
    // in frames too, not in single samples.
    std::vector<float> frames(std::size_t(info.channels) * 4096);
    for (;;) {
        const sf_count_t got = sf_readf_float(file, frames.data(), 4096);
        if (got <= 0)
            break;
        // Keeps the first channel of the interleaved data. With two channels, frame 3 starts at
        // index 6. Keeping both would double the length that seconds() reports.
        for (sf_count_t i = 0; i < got; ++i)
            decoded.samples.push_back(frames[std::size_t(i * info.channels)]);
    }
    sf_close(file);
    return decoded;
}

// Starts of the stretches of sound in 10 ms windows, where a stretch ends after at least 400 ms
// of quiet (gaps inside a sentence are shorter; the pauses of the lesson fixture are longer).
std::vector<double> voicedStarts(const Decoded &sound)
{
    // 10 ms in whole samples: at a rate of 22050 this is 220. A remainder at the end that does not
    // fill a window is not looked at.
    const std::size_t window = std::size_t(sound.rate / 100);
    std::vector<double> starts;
    double lastVoiced = -1;
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window) {
        double energy = 0;
        for (std::size_t i = at; i < at + window; ++i)
            energy += double(sound.samples[i]) * sound.samples[i];
        // Root mean square of the window, against samples that run from -1 to 1. Windows at or
        // below 0.005 count as quiet, so faint noise from a lossy format does not start a stretch.
        const bool voiced = std::sqrt(energy / double(window)) > 0.005;
        const double time = double(at) / sound.rate;
        if (!voiced)
            continue;
        // The gap is measured from the last voiced window, not from the start of the stretch, so a
        // long sentence stays in one piece. After sound at 1.00 s, sound at 1.30 s carries the
        // stretch on, while sound at 1.50 s begins a new one. The -1 stands for no sound so far.
        if (lastVoiced < 0 || time - lastVoiced > 0.4)
            starts.push_back(time);
        lastVoiced = time;
    }
    return starts;
}

// Reads the start time of each cue in seconds: a line that begins "00:01:02.500 --> " gives 62.5.
// A file that cannot be opened gives an empty list, which the callers catch by checking the number
// of cues.
std::vector<double> cueStarts(const QString &vttPath)
{
    QFile file(vttPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The multiline option lets ^ match at the start of each line and not just at the start of the
    // file.
    static const QRegularExpression timing(
        QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)\\.(\\d\\d\\d) --> "), QRegularExpression::MultilineOption);
    std::vector<double> starts;
    auto matches = timing.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext()) {
        const auto m = matches.next();
        starts.push_back(m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt()
            + m.captured(4).toInt() / 1000.0);
    }
    return starts;
}

// A WebVTT file with its cue times taken out: the texts in order.
QString withoutTimes(const QString &vttPath)
{
    QFile file(vttPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Takes out whole lines that begin with two digits and a colon. The line breaks stay, so two
    // files with the same cues at slightly different times become equal.
    static const QRegularExpression timing(QStringLiteral("^\\d\\d:.*$"), QRegularExpression::MultilineOption);
    return QString::fromUtf8(file.readAll()).remove(timing);
}

// Takes the first voice whose language is exactly the one asked for. Without a match it returns an
// empty id, which initTestCase turns into a failure.
speech::VoiceId voiceOf(const speech::EspeakEngine &engine, const QString &language)
{
    for (const speech::VoiceInfo &voice : engine.voices()) {
        if (voice.language == language)
            return voice.id;
    }
    return {};
}

// Waits for the mount command and reports success for exit code 0 alone. A command that cannot be
// started or that crashes gives a negative result, so a machine without mount counts as not
// permitted too.
bool mountTmpfs(const QString &dir, const QString &options)
{
    return QProcess::execute(QStringLiteral("mount"),
               { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options, QStringLiteral("tmpfs"),
                   dir })
        == 0;
}

void unmount(const QString &dir) { QProcess::execute(QStringLiteral("umount"), { dir }); }

} // namespace

// A lesson written to a file with the real espeak-ng, decoded again with libsndfile: the sound is
// the lesson's utterances and pauses, the subtitles start where their speech is heard, and a
// cancelled or failed export leaves no file behind.
class TestLessonExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // One engine serves the whole class; the test that needs Flite builds its own. The voices
        // must be looked up after this, as they come from the engine's list.
        m_engine = std::make_unique<speech::EspeakEngine>();
        m_english = voiceOf(*m_engine, QStringLiteral("en-us"));
        m_japanese = voiceOf(*m_engine, QStringLiteral("ja"));
        // If this or the next check fails, Qt Test runs none of the test functions, so they can
        // rely on both voices.
        QVERIFY(m_english != speech::VoiceId {});
        QVERIFY(m_japanese != speech::VoiceId {});
    }

    void soundIsUtterancesAndPauses_data()
    {
        QTest::addColumn<SoundFormat>("format");
        QTest::newRow("Ogg Opus") << SoundFormat::Opus;
        QTest::newRow("MP3") << SoundFormat::Mp3;
        QTest::newRow("FLAC") << SoundFormat::Flac;
        QTest::newRow("WAV") << SoundFormat::Wav;
    }

    void soundIsUtterancesAndPauses()
    {
        QFETCH(SoundFormat, format);
        QTemporaryDir dir;
        ExportRequest request = threePages(dir.filePath(QStringLiteral("lesson") + soundFormatSuffix(format)));
        request.format = format;
        const std::atomic_bool cancel = false;
        const ExportOutcome outcome = LessonExporter::run(request, *m_engine, cancel);
        // Compared before the status so that a failed export shows its reason in the test log.
        QCOMPARE(outcome.message, QString());
        QCOMPARE(outcome.status, Status::Written);
        QCOMPARE(outcome.files.size(), 4);

        // Each page: its 1st Language text, 1 s, its 2nd Language text, 1 s.
        double expected = 0;
        // Follows the default steps 1 and 3 with the pauses of 1 s from threePages. The pause
        // after the last text counts as well, so pauses make up 6 s of the file.
        for (const LessonPage &page : request.pages)
            expected += utteranceSeconds(page.first, m_english) + 1 + utteranceSeconds(page.second, m_japanese) + 1;
        const Decoded sound = decode(request.target);
        QVERIFY2(std::abs(sound.seconds() - expected) <= ToleranceSeconds,
            qPrintable(QStringLiteral("%1 s decoded, %2 s expected").arg(sound.seconds()).arg(expected)));

        const std::vector<double> heard = voicedStarts(sound);
        const std::vector<double> cues = cueStarts(LessonExporter::companionFiles(request.target).at(0));
        // Three pages with two spoken steps make 6 cues. The number heard must be the same, which
        // works because the 1 s pauses exceed the 400 ms that voicedStarts takes as the end of a
        // stretch.
        QCOMPARE(cues.size(), std::size_t(6));
        QCOMPARE(heard.size(), cues.size());
        for (std::size_t i = 0; i < cues.size(); ++i)
            QVERIFY2(std::abs(cues[i] - heard[i]) <= ToleranceSeconds,
                qPrintable(QStringLiteral("cue %1 at %2 s, heard at %3 s").arg(i).arg(cues[i]).arg(heard[i])));
    }

    // Rendering ahead on two threads (Flite's English beside espeak-ng's Japanese, the program's
    // default voices) writes the lesson that rendering each utterance in turn does: the same
    // utterances in the same order at the same times. (Both engines vary their sound by a few
    // samples from one render to the next, so the sound is not the same to the byte.)
    void renderingAheadWritesTheSameLesson_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<lesson::LessonOrder>("order");
        QTest::newRow("1st and 2nd Language") << QList<int> { 1, 0, 1, 0 } << 1 << lesson::LessonOrder::PageOrder;
        QTest::newRow("every step, each page twice")
            << QList<int> { 1, 1, 1, 1 } << 2 << lesson::LessonOrder::PageOrder;
        QTest::newRow("random order") << QList<int> { 1, 0, 0, 1 } << 1 << lesson::LessonOrder::Random;
        QTest::newRow("2nd Language only") << QList<int> { 0, 0, 1, 1 } << 1 << lesson::LessonOrder::PageOrder;
    }

    void renderingAheadWritesTheSameLesson()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, repeats);
        QFETCH(lesson::LessonOrder, order);
        speech::EspeakEngine engine(speech::EspeakEngine::WithFlite);
        QTemporaryDir dir;
        // The target stays empty here, since each pass of the loop below sets its own file name.
        ExportRequest request = threePages({});
        request.voices = { ExportVoice { speech::defaultFirstVoiceId(), -1, -1 },
            ExportVoice { speech::defaultSecondVoiceId(), -1, -1 } };
        std::copy(steps.cbegin(), steps.cend(), request.settings.stepOn.begin());
        request.repeats = repeats;
        request.order = order;
        // Both passes draw from the same seed, so the random case gives the same page order twice
        // and its texts can be compared.
        request.seed = 7;
        const std::atomic_bool cancel = false;
        std::array<double, 2> seconds {};
        std::array<QString, 2> cueTexts;
        std::array<std::vector<double>, 2> starts;
        // The bool also serves as the index: 0 holds the lesson rendered in turn, 1 the one
        // rendered ahead. The request is otherwise the same in both passes.
        for (const bool ahead : { false, true }) {
            request.renderAhead = ahead;
            request.target = dir.filePath(ahead ? QStringLiteral("ahead.wav") : QStringLiteral("in-turn.wav"));
            const ExportOutcome outcome = LessonExporter::run(request, engine, cancel);
            QCOMPARE(outcome.message, QString());
            QCOMPARE(outcome.status, Status::Written);
            const QString subtitles = LessonExporter::companionFiles(request.target).at(0);
            seconds.at(ahead) = decode(request.target).seconds();
            cueTexts.at(ahead) = withoutTimes(subtitles);
            starts.at(ahead) = cueStarts(subtitles);
        }
        QVERIFY2(std::abs(seconds[1] - seconds[0]) <= ToleranceSeconds,
            qPrintable(QStringLiteral("%1 s rendered ahead, %2 s in turn").arg(seconds[1]).arg(seconds[0])));
        // Equal texts in equal order show that no utterance was lost, doubled or put in the wrong
        // place by the two threads.
        QCOMPARE(cueTexts[1], cueTexts[0]);
        QCOMPARE(starts[1].size(), starts[0].size());
        // Two empty lists would pass the comparisons around this line, so at least one cue is
        // required.
        QVERIFY(!starts[1].empty());
        for (std::size_t i = 0; i < starts[0].size(); ++i)
            QVERIFY2(std::abs(starts[1][i] - starts[0][i]) <= ToleranceSeconds,
                qPrintable(QStringLiteral("cue %1 at %2 s, in turn %3 s").arg(i).arg(starts[1][i]).arg(starts[0][i])));
    }

    void cancelHalfWayLeavesNothing()
    {
        QTemporaryDir dir;
        const ExportRequest request = threePages(dir.filePath(QStringLiteral("lesson.opus")));
        std::atomic_bool cancel = false;
        // The progress callback sets the flag that the running export was given, so the cancel
        // comes from inside run once a page is done and work has begun.
        const ExportOutcome outcome = LessonExporter::run(request, *m_engine, cancel, [&](const ExportProgress &p) {
            if (p.pagesDone >= 1)
                cancel = true;
        });
        QCOMPARE(outcome.status, Status::Cancelled);
        QVERIFY(outcome.message.contains(QStringLiteral("取り消しました")));
        // Hidden entries are listed too, so a temporary file whose name starts with a dot would
        // also be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void unwritableTargetLeavesNothing_data()
    {
        QTest::addColumn<QString>("mountOptions"); // empty: no mount, the folder is missing
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder that does not exist") << QString() << QStringLiteral("がない");
        QTest::newRow("read-only folder") << QStringLiteral("ro,size=1m") << QStringLiteral("書き込めない");
        // The 6 s of pauses alone come to about 264 kB at 44 kB a second, so the export runs out
        // of the 64 kB while it writes and not when it opens the file.
        QTest::newRow("full disk") << QStringLiteral("size=64k") << QStringLiteral("ディスクの空きが足りない");
    }

    void unwritableTargetLeavesNothing()
    {
        QFETCH(QString, mountOptions);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("missing"));
        if (!mountOptions.isEmpty()) {
            // The small file system is mounted over the temporary folder itself, and the export
            // writes into the mount.
            folder = dir.path();
            if (!mountTmpfs(folder, mountOptions))
                QSKIP("mounting a small file system is not permitted here");
        }
        // Unmounts on each way out from here, including the early return of a failed check. As it
        // is declared after dir, it runs before dir removes the folder, which could not be removed
        // while something is mounted on it.
        const auto cleanup = qScopeGuard([&] {
            if (!mountOptions.isEmpty())
                unmount(folder);
        });
        ExportRequest request = threePages(QDir(folder).filePath(QStringLiteral("lesson.wav")));
        request.format = SoundFormat::Wav; // 44 kB a second: more than the full disk holds
        const std::atomic_bool cancel = false;
        const ExportOutcome outcome = LessonExporter::run(request, *m_engine, cancel);
        QCOMPARE(outcome.status, Status::Failed);
        QVERIFY2(outcome.message.contains(reason), qPrintable(outcome.message));
        // The message must name the file as well as the reason.
        QVERIFY2(outcome.message.contains(QStringLiteral("lesson.wav")), qPrintable(outcome.message));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void lessonWithoutStepsWritesNothing()
    {
        QTemporaryDir dir;
        ExportRequest request = threePages(dir.filePath(QStringLiteral("lesson.wav")));
        request.settings.stepOn = { 0, 0, 0, 0 };
        const std::atomic_bool cancel = false;
        const ExportOutcome outcome = LessonExporter::run(request, *m_engine, cancel);
        QCOMPARE(outcome.status, Status::Failed);
        // The exporter gives the same text that the runner shows for a lesson without steps, so
        // the user reads one message in both places.
        QCOMPARE(outcome.message, lesson::LessonRunner::noStepMessage());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

private:
    // The base request that tests adapt: three pages, one voice for each language, and 1 s after
    // steps 1 and 3. The steps keep their defaults. Changing the pages or pauses here also changes
    // the cue count and the lengths that the sound test expects.
    ExportRequest threePages(const QString &target) const
    {
        ExportRequest request;
        request.pages = {
            { QStringLiteral("Greetings"), {}, QStringLiteral("Good morning"), QStringLiteral("おはようございます") },
            { QStringLiteral("Greetings"), {}, QStringLiteral("Thank you"), QStringLiteral("ありがとう") },
            { QStringLiteral("Travel"), {}, QStringLiteral("Where is the station"),
                QStringLiteral("えきはどこですか") },
        };
        request.settings.pauseAfterStep = { 1, 0, 1, 0 };
        request.voices = { ExportVoice { m_english, -1, -1 }, ExportVoice { m_japanese, -1, -1 } };
        request.target = target;
        request.format = SoundFormat::Wav;
        request.title = QStringLiteral("three pages");
        return request;
    }

    // Renders one text by itself with the same engine and gives its length. The two -1 values must
    // match those in the voices of threePages, or the expected length would belong to a different
    // rendering.
    double utteranceSeconds(const QString &text, const speech::VoiceId &voice) const
    {
        const speech::RenderedSpeech speech = m_engine->render({ text, false, voice, -1, -1 });
        return double(speech.samples.size()) / speech.sampleRate;
    }

    std::unique_ptr<speech::EspeakEngine> m_engine;
    speech::VoiceId m_english {};
    speech::VoiceId m_japanese {};
};

QTEST_GUILESS_MAIN(TestLessonExport)
#include "test_lesson_export.moc"
