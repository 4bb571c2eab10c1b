// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a PNG strip of the mouth for one spoken sentence, so anyone can see how it moves:
//
//   mouth_strip [--voice LANG] [--female] [--step MS] [--records FILE] OUT.png [TEXT]
//
// The records come from the real speech engine speaking TEXT in the first voice of language LANG
// (default "en"), sampled every MS milliseconds of the sound (default 60). With --records the
// records are read from FILE instead, one record a line as eight numbers 0 to 255 (lines starting
// with # are skipped). Each frame is the mouth as the window shows it, labelled with its time.
#include "mouth/MouthRecord.h"
#include "mouth/MouthRenderer.h"
#include "speech/EspeakEngine.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

using namespace cardeon;

namespace {

// One moment of the mouth. The time counts from the start of the sound when speech is recorded,
// and is the position in the file times the step when records are read.
struct Frame
{
    qint64 milliseconds = 0;
    mouth::MouthRecord record;
};

// What both sources hand to strip(). Records read from a file leave male at false, so such a strip
// is drawn with that value whatever voice options are given.
struct Recording
{
    std::vector<Frame> frames;
    bool male = false;
};

// Splits at runs of spaces, tabs and commas, so "1, 2 3,4 5 6 7 8" is accepted. One bad number
// rejects the whole line, so a half-filled record never gets out.
std::optional<mouth::MouthRecord> parseRecord(const QString &line)
{
    const QStringList parts = line.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (parts.size() != 8)
        return std::nullopt;
    std::array<std::uint8_t, 8> b {};
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        const int v = parts[i].toInt(&ok);
        // The range is checked before the cast, because 256 would otherwise wrap round to 0 and
        // pass as a good value.
        if (!ok || v < 0 || v > 255)
            return std::nullopt;
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    }
    return mouth::MouthRecord { b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7] };
}

// Times are made up from the step: with a step of 60 the third record gets 120 ms. One bad line
// gives up the whole file, while a file with no records gives an empty recording, which is not a
// failure.
std::optional<Recording> readRecords(const QString &path, int step)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mouth_strip: cannot read %s\n", qPrintable(path));
        return std::nullopt;
    }
    Recording recording;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Skipped lines count too, so that the number in the error message is the one an editor
        // shows.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto record = parseRecord(line);
        if (!record) {
            std::fprintf(stderr, "mouth_strip: %s:%d: expected eight numbers 0 to 255\n", qPrintable(path), lineNumber);
            return std::nullopt;
        }
        recording.frames.push_back({ static_cast<qint64>(recording.frames.size()) * step, *record });
    }
    return recording;
}

// Speaks the text and keeps the latest mouth record at every step of the sound.
std::optional<Recording> recordSpeech(const QString &text, const QString &language, bool female, int step)
{
    speech::EspeakEngine engine;
    std::optional<speech::VoiceInfo> voice;
    for (const speech::VoiceInfo &v : engine.voices()) {
        // The hyphen keeps the match to whole language tags: "en" takes "en" and "en-us", but not
        // a longer tag that merely begins with the same letters.
        const bool languageMatches = v.language == language || v.language.startsWith(language + QLatin1Char('-'));
        // Differs from the female flag means a male voice without --female and a female one with
        // it. The first match in the engine's order wins.
        if (languageMatches && v.male != female) {
            voice = v;
            break;
        }
    }
    if (!voice || !engine.open(voice->id)) {
        std::fprintf(stderr, "mouth_strip: no voice for language %s\n", qPrintable(language));
        return std::nullopt;
    }

    Recording recording;
    recording.male = voice->male;
    // Shared by the handlers below: mouthChanged overwrites it and the sampler copies it. Of
    // several changes between two ticks, just the last one reaches the strip.
    mouth::MouthRecord latest = mouth::StartingMouthRecord;
    QElapsedTimer clock;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.setInterval(step);
    // The time is read from the clock rather than counted in ticks, so a late tick still carries
    // its true time. The handlers hold references to locals, which works because exec() keeps this
    // function running until the speech has ended.
    QObject::connect(&sampler, &QTimer::timeout, [&] { recording.frames.push_back({ clock.elapsed(), latest }); });
    QObject::connect(&engine, &speech::SpeechEngine::mouthChanged, [&](mouth::MouthRecord r) { latest = r; });
    // The clock starts with the sound and not with speak(), which keeps the time the engine needs
    // beforehand out of the labels. The frame at 0 is added by hand, since the timer first fires
    // after one full interval.
    QObject::connect(&engine, &speech::SpeechEngine::audioStarted, [&] {
        clock.start();
        recording.frames.push_back({ 0, latest });
        sampler.start();
    });
    QObject::connect(&engine, &speech::SpeechEngine::audioStopped, [&] {
        sampler.stop();
        // If the speech stops without having started, the clock was never started and has no valid
        // time, so the frame gets 0.
        recording.frames.push_back({ clock.isValid() ? clock.elapsed() : 0, latest });
        QCoreApplication::quit();
    });
    // Ends the wait when audioStopped does not come; the exit code 1 makes the function return
    // nothing. The handler captures nothing, so it may outlive this call.
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "mouth_strip: no end of speech within a minute\n");
        QCoreApplication::exit(1);
    });
    // Called after all connections are made, so that no signal of this utterance is missed.
    engine.speak(text, false);
    if (QCoreApplication::exec() != 0)
        return std::nullopt;
    return recording;
}

// Lays the frames out in rows of twelve, left to right and then down, each cell holding the
// enlarged picture with its label beneath.
QImage strip(const Recording &recording)
{
    constexpr int Columns = 12;
    constexpr int Scale = 2;
    constexpr int Label = 14;
    const int cellWidth = mouth::MouthImageWidth * Scale;
    const int cellHeight = mouth::MouthImageHeight * Scale + Label;
    const int count = static_cast<int>(recording.frames.size());
    // Rounds up: 12 frames need one row, 13 need two. No frames give 0, so the image height uses
    // at least one row.
    const int rows = (count + Columns - 1) / Columns;
    QImage out(Columns * cellWidth, std::max(rows, 1) * cellHeight, QImage::Format_RGB32);
    const QColor face(239, 239, 239);
    out.fill(face);

    QPainter painter(&out);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    mouth::MouthRenderer renderer;
    // Reused for all frames; drawImage has put its pixels into the strip before the next draw
    // changes it.
    QImage frame;
    for (int i = 0; i < count; ++i) {
        const Frame &f = recording.frames[static_cast<std::size_t>(i)];
        renderer.draw(frame, f.record, recording.male, face);
        // With twelve columns, frame 13 lands in column 1 of row 1, one cell width across and one
        // cell height down.
        const QPoint corner((i % Columns) * cellWidth, (i / Columns) * cellHeight);
        painter.drawImage(QRect(corner, QSize(cellWidth, cellHeight - Label)), frame);
        painter.setPen(Qt::darkGray);
        painter.drawText(QRect(corner + QPoint(0, cellHeight - Label), QSize(cellWidth, Label)), Qt::AlignCenter,
            QStringLiteral("%1 ms").arg(f.milliseconds));
    }
    return out;
}

} // namespace

// Ends with 2 for wrong usage, 1 when recording or writing fails, and 0 once the strip is saved.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a PNG strip of the talking mouth."));
    parser.addHelpOption();
    const QCommandLineOption voiceOption(QStringLiteral("voice"), QStringLiteral("Language of the voice."),
        QStringLiteral("lang"), QStringLiteral("en"));
    const QCommandLineOption femaleOption(QStringLiteral("female"), QStringLiteral("Use the female voice."));
    const QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Milliseconds between frames."),
        QStringLiteral("ms"), QStringLiteral("60"));
    const QCommandLineOption recordsOption(
        QStringLiteral("records"), QStringLiteral("Read records from a file."), QStringLiteral("file"));
    parser.addOptions({ voiceOption, femaleOption, stepOption, recordsOption });
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The PNG file to write."));
    parser.addPositionalArgument(QStringLiteral("text"), QStringLiteral("The sentence to speak."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    bool stepOk = false;
    const int step = parser.value(stepOption).toInt(&stepOk);
    // The text is required just for speaking; with --records an output name is enough and further
    // words are ignored.
    if (args.isEmpty() || !stepOk || step < 5 || step > 1000 || (!parser.isSet(recordsOption) && args.size() < 2)) {
        std::fprintf(stderr,
            "usage: mouth_strip [--voice LANG] [--female] [--step 5..1000] [--records FILE] "
            "OUT.png [TEXT]\n");
        return 2;
    }

    // The words after the output name are joined with spaces, so the sentence needs no quotes.
    // With --records no speech engine is created.
    const std::optional<Recording> recording = parser.isSet(recordsOption)
        ? readRecords(parser.value(recordsOption), step)
        : recordSpeech(args.mid(1).join(QLatin1Char(' ')), parser.value(voiceOption), parser.isSet(femaleOption), step);
    if (!recording)
        return 1;
    // The format is given outright, so the file is a PNG whatever its name ends in.
    if (!strip(*recording).save(args[0], "PNG")) {
        std::fprintf(stderr, "mouth_strip: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    std::printf("%s: %zu frames\n", qPrintable(args[0]), recording->frames.size());
    return 0;
}
