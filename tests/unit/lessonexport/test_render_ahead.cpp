// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/LessonExporter.h"
#include "lessonexport/RenderAhead.h"
#include "speech/AudioOutput.h"
#include "support/ScriptedEngine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

using namespace cardeon;
using namespace cardeon::lessonexport;
using Status = ExportOutcome::Status;

using Asked = QList<QPair<int, int>>; // playlist position, language

Q_DECLARE_METATYPE(Asked)
Q_DECLARE_METATYPE(cardeon::lesson::LessonOrder)

namespace {

// Renders every text to the same sound each time, its own for each text and voice, after a wait
// that differs from text to text, so renders on two threads finish in an order of their own. Each
// language's voice is its own synthesizer. Counts how many renders run at once; when asked, the
// next render waits (up to two seconds) for a second one to begin, so that renders that can run
// side by side are seen to, however the threads are scheduled.
class RenderingEngine final : public test::ScriptedEngine
{
public:
    speech::RenderedSpeech render(const speech::RenderRequest &request) override
    {
        const int running = ++m_running;
        int most = m_mostAtOnce.load();
        while (running > most && !m_mostAtOnce.compare_exchange_weak(most, running)) { }
        if (m_awaitCompany.exchange(false)) {
            for (int waited = 0; waited < 2000 && m_running.load() < 2; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::size_t seed = qHash(request.text) ^ std::size_t(request.voice[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(seed % 3000));
        speech::RenderedSpeech speech { true, speech::AudioOutput::SampleRate, {} };
        speech.samples.resize(std::size_t(request.text.size()) * 1500);
        for (std::size_t i = 0; i < speech.samples.size(); ++i)
            speech.samples[i] = std::int16_t(((seed + i * 7919) % 20000) - 10000);
        --m_running;
        return speech;
    }

    int synthesizerOf(const speech::VoiceId &voice) const override
    {
        return voice == standardVoices().at(0).id ? 0 : 1;
    }

    int mostAtOnce() const { return m_mostAtOnce.load(); }
    void awaitCompanyOnce() { m_awaitCompany = true; }

private:
    std::atomic_bool m_awaitCompany = false;
    std::atomic_int m_running = 0;
    std::atomic_int m_mostAtOnce = 0;
};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The sound of a lesson rendered ahead on two threads is what the lesson asks for, in its order:
// the renders handed out, and the files written, are those of rendering each utterance in turn.
class TestRenderAhead : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_request.pages = {
            { QStringLiteral("Greetings"), {}, QStringLiteral("Good morning"), QStringLiteral("おはようございます") },
            { QStringLiteral("Greetings"), {}, QStringLiteral("Thank you"), QStringLiteral("ありがとう") },
            { QStringLiteral("Travel"), {}, QString(), QStringLiteral("えき") },
        };
        m_request.voices = { ExportVoice { test::ScriptedEngine::standardVoices().at(0).id, -1, -1 },
            ExportVoice { test::ScriptedEngine::standardVoices().at(2).id, -1, -1 } };
        m_request.settings.stepOn = { 1, 0, 1, 0 };
        m_request.settings.pauseAfterStep = { 1, 0, 1, 0 };
        m_request.title = QStringLiteral("three pages");
    }

    void takesTheUtteranceAskedFor_data()
    {
        QTest::addColumn<QList<int>>("playlist");
        QTest::addColumn<Asked>("asked");
        QTest::newRow("as foreseen, an empty text among them")
            << QList<int> { 0, 1, 2 } << Asked { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 } };
        QTest::newRow("a page twice in the playlist")
            << QList<int> { 1, 1, 0 } << Asked { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
        QTest::newRow("pages skipped") << QList<int> { 0, 1, 2 } << Asked { { 2, 1 }, { 0, 0 }, { 1, 0 } };
        QTest::newRow("a language said twice a page")
            << QList<int> { 0, 1 } << Asked { { 0, 1 }, { 0, 1 }, { 1, 1 }, { 1, 1 }, { 1, 0 } };
    }

    void takesTheUtteranceAskedFor()
    {
        QFETCH(QList<int>, playlist);
        QFETCH(Asked, asked);
        const std::vector<int> order(playlist.cbegin(), playlist.cend());
        RenderAhead renders(m_request, order, m_engine);
        for (qsizetype i = 0; i < asked.size(); ++i) {
            const auto [position, language] = asked.at(i);
            const int page = order.at(std::size_t(position));
            const speech::RenderedSpeech expected = m_engine.render(RenderAhead::requestFor(m_request, page, language));
            const speech::RenderedSpeech speech = renders.take(std::size_t(position), language);
            QVERIFY(speech.rendered);
            QVERIFY2(speech.samples == expected.samples, qPrintable(QStringLiteral("utterance %1").arg(i)));
        }
    }

    void writesTheFilesOfRenderingInTurn_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<lesson::LessonOrder>("order");
        QTest::addColumn<bool>("sideBySide"); // both languages spoken: their renders overlap
        QTest::newRow("1st and 2nd Language")
            << QList<int> { 1, 0, 1, 0 } << 1 << lesson::LessonOrder::PageOrder << true;
        QTest::newRow("every step, each page three times")
            << QList<int> { 1, 1, 1, 1 } << 3 << lesson::LessonOrder::PageOrder << true;
        QTest::newRow("random order") << QList<int> { 1, 0, 0, 1 } << 2 << lesson::LessonOrder::Random << true;
        QTest::newRow("2nd Language only") << QList<int> { 0, 0, 1, 1 } << 1 << lesson::LessonOrder::PageOrder << false;
    }

    void writesTheFilesOfRenderingInTurn()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, repeats);
        QFETCH(lesson::LessonOrder, order);
        QFETCH(bool, sideBySide);
        RenderingEngine engine;
        QTemporaryDir dir;
        ExportRequest request = m_request;
        std::copy(steps.cbegin(), steps.cend(), request.settings.stepOn.begin());
        request.repeats = repeats;
        request.order = order;
        request.seed = 7;
        request.format = SoundFormat::Flac;
        const std::atomic_bool cancel = false;
        std::array<QList<QByteArray>, 2> written;
        for (const bool ahead : { false, true }) {
            request.renderAhead = ahead;
            if (ahead && sideBySide)
                engine.awaitCompanyOnce();
            request.target = dir.filePath(ahead ? QStringLiteral("ahead.flac") : QStringLiteral("in-turn.flac"));
            const ExportOutcome outcome = LessonExporter::run(request, engine, cancel);
            QCOMPARE(outcome.message, QString());
            QCOMPARE(outcome.status, Status::Written);
            for (const QString &path : outcome.files)
                written.at(std::size_t(ahead)).append(contentsOf(path));
            if (!ahead)
                QCOMPARE(engine.mostAtOnce(), 1);
        }
        QCOMPARE(engine.mostAtOnce() > 1, sideBySide);
        QCOMPARE(written[1].size(), 4);
        QVERIFY(written[1].at(0).size() > 10'000); // sound, not just a header
        for (qsizetype i = 0; i < written[0].size(); ++i)
            QVERIFY2(written[1].at(i) == written[0].at(i), qPrintable(QStringLiteral("file %1 differs").arg(i)));
    }

    // Leaving with sound still being rendered ends at once: the threads stop after the
    // utterance each is at.
    void leavesWhileRendering()
    {
        const std::vector<int> order(2000, 0);
        RenderAhead renders(m_request, order, m_engine);
        QVERIFY(renders.take(0, 0).rendered);
    }

private:
    RenderingEngine m_engine;
    ExportRequest m_request;
};

QTEST_GUILESS_MAIN(TestRenderAhead)
#include "test_render_ahead.moc"
