// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/FuriganaBinding.h"

#include "speech/JapaneseReader.h"
#include "speech/widgets/FuriganaView.h"

#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "shell/widgets/MenuActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace cardeon::speech {

namespace {

// Decides for each field whether its furigana show, from the stored choice, the interface language
// and the field's voice. The constructor builds one view per field, all sharing one reader, and
// refresh() pushes the decision to them. The menu command and a language change call refresh()
// themselves; nothing here watches the voices, so a caller has to do it when one changes. Until
// the first refresh() the views have not been switched on.
const shell::SettingDefinition &choiceSetting = shell::setting::furigana;

// The interface's language as its catalogue names it: the English one translates this code.
bool interfaceIsEnglish()
{
    // translate() hands back its source text when no catalogue has an entry, so without a
    // translation this compares "ja" and yields false.
    return QCoreApplication::translate("cardeon::speech::FuriganaBinding", "ja", "the interface language's code")
        == u"en";
}

} // namespace

FuriganaBinding::FuriganaBinding(std::vector<Field> fields, shell::SettingsStore &settings,
    shell::CommandDispatcher &commands, std::function<bool(Language)> voiceIsJapanese, QWidget *menuOwner,
    QObject *parent)
    : QObject(parent)
    , m_fields(std::move(fields))
    , m_settings(settings)
    , m_voiceIsJapanese(std::move(voiceIsJapanese))
    , m_menuOwner(menuOwner)
    , m_reader(std::make_unique<JapaneseReader>())
{
    for (const Field &field : m_fields) {
        // Views are added in field order because refresh() pairs m_views[i] with m_fields[i]. The
        // callback uses m_reader, which is declared before m_views and so outlives them.
        m_views.push_back(std::make_unique<FuriganaView>(
            field.edit, [this](const QString &text) { return m_reader->furigana(text); }));
    }
    commands.setAction(shell::CommandId::FuriganaOnOff, [this] { switchOnOrOff(); });
    if (m_menuOwner)
        m_menuOwner->installEventFilter(this);
    showChoice();
}

FuriganaBinding::~FuriganaBinding() = default;

int FuriganaBinding::choice() const
{
    std::int32_t stored = choiceSetting.dwordDefault;
    m_settings.readDword(choiceSetting, stored);
    // Folds whatever number is stored into three values: -3 becomes -1, 7 becomes 1, 0 stays 0.
    return stored < 0 ? -1 : stored != 0 ? 1 : 0;
}

bool FuriganaBinding::switchedOn() const
{
    const int stored = choice();
    return stored < 0 ? interfaceIsEnglish() : stored != 0;
}

void FuriganaBinding::refresh()
{
    const bool on = switchedOn();
    // An empty voiceIsJapanese function counts as no Japanese voice, which hides the furigana
    // everywhere.
    for (std::size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->setShown(on && m_voiceIsJapanese && m_voiceIsJapanese(m_fields[i].language));
    showChoice();
}

void FuriganaBinding::switchOnOrOff()
{
    // Flips what is in effect, not the raw value: with -1 stored and an English interface they are
    // on, so 0 is written. From then on the language no longer decides.
    m_settings.writeDword(choiceSetting, switchedOn() ? 0 : 1);
    refresh();
}

void FuriganaBinding::showChoice()
{
    if (QAction *action = shell::menuAction(m_menuOwner, shell::CommandId::FuriganaOnOff)) {
        action->setCheckable(true);
        action->setChecked(switchedOn());
    }
}

// A change of the interface language changes what "as the language says" means.
bool FuriganaBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menuOwner && event->type() == QEvent::LanguageChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

} // namespace cardeon::speech
