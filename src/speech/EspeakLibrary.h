// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace cardeon::speech {

// The espeak-ng library, which is one per process: it may be initialised only once and must never
// synthesise from two threads at once. Every call goes through here, under one lock, so several
// engines (one after the other, or even side by side) share it safely. Each engine names its data
// folder; the library is pointed at that folder before the engine's calls.
class EspeakLibrary
{
public:
    struct Voice
    {
        QByteArray identifier; // "gmw/en-US"
        QString name; // "English (America)"
        QString language; // "en-us"
        bool male = true;
    };

    // Receives what one synthesis produces. Returning false from a call stops the synthesis.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual bool samples(const std::int16_t *data, std::size_t count) = 0;
        virtual bool phoneme(int milliseconds, QByteArrayView name) = 0;
        // A word starts at this time; its place counts Unicode characters (code points) of the
        // text given to synthesize(), from 0.
        virtual bool word(int /*milliseconds*/, int /*characterStart*/, int /*characterLength*/) { return true; }
    };

    static EspeakLibrary &instance();

    // The folder espeak-ng would take its data from for this choice: the folder itself or its
    // "espeak-ng-data" subfolder; for an empty choice ESPEAK_DATA_PATH or the system's folder.
    static QString resolveDataFolder(const QString &choice);

    // The language voices in this data folder; empty when it holds no espeak-ng data.
    QList<Voice> voices(const QString &dataFolder);
    // Initialises the library and lists the folder's voices ahead of time, on any thread, so the
    // next voices() for that folder answers at once (or waits only for the rest of this).
    void prepare(const QString &dataFolder);
    // Speaks one utterance with the voice (identifier, optionally "+variant") into the sink.
    // False when the data folder or the voice cannot be used.
    bool synthesize(const QString &dataFolder, const QByteArray &voice, int rate, int pitch, const QByteArray &utf8,
        bool ssml, Sink &sink);

private:
    EspeakLibrary() = default;
    bool useFolder(const QString &dataFolder);
    QList<Voice> listVoices(const QString &dataFolder);

    std::mutex m_mutex;
    bool m_initialised = false;
    QString m_folder;
    QByteArray m_voice;
    // Listed by prepare(), handed out once by the next voices() for the same folder.
    std::optional<std::pair<QString, QList<Voice>>> m_prepared;
};

} // namespace cardeon::speech
