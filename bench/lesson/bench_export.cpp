// SPDX-License-Identifier: GPL-3.0-or-later

// A lesson of 1,000 pages (the sample deck's phrases over and over) written to a file in each
// format, against the floor: the engines' own synthesis of the same texts with the same voices,
// one after the other on one thread, measured in the same run. Prints each export's time as a
// ratio to the floor and how many times faster than real time it ran. Goals: at most 1.5x the
// floor, at least 100x real time on 2 cores (run under `taskset -c 0,1`). --pages N for a shorter
// pass, --in-turn to render each utterance when the lesson reaches it instead of ahead,
// --default-voices for the first section alone.
//
// First with the program's default voices (what a learner gets: Flite's English, espeak-ng's
// Japanese, two synthesizers that render side by side), then with espeak-ng's voices for both.
// Each section ends with each format's encoder alone: the exported lesson's sound, already in
// memory, written again through the same writer on one thread. The encoder runs beside
// synthesis, so where the encoder alone is over 1.5x the floor, no export can meet the goal with
// that encoder. The default voices' section also cancels an Opus export half-way and prints how
// long the export took to end after it was asked to.

#include "deck/DeckReader.h"
#include "deck/PageModel.h"
#include "lessonexport/LessonExporter.h"
#include "lessonexport/LessonPlan.h"
#include "lessonexport/SoundFileWriter.h"
#include "speech/EspeakEngine.h"
#include "speech/VoiceId.h"
#include "speech/VoiceSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

using namespace cardeon;
using namespace cardeon::lessonexport;

namespace {

speech::VoiceId voiceOf(const speech::EspeakEngine &engine, const QString &language)
{
    for (const speech::VoiceInfo &voice : engine.voices()) {
        if (voice.language == language)
            return voice.id;
    }
    return {};
}

std::vector<LessonPage> benchPages(int count)
{
    deck::DeckReader::Result read
        = deck::DeckReader::readFile(QStringLiteral(CARDEON_SOURCE_DIR "/resources/data.csv"), {});
    deck::PageModel model;
    model.replaceDeck(std::move(read.pages), deck::TextDecoder(read.encoding));
    const std::vector<LessonPage> sample = lessonPages(model, { 0, model.pageCount() });
    std::vector<LessonPage> pages;
    for (int i = 0; i < count && !sample.empty(); ++i)
        pages.push_back(sample[std::size_t(i) % sample.size()]);
    return pages;
}

std::vector<std::int16_t> readSound(const QString &path, int &rate)
{
    SF_INFO info {};
    SNDFILE *file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file || info.channels != 1) {
        sf_close(file);
        return {};
    }
    std::vector<std::int16_t> samples(std::size_t(info.frames));
    samples.resize(std::size_t(sf_read_short(file, samples.data(), info.frames)));
    sf_close(file);
    rate = info.samplerate;
    return samples;
}

// Seconds the writer takes for the whole sound in one format, or a negative time on a failure.
double encoderAlone(const std::vector<std::int16_t> &samples, int rate, SoundFormat format, const QString &target)
{
    constexpr std::size_t Piece = std::size_t(1) << 16;
    QElapsedTimer timer;
    timer.start();
    SoundFileWriter writer;
    if (!writer.open(target, format, rate, QStringLiteral("bench")))
        return -1;
    for (std::size_t at = 0; at < samples.size(); at += Piece) {
        if (!writer.write(samples.data() + at, std::min(Piece, samples.size() - at)))
            return -1;
    }
    if (!writer.commit())
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Section
{
    bool defaultVoices = false;
    int pageCount = 1000;
    bool renderAhead = true;
};

// Seconds from the cancel, asked for half-way, to the export's end; negative when it did not end
// as cancelled.
double cancelDelay(const ExportRequest &request, speech::EspeakEngine &engine)
{
    std::atomic_bool cancel = false;
    QElapsedTimer sinceCancel;
    const ExportOutcome outcome = LessonExporter::run(request, engine, cancel, [&](const ExportProgress &progress) {
        if (!cancel && progress.pagesDone >= progress.pageTotal / 2) {
            sinceCancel.start();
            cancel = true;
        }
    });
    return outcome.status == ExportOutcome::Status::Cancelled ? double(sinceCancel.nsecsElapsed()) / 1e9 : -1;
}

// False when an export failed or the goals were missed.
bool runSection(const Section &section)
{
    const auto made = section.defaultVoices ? std::make_unique<speech::EspeakEngine>(speech::EspeakEngine::WithFlite)
                                            : std::make_unique<speech::EspeakEngine>();
    speech::EspeakEngine &engine = *made;
    ExportRequest request;
    request.pages = benchPages(section.pageCount);
    request.renderAhead = section.renderAhead;
    if (section.defaultVoices) {
        request.voices = { ExportVoice { speech::defaultFirstVoiceId(), -1, -1 },
            ExportVoice { speech::defaultSecondVoiceId(), -1, -1 } };
    } else {
        request.voices = { ExportVoice { voiceOf(engine, QStringLiteral("en-us")), -1, -1 },
            ExportVoice { voiceOf(engine, QStringLiteral("ja")), -1, -1 } };
    }
    request.title = QStringLiteral("bench");
    // Warm the engine (voices, the Japanese dictionary) so neither side pays for it.
    engine.render({ request.pages.front().first, false, request.voices[0].id, -1, -1 });
    engine.render({ request.pages.front().second, false, request.voices[1].id, -1, -1 });

    // The floor: the same texts, the same voices, in the lesson's order (default steps: the 1st
    // Language text, then the 2nd), on one thread.
    QElapsedTimer timer;
    timer.start();
    double spokenSeconds = 0;
    for (const LessonPage &page : request.pages) {
        for (const auto &[text, voice] :
            { std::pair { page.first, request.voices[0] }, std::pair { page.second, request.voices[1] } }) {
            const speech::RenderedSpeech speech = engine.render({ text, false, voice.id, -1, -1 });
            spokenSeconds += double(speech.samples.size()) / speech.sampleRate;
        }
    }
    const double floorSeconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%s: %d pages, %.0f s of speech, %s\n",
        section.defaultVoices ? "The program's default voices (Flite's English, espeak-ng's Japanese)"
                              : "espeak-ng's voices for both languages",
        section.pageCount, spokenSeconds, section.renderAhead ? "rendered ahead" : "each utterance rendered in turn");
    std::printf("  floor: the engines' synthesis of the lesson's texts, one after the other on one thread\n");
    std::printf("  floor                    %7.3f s  %7.0fx real time of the speech\n", floorSeconds,
        spokenSeconds / floorSeconds);

    QTemporaryDir dir;
    bool goalsMet = true;
    for (const QString &key : soundFormatKeys()) {
        request.format = *soundFormatFromKey(key);
        request.target = dir.filePath(QStringLiteral("bench") + soundFormatSuffix(request.format));
        const std::atomic_bool cancel = false;
        timer.restart();
        const ExportOutcome outcome = LessonExporter::run(request, engine, cancel);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (outcome.status != ExportOutcome::Status::Written) {
            std::printf("  %-5s failed: %s\n", qPrintable(key), qPrintable(outcome.message));
            return false;
        }
        const double ratio = seconds / floorSeconds;
        const double realTime = outcome.seconds / seconds;
        const bool met = ratio <= 1.5 && realTime >= 100;
        goalsMet = goalsMet && met;
        std::printf("  export %-5s             %7.3f s  %5.2fx the floor  %7.0fx real time (%.0f s of lesson)%s\n",
            qPrintable(key), seconds, ratio, realTime, outcome.seconds, met ? "" : "  goal missed");
    }
    std::printf("  goals (<= 1.5x the floor, >= 100x real time): %s\n", goalsMet ? "met" : "missed");

    int rate = 0;
    const std::vector<std::int16_t> lessonSound
        = readSound(dir.filePath(QStringLiteral("bench") + soundFormatSuffix(SoundFormat::Wav)), rate);
    if (lessonSound.empty()) {
        std::printf("  the exported WAV could not be read back\n");
        return false;
    }
    for (const QString &key : soundFormatKeys()) {
        const SoundFormat format = *soundFormatFromKey(key);
        const double seconds = encoderAlone(
            lessonSound, rate, format, dir.filePath(QStringLiteral("alone") + soundFormatSuffix(format)));
        if (seconds < 0) {
            std::printf("  encoder alone %-5s failed\n", qPrintable(key));
            return false;
        }
        std::printf("  encoder alone %-5s      %7.3f s  %5.2fx the floor  %7.0fx real time\n", qPrintable(key), seconds,
            seconds / floorSeconds, double(lessonSound.size()) / rate / seconds);
    }
    if (section.defaultVoices) {
        request.format = SoundFormat::Opus;
        request.target = dir.filePath(QStringLiteral("cancelled.opus"));
        const double delay = cancelDelay(request, engine);
        if (delay < 0) {
            std::printf("  the cancelled export did not end as cancelled\n");
            return false;
        }
        std::printf("  cancel half-way: the export ended %.1f ms after it was asked to\n", delay * 1000);
    }
    std::fflush(stdout);
    return goalsMet;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    Section section;
    if (const auto at = arguments.indexOf(QStringLiteral("--pages")); at > 0 && at + 1 < arguments.size())
        section.pageCount = arguments.at(at + 1).toInt();
    section.renderAhead = !arguments.contains(QStringLiteral("--in-turn"));
    section.defaultVoices = true;
    const bool defaultsMet = runSection(section);
    if (arguments.contains(QStringLiteral("--default-voices")))
        return 0;
    section.defaultVoices = false;
    const bool espeakMet = runSection(section);
    std::printf("goals: %s with the default voices, %s with espeak-ng's\n", defaultsMet ? "met" : "missed",
        espeakMet ? "met" : "missed");
    return 0;
}
