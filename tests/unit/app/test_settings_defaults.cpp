// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestSettings.h"

#include "deck/DisplaySettings.h"
#include "deck/RecentDecks.h"
#include "deck/StoredDataFile.h"
#include "deck/widgets/PhraseZoom.h"
#include "import/MappingMemory.h"
#include "language/InterfaceTranslators.h"
#include "lesson/LessonSettings.h"
#include "recording/ShadowingSettings.h"
#include "shell/CommandDispatcher.h"
#include "shell/LanguageSwitch.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "shell/WindowGeometry.h"
#include "speech/VoiceSettings.h"
#include "speech/widgets/CompanionBinding.h"
#include "speech/widgets/CompanionWindow.h"
#include "speech/widgets/FuriganaBinding.h"
#include "speech/widgets/WordHighlight.h"
#include "study/widgets/StudyPreferences.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>

using namespace cardeon;
using shell::SettingDefinition;
using shell::SettingsStore;
using shell::SettingType;

namespace {

// A note type whose field mapping an import remembers.
cardeon::import::NoteType rememberedNoteType()
{
    // The test stores a mapping under this note type and later recalls it under the same one.
    // Building both from one function keeps them alike; otherwise the recall would look for a
    // mapping stored under another description.
    return { 1, QStringLiteral("Basic"), { QStringLiteral("Front"), QStringLiteral("Back") }, true, false };
}

} // namespace

namespace {

// A value as its part reads it: a number, or the bytes of a block, or a text.
using Reader = std::function<QVariant(SettingsStore &)>;

// QByteArray's constructor copies the bytes, so the result stays valid after the span's source is
// gone. That matters because readers pass data from temporaries, such as the settings object that
// voicesOf returns.
QVariant bytesOf(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

template <std::size_t N> QVariant bytesOf(const std::array<std::uint8_t, N> &bytes)
{
    return bytesOf(std::span(bytes));
}

// A pointer to member picks the field, so one helper serves the single-number lesson settings. The
// settings object is built and read anew on each call, so nothing from before a reset can linger
// in it.
QVariant lessonValue(const SettingsStore &store, std::int32_t lesson::LessonSettings::*member)
{
    lesson::LessonSettings settings;
    settings.read(store);
    return settings.*member;
}

QVariant lessonArrayValue(const SettingsStore &store,
    std::array<std::int32_t, lesson::LessonSettings::stepCount> lesson::LessonSettings::*member, std::size_t index)
{
    lesson::LessonSettings settings;
    settings.read(store);
    return (settings.*member).at(index);
}

speech::VoiceSettings voicesOf(const SettingsStore &store)
{
    speech::VoiceSettings voices;
    voices.readIds(store);
    voices.readSpeedsAndPitches(store);
    return voices;
}

speech::Language languageOf(std::size_t index)
{
    return index == 0 ? speech::Language::First : speech::Language::Second;
}

// Every stored value, read the way the part that uses it reads it at start-up.
std::map<std::string_view, Reader> readers()
{
    namespace setting = shell::setting;
    // The keys are views, not copies, of the names in the setting definitions, so those
    // definitions must outlive the map.
    std::map<std::string_view, Reader> read;
    read[setting::windowWidth.name] = [](const SettingsStore &s) { return shell::startSize(s).width(); };
    read[setting::windowHeight.name] = [](const SettingsStore &s) { return shell::startSize(s).height(); };
    read[setting::settingsRecord.name]
        = [](const SettingsStore &s) { return bytesOf(shell::encodeSettingsBlock(shell::loadSettingsBlock(s))); };
    read[setting::dataFile.name] = [](const SettingsStore &s) { return deck::StoredDataFile::read(s).path; };
    // The delimiter in its stored form: 44 comma, 9 tab.
    read[setting::delimiter.name]
        = [](const SettingsStore &s) { return deck::StoredDataFile::read(s).delimiter == ',' ? 44 : 9; };
    for (std::size_t field = 0; field < setting::fieldShown.size(); ++field) {
        read[setting::fieldShown[field].name] = [field](const SettingsStore &s) {
            deck::DisplaySettings display;
            display.read(s);
            return display.shown[field];
        };
    }
    read[setting::headerRow.name] = [](const SettingsStore &s) {
        deck::DisplaySettings display;
        display.read(s);
        return display.headerRow;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        read[setting::voiceId[i].name]
            = [i](const SettingsStore &s) { return bytesOf(voicesOf(s).of(languageOf(i)).id); };
        read[setting::voiceSpeed[i].name] = [i](const SettingsStore &s) { return voicesOf(s).of(languageOf(i)).speed; };
        read[setting::voicePitch[i].name] = [i](const SettingsStore &s) { return voicesOf(s).of(languageOf(i)).pitch; };
    }
    using L = lesson::LessonSettings;
    read[setting::pauseBeforeSpeaking.name]
        = [](const SettingsStore &s) { return lessonValue(s, &L::pauseBeforeSpeaking); };
    read[setting::restAfterReveal.name] = [](const SettingsStore &s) { return lessonValue(s, &L::restAfterReveal); };
    read[setting::neverReveal.name] = [](const SettingsStore &s) { return lessonValue(s, &L::neverReveal); };
    read[setting::onePageOnly.name] = [](const SettingsStore &s) { return lessonValue(s, &L::onePageOnly); };
    read[setting::startOnCurrentPage.name]
        = [](const SettingsStore &s) { return lessonValue(s, &L::startOnCurrentPage); };
    read[setting::revealPoint.name] = [](const SettingsStore &s) { return lessonValue(s, &L::revealPoint); };
    for (std::size_t i = 0; i < L::stepCount; ++i) {
        read[setting::pauseAfterStep[i].name]
            = [i](const SettingsStore &s) { return lessonArrayValue(s, &L::pauseAfterStep, i); };
        read[setting::stepOn[i].name] = [i](const SettingsStore &s) { return lessonArrayValue(s, &L::stepOn, i); };
    }
    // A recent deck's delimiter and page belong to the deck in the same slot.
    for (std::size_t slot = 0; slot < setting::recentFile.size(); ++slot) {
        // A list too short for the slot gives an empty text, the form defaultOf uses for text
        // settings. With one deck in the list, slot 0 gives its path and slot 1 gives the empty
        // text.
        read[setting::recentFile[slot].name] = [slot](const SettingsStore &s) {
            deck::RecentDecks recent;
            recent.read(s);
            return slot < recent.entries().size() ? recent.entries()[slot].path : QString();
        };
        // Writes a path into the slot before reading, because after a reset there would be no deck
        // to hold a delimiter or page. The entry is then found by its path, so nothing assumes
        // that slot 3 ends up at position 3. The deck is returned by value, since the list it
        // comes from ends with this call. This write is why Reader takes a store that is not
        // const.
        auto slotDeck = [slot](SettingsStore &s) {
            const QString path = QStringLiteral("/decks/slot%1.csv").arg(slot);
            s.writeString(setting::recentFile[slot], path);
            deck::RecentDecks recent;
            recent.read(s);
            return recent.entries().at(std::size_t(recent.indexOf(path)));
        };
        read[setting::recentDelimiter[slot].name]
            = [slotDeck](SettingsStore &s) { return slotDeck(s).delimiter == ',' ? 44 : 9; };
        read[setting::recentPage[slot].name] = [slotDeck](SettingsStore &s) { return slotDeck(s).page; };
    }
    // The window's own size counts as 0.
    read[setting::textSize.name] = [](SettingsStore &s) {
        QWidget window;
        auto *field = new QPlainTextEdit(&window);
        deck::PhraseZoom zoom({ field }, &s);
        zoom.readSetting();
        // QFontInfo gives the size in pixels even when the font was set in points. If the window's
        // font measures 13 pixels, a zoom of 13 is reported as 0 and a zoom of 30 as 30.
        return zoom.pixelSize() == QFontInfo(window.font()).pixelSize() ? 0 : zoom.pixelSize();
    };
    read[setting::highlightWords.name] = [](SettingsStore &s) {
        speech::WordHighlight highlight(&s);
        highlight.readSetting();
        return highlight.switchedOn() ? 1 : 0;
    };
    read[setting::furigana.name] = [](SettingsStore &s) {
        shell::CommandDispatcher commands;
        return speech::FuriganaBinding({}, s, commands, {}, nullptr).choice();
    };
    read[setting::interfaceLanguage.name] = [](SettingsStore &s) {
        language::InterfaceTranslators translators(QStringLiteral("cardeon"), QString());
        return language::storedValue(shell::LanguageSwitch(s, translators, {}).choice());
    };
    read[setting::shadowingMargin.name]
        = [](SettingsStore &s) { return recording::ShadowingSettings::read(s).marginMilliseconds; };
    read[setting::takesPerDeck.name]
        = [](SettingsStore &s) { return recording::ShadowingSettings::read(s).takesPerDeck; };
    read[setting::shadowingGrades.name]
        = [](SettingsStore &s) { return recording::ShadowingSettings::read(s).gradesStudy ? 1 : 0; };
    read[setting::showCompanion.name] = [](SettingsStore &s) {
        shell::CommandDispatcher commands;
        speech::CompanionBinding companion(commands, s, nullptr);
        companion.start();
        return companion.window() ? 1 : 0;
    };
    // The character at its home counts as no place kept.
    const auto companionPlace = [](SettingsStore &s, bool left) -> QVariant {
        shell::CommandDispatcher commands;
        // A place can be read only from a window, so the character is switched on here, whatever
        // the test stored or cleared before.
        s.writeDword(shell::setting::showCompanion, 1);
        speech::CompanionBinding companion(commands, s, nullptr);
        companion.start();
        const speech::CompanionWindow *window = companion.window();
        // A text equals no numeric default, so a missing window fails the comparison after the
        // reset and names the cause.
        if (!window)
            return QStringLiteral("no character");
        // Home depends on the screen and on the window's size, so it is worked out from the live
        // values instead of a fixed point. Both coordinates must match: a window moved only
        // sideways reports its real x and its real y.
        const QPoint home = speech::CompanionWindow::homePosition(
            QGuiApplication::primaryScreen()->availableGeometry(), window->size());
        const QPoint place = window->pos();
        if (place == home)
            return 0;
        return left ? place.x() : place.y();
    };
    read[setting::importMappings.name] = [](SettingsStore &s) -> QVariant {
        const std::optional<import::FieldMapping> mapping = import::MappingMemory::recall(s, rememberedNoteType());
        return mapping ? mapping->toText() : QString();
    };
    read[setting::companionLeft.name] = [companionPlace](SettingsStore &s) { return companionPlace(s, true); };
    read[setting::companionTop.name] = [companionPlace](SettingsStore &s) { return companionPlace(s, false); };
    // Builds a reader for one study preference. The inner lambda keeps the member pointer by
    // value, so it can stay in the map after this call has returned.
    const auto studyValue = [](int study::StudyPreferences::*member) {
        return [member](const SettingsStore &s) {
            study::StudyPreferences preferences;
            preferences.read(s);
            return preferences.*member;
        };
    };
    read[setting::studyRetention.name] = studyValue(&study::StudyPreferences::retentionPercent);
    read[setting::studyNewPerDay.name] = studyValue(&study::StudyPreferences::newPerDay);
    read[setting::studyGradeWait.name] = studyValue(&study::StudyPreferences::gradeWaitSeconds);
    return read;
}

// The table's default in the form its reader gives.
QVariant defaultOf(const SettingDefinition &entry)
{
    switch (entry.type) {
    case SettingType::Dword:
        return entry.dwordDefault;
    case SettingType::Binary: {
        // Starts as size zero bytes, then copies the table's bytes over the front: with a size of
        // 8 and 3 default bytes, 5 zeros follow. The default must not be longer than size, since
        // the copy has no bound of its own.
        QByteArray bytes(entry.size, '\0');
        std::copy(entry.binaryDefault.begin(), entry.binaryDefault.end(), bytes.begin());
        return bytes;
    }
    case SettingType::String:
        break;
    }
    return QString();
}

// A stored value unlike the default, so that a part that ignored the reset would show it.
void storeOtherThanDefault(SettingsStore &store, const SettingDefinition &entry)
{
    // Entries are told apart by address, which works because the table holds pointers to the
    // setting objects themselves. The mapping is stored through MappingMemory so that recall can
    // find it for the same note type.
    if (&entry == &shell::setting::importMappings) {
        import::FieldMapping mapping;
        mapping.sources[2] = { 1 };
        import::MappingMemory::remember(store, rememberedNoteType(), mapping);
        return;
    }
    // Apart from the interface language, a dword default of 1 is replaced by 0 and any other by
    // 30, so 0 becomes 30. A default of 30 would be stored unchanged, and the inequality check in
    // the test is there to expose that.
    switch (entry.type) {
    case SettingType::Dword:
        // The language choice knows three values; any other one means its default.
        if (&entry == &shell::setting::interfaceLanguage)
            store.writeDword(entry, 2);
        else
            store.writeDword(entry, entry.dwordDefault == 1 ? 0 : 30);
        break;
    case SettingType::Binary:
        store.writeBinary(entry, std::vector<std::uint8_t>(std::size_t(entry.size), 0x5a));
        break;
    case SettingType::String:
        store.writeString(entry, QStringLiteral("/elsewhere/%1.csv").arg(QLatin1String(entry.name.data())));
        break;
    }
}

} // namespace

// Checks that the settings table and the code that reads the settings agree on the defaults. The
// table drives the test with one row per entry: all settings are changed, then removed, and the
// row's entry is read before and after the removal through its part's own code.
class TestSettingsDefaults : public QObject
{
    Q_OBJECT
private slots:
    void resetGivesEveryPartTheTablesDefault_data();
    void resetGivesEveryPartTheTablesDefault();
};

void TestSettingsDefaults::resetGivesEveryPartTheTablesDefault_data()
{
    QTest::addColumn<int>("index");
    int index = 0;
    // Only the index travels with the row; the test looks the entry up again, so the table must
    // keep its order between the two calls.
    for (const SettingDefinition *entry : shell::settingsTable())
        QTest::newRow(entry->name.data()) << index++;
}

void TestSettingsDefaults::resetGivesEveryPartTheTablesDefault()
{
    QFETCH(int, index);
    const SettingDefinition &entry = *shell::settingsTable()[static_cast<std::size_t>(index)];
    if (&entry == &shell::setting::openVoiceMode)
        QSKIP("written at the process end for the record; the program never reads it back");
    const auto all = readers();
    const auto reader = all.find(entry.name);
    // A setting added to the table without a reader above stops here, so the map cannot fall
    // behind the table unnoticed.
    QVERIFY2(reader != all.end(), "a value in the table that no part reads");

    test::TestSettings settings;
    // All settings are changed, not just this row's, since some readers load several at once.
    for (const SettingDefinition *other : shell::settingsTable())
        storeOtherThanDefault(settings.store(), *other);
    // Shows that the reader follows the store. Without this check, a reader that gave the default
    // whatever was stored would pass.
    QVERIFY(reader->second(settings.store()) != defaultOf(entry));
    settings.store().removeAll();
    QCOMPARE(reader->second(settings.store()), defaultOf(entry));
}

// Some readers create widgets, which need the QApplication that QTEST_MAIN sets up when Qt Widgets
// is in use.
QTEST_MAIN(TestSettingsDefaults)
#include "test_settings_defaults.moc"
