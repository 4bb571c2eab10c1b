// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/EspeakLibrary.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QDir>
#include <QFileInfo>

#include <cstring>

struct audio_object;

// espeak-ng 1.51 opens a sound device of its own through libpcaudio when it starts, whatever
// output mode it is given: libpcaudio probes the sound server with libpulse's 30 s connection
// timeout, so a frozen server would hold the library's start, and with it everything waiting on
// the library, for that long. cardeon takes every sample from the synthesis callback and plays it
// on its own connection, which has its deadline: the library is given no device. The program's
// own definition comes first in the symbol lookup, before libpcaudio's; the library handles a
// missing device (it plays nothing itself in synchronous mode).
extern "C" {
struct audio_object *create_audio_device_object(
    const char *device, const char *applicationName, const char *description);
struct audio_object *create_audio_device_object(const char *, const char *, const char *) { return nullptr; }
}

namespace cardeon::speech {

namespace {

// Large enough that one call carries a good stretch of sound, small enough that the first
// sound of an utterance is handed on quickly.
constexpr int ChunkMilliseconds = 40;

// An empty name is refused first, because QDir reads an empty path as the working directory.
bool holdsData(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("phontab"))).isFile();
}

// Runs inside espeak_Synth, on the thread that called synthesize() and with m_mutex held, so a
// sink that called back into this class would deadlock. Returning 1 ends the synthesis, 0 lets it
// go on.
int onSynth(short *wave, int count, espeak_EVENT *events)
{
    auto *sink = events ? static_cast<EspeakLibrary::Sink *>(events->user_data) : nullptr;
    if (!sink)
        return 0;
    // Events go out before the chunk's samples, so a sink knows the words and phonemes before it
    // gets their sound. A word at text position 1 is reported as character 0.
    for (espeak_EVENT *e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        // Word places count from 1; a word of no length marks a voice change, not a word.
        if (e->type == espeakEVENT_WORD && e->length > 0
            && !sink->word(e->audio_position, e->text_position - 1, e->length))
            return 1;
        if (e->type != espeakEVENT_PHONEME)
            continue;
        // The name is not always terminated within its eight bytes.
        const QByteArrayView name(e->id.string, qsizetype(strnlen(e->id.string, sizeof e->id.string)));
        if (!sink->phoneme(e->audio_position, name))
            return 1;
    }
    // espeak-ng signals the end with a null wave, and a chunk may hold events but no sound;
    // neither reaches samples().
    if (wave && count > 0 && !sink->samples(wave, std::size_t(count)))
        return 1;
    return 0;
}

} // namespace

EspeakLibrary &EspeakLibrary::instance()
{
    static EspeakLibrary library;
    return library;
}

QString EspeakLibrary::resolveDataFolder(const QString &choice)
{
    QString folder = choice.isEmpty() ? qEnvironmentVariable("ESPEAK_DATA_PATH") : choice;
    if (folder.isEmpty())
        return QStringLiteral(CARDEON_ESPEAK_DATA_DIR);
    // With "/opt/tts" chosen, an existing "/opt/tts/espeak-ng-data" wins; otherwise "/opt/tts"
    // comes back unchecked, and useFolder() decides whether it holds data.
    const QString inner = QDir(folder).filePath(QStringLiteral("espeak-ng-data"));
    return QFileInfo(inner).isDir() ? inner : folder;
}

// The caller must hold m_mutex, since this changes the state of the whole process's library.
bool EspeakLibrary::useFolder(const QString &dataFolder)
{
    if (!holdsData(dataFolder))
        return false;
    if (!m_initialised) {
        const QByteArray path = dataFolder.toLocal8Bit();
        // Returns the sample rate, or a value of zero or less on failure. m_initialised then stays
        // false, so the next call tries again. DONT_EXIT keeps espeak-ng from ending the process
        // when its data cannot be loaded.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, ChunkMilliseconds, path.constData(),
            espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0)
            return false;
        espeak_SetSynthCallback(&onSynth);
        m_initialised = true;
        m_folder = dataFolder;
    } else if (m_folder != dataFolder) {
        espeak_ng_InitializePath(dataFolder.toLocal8Bit().constData());
        m_folder = dataFolder;
        m_voice.clear();
    }
    return true;
}

QList<EspeakLibrary::Voice> EspeakLibrary::voices(const QString &dataFolder)
{
    const std::lock_guard lock(m_mutex);
    if (m_prepared && m_prepared->first == dataFolder) {
        QList<Voice> prepared = std::move(m_prepared->second);
        m_prepared.reset();
        return prepared;
    }
    m_prepared.reset();
    return listVoices(dataFolder);
}

void EspeakLibrary::prepare(const QString &dataFolder)
{
    const std::lock_guard lock(m_mutex);
    // An empty list is kept too, so after an unusable folder the next voices() for it returns
    // empty without looking again.
    m_prepared.emplace(dataFolder, listVoices(dataFolder));
}

QList<EspeakLibrary::Voice> EspeakLibrary::listVoices(const QString &dataFolder)
{
    QList<Voice> result;
    if (!useFolder(dataFolder))
        return result;
    const espeak_VOICE **list = espeak_ListVoices(nullptr);
    for (; list && *list; ++list) {
        const espeak_VOICE *v = *list;
        // The "mb/" voices are left out because they need the separate MBROLA synthesizer.
        if (!v->identifier || !v->languages || std::strncmp(v->identifier, "mb/", 3) == 0)
            continue;
        Voice voice;
        voice.identifier = v->identifier;
        voice.name = QString::fromUtf8(v->name).replace(QLatin1Char('_'), QLatin1Char(' '));
        // languages: a priority byte, then the first language's name.
        voice.language = QString::fromUtf8(v->languages + 1).toLower();
        voice.male = v->gender == 1;
        result.append(voice);
    }
    return result;
}

bool EspeakLibrary::synthesize(const QString &dataFolder, const QByteArray &voice, int rate, int pitch,
    const QByteArray &utf8, bool ssml, Sink &sink)
{
    const std::lock_guard lock(m_mutex);
    m_prepared.reset();
    if (!useFolder(dataFolder))
        return false;
    // A voice element in tagged text carries over into the next utterance: set it every time.
    if (espeak_SetVoiceByName(voice.constData()) != EE_OK)
        return false;
    m_voice = voice;
    // Set on every call, as another engine sharing the library may have left its own rate and
    // pitch.
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    unsigned int flags = espeakCHARS_UTF8 | (ssml ? espeakSSML : 0U);
    // The size counts the terminating zero. Output is synchronous, so the sink is used only until
    // this returns and may live on the caller's stack; its address comes back to onSynth() as
    // user_data.
    return espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, flags, nullptr, &sink)
        == EE_OK;
}

} // namespace cardeon::speech
