// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech/Language.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
} // namespace cardeon::shell

namespace cardeon::speech {

class FuriganaView;
class JapaneseReader;

// Furigana over the kanji of the language fields whose voice is Japanese. The settings menu's
// choice "Furigana" switches them on and off; until the learner chooses, they are on with the
// English interface (a learner of Japanese) and off with the Japanese one. GUI thread.
class FuriganaBinding : public QObject
{
    Q_OBJECT
public:
    struct Field
    {
        QPlainTextEdit *edit = nullptr;
        Language language = Language::First;
    };

    FuriganaBinding(std::vector<Field> fields, shell::SettingsStore &settings, shell::CommandDispatcher &commands,
        std::function<bool(Language)> voiceIsJapanese, QWidget *menuOwner, QObject *parent = nullptr);
    ~FuriganaBinding() override;

    bool switchedOn() const;
    // The stored choice: 1 on, 0 off, -1 none yet (as the interface language says).
    int choice() const;
    // Shows or hides the furigana of each field as the choice and the fields' voices say now.
    void refresh();
    const std::vector<std::unique_ptr<FuriganaView>> &views() const { return m_views; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switchOnOrOff();
    void showChoice();

    std::vector<Field> m_fields;
    shell::SettingsStore &m_settings;
    std::function<bool(Language)> m_voiceIsJapanese;
    QWidget *m_menuOwner;
    std::unique_ptr<JapaneseReader> m_reader;
    std::vector<std::unique_ptr<FuriganaView>> m_views;
};

} // namespace cardeon::speech
