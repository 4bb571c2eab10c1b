// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceLanguage.h"
#include "language/InterfaceTranslators.h"
#include "shell/LanguageSwitch.h"
#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::language;
using cardeon::shell::LanguageSwitch;
using cardeon::shell::SettingsStore;

// Checks how the interface language is derived and how a change of it reaches the program's texts.
// The data-driven tests cover the pure rules: locale list to language, choice over locale, and
// stored number to choice. The last two tests join a settings store, the translators and a
// LanguageSwitch: a choice made through the switch goes into the store and into the translators,
// and a later switch on the same file picks it up with applyStored. The metatype declarations let
// the enums travel through the test data tables.
Q_DECLARE_METATYPE(cardeon::language::InterfaceLanguage)
Q_DECLARE_METATYPE(cardeon::language::LanguageChoice)

// The interface language: the system's unless the settings menu chose one, kept in the store.
class TestInterfaceLanguage : public QObject
{
    Q_OBJECT
private slots:
    void localeRule_data();
    void localeRule();
    void choiceOverridesLocale_data();
    void choiceOverridesLocale();
    void storedValues_data();
    void storedValues();
    void switchKeepsTheChoiceUntilTheReset();
    void switchingChangesTheProgramsTexts();
};

void TestInterfaceLanguage::localeRule_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<InterfaceLanguage>("expected");
    QTest::newRow("ja-JP") << QStringList { "ja-JP", "ja" } << InterfaceLanguage::Japanese;
    QTest::newRow("ja alone") << QStringList { "ja" } << InterfaceLanguage::Japanese;
    QTest::newRow("ja_JP.UTF-8 as the environment spells it")
        << QStringList { "ja_JP.UTF-8" } << InterfaceLanguage::Japanese;
    QTest::newRow("upper case JA") << QStringList { "JA-jp" } << InterfaceLanguage::Japanese;
    QTest::newRow("en-US") << QStringList { "en-US" } << InterfaceLanguage::English;
    QTest::newRow("German") << QStringList { "de-DE", "de" } << InterfaceLanguage::English;
    QTest::newRow("C locale") << QStringList { "C" } << InterfaceLanguage::English;
    QTest::newRow("nothing known") << QStringList {} << InterfaceLanguage::English;
    // The whole language part has to match, because "jam" also begins with "ja".
    QTest::newRow("Jamaican Creole is not Japanese") << QStringList { "jam" } << InterfaceLanguage::English;
    // The first entry decides alone; a later Japanese entry does not win over it.
    QTest::newRow("Japanese only second") << QStringList { "en-GB", "ja-JP" } << InterfaceLanguage::English;
}

void TestInterfaceLanguage::localeRule()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(InterfaceLanguage, expected);
    QCOMPARE(languageOfLocale(uiLanguages), expected);
    // With no choice made, the combined function must agree with the plain locale rule for the
    // same list.
    QCOMPARE(interfaceLanguage(LanguageChoice::FollowSystem, uiLanguages), expected);
}

void TestInterfaceLanguage::choiceOverridesLocale_data()
{
    QTest::addColumn<LanguageChoice>("choice");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<InterfaceLanguage>("expected");
    QTest::newRow("English on a Japanese system")
        << LanguageChoice::English << QStringList { "ja-JP" } << InterfaceLanguage::English;
    QTest::newRow("Japanese on an English system")
        << LanguageChoice::Japanese << QStringList { "en-US" } << InterfaceLanguage::Japanese;
    QTest::newRow("Japanese on a C locale")
        << LanguageChoice::Japanese << QStringList { "C" } << InterfaceLanguage::Japanese;
    QTest::newRow("system on a Japanese system")
        << LanguageChoice::FollowSystem << QStringList { "ja-JP" } << InterfaceLanguage::Japanese;
}

void TestInterfaceLanguage::choiceOverridesLocale()
{
    QFETCH(LanguageChoice, choice);
    QFETCH(QStringList, uiLanguages);
    QFETCH(InterfaceLanguage, expected);
    QCOMPARE(interfaceLanguage(choice, uiLanguages), expected);
}

void TestInterfaceLanguage::storedValues_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<LanguageChoice>("choice");
    QTest::newRow("0 follows the system") << 0 << LanguageChoice::FollowSystem;
    QTest::newRow("1 Japanese") << 1 << LanguageChoice::Japanese;
    QTest::newRow("2 English") << 2 << LanguageChoice::English;
    // Numbers outside 0 to 2 fall back to the system's language, so a damaged value cannot leave
    // the program without one.
    QTest::newRow("an unknown value follows the system") << 7 << LanguageChoice::FollowSystem;
    QTest::newRow("a negative value follows the system") << -1 << LanguageChoice::FollowSystem;
}

void TestInterfaceLanguage::storedValues()
{
    QFETCH(int, stored);
    QFETCH(LanguageChoice, choice);
    QCOMPARE(choiceFromStored(stored), choice);
    // The way back holds for 0 to 2 alone: 7 is read as FollowSystem, which is stored as 0 and not
    // as 7.
    if (stored >= 0 && stored <= 2)
        QCOMPARE(storedValue(choice), stored);
}

void TestInterfaceLanguage::switchKeepsTheChoiceUntilTheReset()
{
    // The folder is deleted with this object. It is declared first, so it outlives the stores that
    // keep their file in it.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cardeon.conf"));
    InterfaceTranslators translators(QStringLiteral("cardeon"), folder.path());
    {
        // The inner block ends this store and its switch before a second pair opens the same file,
        // as a restart would.
        SettingsStore store(file);
        LanguageSwitch languages(store, translators, { QStringLiteral("ja-JP") });
        QCOMPARE(languages.choice(), LanguageChoice::FollowSystem);
        QCOMPARE(languages.language(), InterfaceLanguage::Japanese);
        languages.choose(LanguageChoice::English);
        QCOMPARE(translators.current(), InterfaceLanguage::English);
    }
    // The next start finds the choice.
    SettingsStore store(file);
    LanguageSwitch languages(store, translators, { QStringLiteral("ja-JP") });
    QCOMPARE(languages.choice(), LanguageChoice::English);
    // Building the switch gives access to the stored choice; this call is what applies it to the
    // translators.
    languages.applyStored();
    QCOMPARE(translators.current(), InterfaceLanguage::English);
    // The settings reset deletes every value: the system's language again.
    store.removeAll();
    // The switch gets no call between the reset and this check, so its answer has to follow the
    // store and not a choice remembered from before.
    QCOMPARE(languages.choice(), LanguageChoice::FollowSystem);
    QCOMPARE(languages.language(), InterfaceLanguage::Japanese);
}

void TestInterfaceLanguage::switchingChangesTheProgramsTexts()
{
    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("cardeon.conf")));
    InterfaceTranslators translators(QStringLiteral("cardeon"), folder.path());
    // The C locale means English when nothing is chosen, so applyStored on the empty store must
    // already bring in the English texts.
    LanguageSwitch languages(store, translators, { QStringLiteral("C") });
    // The text is looked up again at each call, since a string translated once would not follow a
    // later switch. The source text is itself the Japanese caption, so in Japanese it has to come
    // back unchanged.
    auto file = [] { return QCoreApplication::translate("MenuTable", "ファイル(&F)"); };
    languages.applyStored();
    QCOMPARE(file(), QStringLiteral("&File"));
    languages.choose(LanguageChoice::Japanese);
    QCOMPARE(file(), QStringLiteral("ファイル(&F)"));
    // Going back to English shows that the switch to Japanese did not use up the English texts.
    languages.choose(LanguageChoice::English);
    QCOMPARE(file(), QStringLiteral("&File"));
}

QTEST_GUILESS_MAIN(TestInterfaceLanguage)
#include "test_interface_language.moc"
