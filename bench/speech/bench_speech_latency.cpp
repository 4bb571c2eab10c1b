// SPDX-License-Identifier: GPL-3.0-or-later

// How soon speech is heard: from the speak command to the engine's audio start (sound really
// playing on the device) and to the first mouth record, and what a language switch (closing one
// voice, opening the other) adds. The floor is espeak-ng's own time to its first audio for the
// same text, measured in the same run. Starts and stops a private sound server of its own, so the
// device is awake and no user's session is touched.
#include "support/PrivateSoundServer.h"

#include "speech/EspeakEngine.h"
#include "speech/EspeakLibrary.h"
#include "speech/FliteLibrary.h"
#include "speech/PulseOutput.h"
#include "speech/TextPieces.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <QThread>
#include <QTimer>
#include <thread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

using namespace cardeon::speech;
using Clock = std::chrono::steady_clock;

namespace {

const QString Text = QStringLiteral("Good morning, shall we read the next page together?");
// Twenty words: Flite computes a sentence before its sound, so its length matters there.
const QString LongText = QStringLiteral("Please tell me where the nearest train station is because I would like to "
                                        "catch the early train tomorrow morning.");
// The Japanese voice gets Japanese: it spells Latin letters one by one, which takes seconds.
const QString JapaneseText = QStringLiteral("おはようございます。次のページを読みましょうか。");
constexpr int Rounds = 25;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QByteArray spread(const std::vector<double> &values)
{
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return values.empty()
        ? QByteArray()
        : QByteArray("(") + QByteArray::number(*least, 'f', 1) + "-" + QByteArray::number(*most, 'f', 1) + " ms)";
}

// espeak-ng alone: from the synthesis call to its first chunk of sound.
class FirstChunk final : public EspeakLibrary::Sink
{
public:
    bool samples(const std::int16_t *, std::size_t) override
    {
        m_elapsed = millisecondsSince(m_start);
        return false;
    }
    bool phoneme(int, QByteArrayView) override { return true; }
    double measure(const QString &folder, const QByteArray &voice)
    {
        m_start = Clock::now();
        EspeakLibrary::instance().synthesize(folder, voice, DefaultSpeed, DefaultPitch, Text.toUtf8(), false, *this);
        return m_elapsed;
    }

private:
    Clock::time_point m_start;
    double m_elapsed = 0;
};

struct Timing
{
    double audio = 0;
    double mouth = 0;
};

// How a round ends: the whole sound heard, or cut as soon as it is heard (only its start is
// measured), and then either left to play out its fade and the device's buffer, as after a
// sentence that ends, or followed at once by the next round.
enum class Ending
{
    Whole,
    Cut,
    CutThenAtOnce,
};

// Speaks and waits for the end; the times are from the call (or from the given start).
Timing speakOnce(
    EspeakEngine &engine, Clock::time_point start, const QString &text = Text, Ending ending = Ending::Whole)
{
    const bool cutShort = ending != Ending::Whole;
    Timing timing;
    QEventLoop loop;
    const auto started = QObject::connect(&engine, &SpeechEngine::audioStarted, &loop, [&] {
        if (timing.audio == 0)
            timing.audio = millisecondsSince(start);
        if (cutShort)
            engine.reset();
    });
    const auto mouth = QObject::connect(&engine, &SpeechEngine::mouthChanged, &loop, [&] {
        if (timing.mouth == 0)
            timing.mouth = millisecondsSince(start);
    });
    const auto stopped = QObject::connect(&engine, &SpeechEngine::audioStopped, &loop, [&] { loop.quit(); });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    engine.speak(text, false);
    loop.exec();
    if (ending == Ending::Cut)
        QThread::msleep(100);
    QObject::disconnect(started);
    QObject::disconnect(mouth);
    QObject::disconnect(stopped);
    return timing;
}

// Ten thousand words, as a whole clipboard: the stop comes while they play.
QString tenThousandWords()
{
    const QStringList words = QStringLiteral("the quick brown fox jumps over the lazy dog again").split(u' ');
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += words.at(i % words.size()) + (i % 10 == 9 ? QStringLiteral(". ") : QStringLiteral(" "));
    return text;
}

// From a stop, half a second into a long text, to the engine's end notice.
double stopLatency(EspeakEngine &engine, const QString &text)
{
    QEventLoop loop;
    Clock::time_point stoppedAt {};
    double latency = 0;
    const auto started = QObject::connect(&engine, &SpeechEngine::audioStarted, &loop, [&] {
        QTimer::singleShot(500, &loop, [&] {
            stoppedAt = Clock::now();
            engine.reset();
        });
    });
    const auto stopped = QObject::connect(&engine, &SpeechEngine::audioStopped, &loop, [&] {
        latency = millisecondsSince(stoppedAt);
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    engine.speak(text, false);
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(stopped);
    return latency;
}

// The longest Flite goes without handing anything on (the only moments a stop can end its
// work), over the pieces the engine cuts a long text into at this speed.
double longestFliteStretch(const QByteArray &voice, int wordsPerMinute, const QString &text)
{
    class Stretches final : public FliteLibrary::Sink
    {
    public:
        bool samples(const std::int16_t *, std::size_t) override { return mark(); }
        bool phoneme(int, QByteArrayView) override { return mark(); }
        bool word(int, int, int) override { return mark(); }
        void start() { m_last = Clock::now(); }
        double longest = 0;

    private:
        bool mark()
        {
            longest = std::max(longest, millisecondsSince(m_last));
            m_last = Clock::now();
            return true;
        }
        Clock::time_point m_last;
    } stretches;
    const std::vector<TextSpan> pieces = boundedPieces(text, FliteLibrary::pieceCharacters(wordsPerMinute));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        stretches.start();
        FliteLibrary::instance().synthesize(voice, wordsPerMinute, DefaultPitch,
            text.mid(pieces[i].start, pieces[i].length), stretches, { i > 0, i + 1 < pieces.size() });
    }
    return stretches.longest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrivateSoundServer server;
    if (!server.start()) {
        std::fprintf(stderr, "could not start the private sound server\n");
        return 1;
    }
    qputenv("PULSE_SERVER", server.address().toLocal8Bit());
    int status = 0;
    {
        const Clock::time_point constructed = Clock::now();
        EspeakEngine engine(EspeakEngine::WithFlite);
        const double startUp = millisecondsSince(constructed);
        // The engine reaches the sound server on its worker, a moment after it is made.
        for (int i = 0; i < 500 && !engine.usesSoundServer(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto english = engine.bestMatch(EspeakEngine::voiceIdFor("gmw/en-US"));
        const auto flite = engine.bestMatch(defaultFirstVoiceId());
        const auto japanese = engine.bestMatch(defaultSecondVoiceId());
        if (!engine.usesSoundServer() || !english || !japanese) {
            std::fprintf(stderr, "needs the sound server and the English and Japanese voices\n");
            status = 1;
        } else {
            const QString folder = EspeakLibrary::resolveDataFolder(QString());
            FirstChunk chunk;
            std::vector<double> floor;
            floor.reserve(Rounds);
            for (int i = 0; i < Rounds; ++i)
                floor.push_back(chunk.measure(folder, "gmw/en-US"));

            engine.open(english->id);
            const double firstSpeech = speakOnce(engine, Clock::now()).audio;
            // A fresh idle null device keeps its long idle latency for up to two seconds after
            // the first stream joins; the rounds below measure the settled state.
            QThread::msleep(2500);
            const double settledSpeech = speakOnce(engine, Clock::now()).audio;
            std::vector<double> audio, mouth, switched;
            for (int i = 0; i < Rounds; ++i) {
                const Timing t = speakOnce(engine, Clock::now());
                audio.push_back(t.audio);
                mouth.push_back(t.mouth);
            }
            for (int i = 0; i < Rounds; ++i) {
                const Clock::time_point start = Clock::now();
                const bool toEnglish = i % 2 != 0;
                engine.open(toEnglish ? english->id : japanese->id);
                switched.push_back(speakOnce(engine, start, toEnglish ? Text : JapaneseText).audio);
            }
            // Flite's voices: a twenty-word sentence, and switching to and from espeak-ng.
            const auto longRounds = [&](const VoiceId &voice, Ending ending) {
                engine.open(voice);
                speakOnce(engine, Clock::now(), LongText, Ending::Cut);
                std::vector<double> times;
                for (int i = 0; i < Rounds; ++i)
                    times.push_back(speakOnce(engine, Clock::now(), LongText, ending).audio);
                return times;
            };
            const VoiceId slt = EspeakEngine::fliteVoiceIdFor("slt");
            const std::vector<double> fliteAudio = longRounds(flite->id, Ending::Cut);
            const std::vector<double> sltAudio = longRounds(slt, Ending::Cut);
            const std::vector<double> afterReset = longRounds(flite->id, Ending::CutThenAtOnce);
            const std::vector<double> espeakLong = longRounds(english->id, Ending::Cut);
            std::vector<double> engineSwitched;
            for (int i = 0; i < Rounds; ++i) {
                const Clock::time_point start = Clock::now();
                const bool toFlite = i % 2 == 0;
                engine.open(toFlite ? flite->id : english->id);
                engineSwitched.push_back(speakOnce(engine, start, LongText, Ending::Cut).audio);
            }
            const QString wholeClipboard = tenThousandWords();
            const auto stopRounds = [&](const VoiceId &voice) {
                engine.open(voice);
                std::vector<double> times;
                for (int i = 0; i < 9; ++i)
                    times.push_back(stopLatency(engine, wholeClipboard));
                return times;
            };
            const std::vector<double> fliteStop = stopRounds(flite->id);
            const std::vector<double> espeakStop = stopRounds(english->id);
            // A thousand words without a single mark, the hardest text to cut well.
            QString unmarked = wholeClipboard.left(6000);
            unmarked.remove(u'.');
            double fliteStretch = 0;
            for (const QByteArray voice : { "rms", "slt", "awb", "kal16" }) {
                for (const int speed : { SpeedRange.minimum, DefaultSpeed })
                    fliteStretch = std::max(fliteStretch, longestFliteStretch(voice, speed, unmarked));
            }
            const double fa = median(fliteAudio);
            const double engineSwitch = median(engineSwitched) - (fa + median(espeakLong)) / 2;

            const double f = median(floor);
            const double a = median(audio);
            const double m = median(mouth);
            const double s = median(switched) - a;
            std::printf("floor: espeak-ng's first audio chunk             %8.3f ms\n", f);
            std::printf("speak -> audio start (heard on the device)       %8.3f ms  (%.0fx floor)  goal < 30 ms: %s\n",
                a, a / f, a < 30 ? "met" : "missed");
            std::printf("speak -> first mouth record                      %8.3f ms  (%.0fx floor)\n", m, m / f);
            std::printf("language switch adds (close, open, speak)        %8.3f ms  (%.0fx floor)  goal < 10 ms: %s\n",
                s, s / f, s < 10 ? "met" : "missed");
            std::printf("Flite's default voice (%s): speak -> audio start, 20 words\n", qPrintable(flite->name));
            std::printf(
                "                                                 %8.3f ms  (%.0fx floor)  goal <= 30 ms: %s %s\n", fa,
                fa / f, fa <= 30 ? "met" : "missed", spread(fliteAudio).constData());
            std::printf("Flite's slt: speak -> audio start, 20 words      %8.3f ms  %s\n", median(sltAudio),
                spread(sltAudio).constData());
            std::printf("  the same right after a reset                   %8.3f ms  %s (the cut sound's fade and\n"
                        "  the device's buffer play first)\n",
                median(afterReset), spread(afterReset).constData());
            std::printf("switch espeak-ng <-> Flite voice adds            %8.3f ms  (%.0fx floor)  goal < 10 ms: %s\n",
                engineSwitch, engineSwitch / f, engineSwitch < 10 ? "met" : "missed");
            for (const auto &[name, times] :
                { std::pair { "Flite", &fliteStop }, std::pair { "espeak-ng", &espeakStop } }) {
                const double stop = median(*times);
                std::printf(
                    "stop in 10,000 words -> end notice, %-9s    %8.3f ms  (%.0fx floor)  goal < 100 ms: %s %s\n", name,
                    stop, stop / f, stop < 100 ? "met" : "missed", spread(*times).constData());
            }
            std::printf("Flite's longest stretch that a stop must wait for %7.3f ms  (%.0fx floor)  goal < 100 ms: %s\n"
                        "  (every voice, slowest and natural speed, 1,000 words without a mark)\n",
                fliteStretch, fliteStretch / f, fliteStretch < 100 ? "met" : "missed");
            std::printf("engine start-up (voice list, sound server)       %8.3f ms\n", startUp);
            std::printf("first speech right after start-up                %8.3f ms\n", firstSpeech);
            std::printf("first speech once the device has settled         %8.3f ms\n", settledSpeech);
            std::printf("(medians of %d rounds; server buffer %d ms)\n", Rounds, PulseOutput::BufferMilliseconds);
        }
    }
    return status;
}
