// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <utility>

class QPlainTextEdit;

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::speech {

// Marks the word being heard in the field whose text is being read, as a marker pen would: an
// extra selection of the field, so its text, caret and undo history stay as they are; a long
// text scrolls so that the marked word stays in sight. Follows one
// request at a time; the mark goes when that request ends (played out or stopped), when speech
// pauses, and when the field's text changes under it. The settings menu's choice
// "HighlightWords" switches it off and on (checked: on). GUI thread.
class WordHighlight : public QObject
{
    Q_OBJECT
public:
    explicit WordHighlight(shell::SettingsStore *settings, QObject *parent = nullptr);

    void readSetting();
    bool switchedOn() const { return m_switchedOn; }
    void switchOnOrOff();

    // Request `serial` reads the field's whole text; 0 (no request) or no field follows nothing.
    void follow(QPlainTextEdit *field, std::uint64_t serial);
    // A word of request `serial` is heard now: its span in the text, in UTF-16 units.
    void showWord(std::uint64_t serial, int start, int length);
    // Every request up to `completedThrough` has ended.
    void speechEnded(std::uint64_t completedThrough);
    // The sound stopped at once: the mark goes now, and a word told of before the stop marks
    // nothing.
    void speechStopped();
    // While held, nothing is marked; the next word heard after the resume is.
    void setPaused(bool paused);
    void clear();

    // The span marked now, if any.
    std::optional<std::pair<int, int>> markedSpan() const { return m_marked; }

private:
    void stopFollowing();
    void keepInView(int start, int end);

    shell::SettingsStore *m_settings;
    QPointer<QPlainTextEdit> m_field;
    QMetaObject::Connection m_textWatch;
    std::uint64_t m_serial = 0;
    std::optional<std::pair<int, int>> m_marked;
    bool m_switchedOn = true;
    bool m_paused = false;
};

} // namespace cardeon::speech
