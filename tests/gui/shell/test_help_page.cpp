// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "language/InterfaceTranslators.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace cardeon;
using language::InterfaceLanguage;

Q_DECLARE_METATYPE(cardeon::language::InterfaceLanguage)

namespace {

QString helpPage(const char *name)
{
    QFile file(QStringLiteral(CARDEON_SOURCE_DIR "/resources/pages/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A menu's title as the help page names it: without its mnemonic, "学習(&U)" as 学習, "&Study" as Study.
QString plainTitle(QString title)
{
    title.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return title.remove(QLatin1Char('&'));
}

// A key as the help page writes it: <kbd>Alt</kbd>+<kbd>1</kbd>; the Japanese page draws the arrows.
QString keyInHelp(const QKeyCombination &combination, bool japanese)
{
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts.append(QStringLiteral("Ctrl"));
    if (modifiers & Qt::ShiftModifier)
        parts.append(QStringLiteral("Shift"));
    if (modifiers & Qt::AltModifier)
        parts.append(QStringLiteral("Alt"));
    QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    if (japanese) {
        static const QHash<QString, QString> arrows { { QStringLiteral("Up"), QStringLiteral("↑") },
            { QStringLiteral("Down"), QStringLiteral("↓") }, { QStringLiteral("Left"), QStringLiteral("←") },
            { QStringLiteral("Right"), QStringLiteral("→") } };
        key = arrows.value(key, key);
    }
    parts.append(key);
    for (QString &part : parts)
        part = QStringLiteral("<kbd>%1</kbd>").arg(part);
    return parts.join(QLatin1Char('+'));
}

} // namespace

// The help page of each language is true to the window: every menu of the menu bar has its row in
// the page's table of menus, and every key a menu shows is told on the page.
class TestHelpPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void menusAndKeysAreTold_data();
    void menusAndKeysAreTold();

private:
    std::unique_ptr<language::InterfaceTranslators> m_translators;
};

void TestHelpPage::initTestCase()
{
    m_translators = std::make_unique<language::InterfaceTranslators>(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TestHelpPage::cleanup() { QVERIFY(m_translators->use(InterfaceLanguage::Japanese)); }

void TestHelpPage::menusAndKeysAreTold_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("Japanese") << InterfaceLanguage::Japanese << helpPage("how.html");
    QTest::newRow("English") << InterfaceLanguage::English << helpPage("how_en.html");
}

void TestHelpPage::menusAndKeysAreTold()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, page);
    QVERIFY(!page.isEmpty());
    QVERIFY(m_translators->use(language));
    test::MainWindowFixture f;
    QVERIFY(f.start(QSize(600, 580)));

    QStringList untold;
    int keysShown = 0;
    for (const QAction *menuAction : f.window->menuBar()->actions()) {
        const QMenu *menu = menuAction->menu();
        QVERIFY(menu);
        const QString title = plainTitle(menu->title());
        if (!page.contains(QStringLiteral("<tr><td>%1</td>").arg(title)))
            untold.append(QStringLiteral("menu %1").arg(title));
        for (const QAction *action : menu->actions()) {
            // A menu item shows its key after a tab.
            const QString shown = action->text().section(QLatin1Char('\t'), 1);
            if (shown.isEmpty())
                continue;
            ++keysShown;
            const QKeySequence keys = QKeySequence::fromString(shown, QKeySequence::PortableText);
            const QString told = keys.isEmpty() ? shown : keyInHelp(keys[0], language == InterfaceLanguage::Japanese);
            if (!page.contains(told))
                untold.append(QStringLiteral("%1 (%2)").arg(told, action->text()));
        }
    }
    QVERIFY(keysShown > 0);
    QVERIFY2(untold.isEmpty(), qPrintable(untold.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestHelpPage)
#include "test_help_page.moc"
