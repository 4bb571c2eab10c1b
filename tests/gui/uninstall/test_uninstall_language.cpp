// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"
#include "uninstall/UninstallDialog.h"
#include "uninstall/UninstallLanguage.h"
#include "uninstall/Uninstaller.h"

#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon;
using language::InterfaceLanguage;

// Makes the enum known to Qt's metatype system, through which the data tables carry their
// InterfaceLanguage columns from addColumn to QFETCH.
Q_DECLARE_METATYPE(cardeon::language::InterfaceLanguage)

// The uninstaller speaks the language cardeon speaks: the one chosen in cardeon's settings, else
// the system's. It only reads cardeon's settings.
class TestUninstallLanguage : public QObject
{
    Q_OBJECT
private slots:
    void followsCardeon_data();
    void followsCardeon();
    void texts_data();
    void texts();
};

// A null QByteArray stands for "no settings file at all". The rows show that 1 means Japanese, 2
// English and 0 the system's language, and that a value or file that cannot be read falls back to
// the system's language as well. The system's languages are a column, so the machine's own locale
// plays no part.
void TestUninstallLanguage::followsCardeon_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<InterfaceLanguage>("expected");
    QTest::newRow("no settings, Japanese desktop")
        << QByteArray() << QStringList { "ja-JP" } << InterfaceLanguage::Japanese;
    QTest::newRow("no settings, English desktop")
        << QByteArray() << QStringList { "en-GB" } << InterfaceLanguage::English;
    // In this row and the next the chosen language differs from the desktop's, so they pass only
    // if the setting wins.
    QTest::newRow("English chosen on a Japanese desktop")
        << QByteArray("[General]\nInterfaceLanguage=2\n") << QStringList { "ja-JP" } << InterfaceLanguage::English;
    QTest::newRow("Japanese chosen on an English desktop")
        << QByteArray("[General]\nInterfaceLanguage=1\n") << QStringList { "en-US" } << InterfaceLanguage::Japanese;
    QTest::newRow("system chosen") << QByteArray("[General]\nInterfaceLanguage=0\n") << QStringList { "ja" }
                                   << InterfaceLanguage::Japanese;
    QTest::newRow("a value that is no number")
        << QByteArray("[General]\nInterfaceLanguage=English\n") << QStringList { "ja" } << InterfaceLanguage::Japanese;
    QTest::newRow("a damaged file") << QByteArray("[General\n\xff\xfe=\n") << QStringList { "en" }
                                    << InterfaceLanguage::English;
}

void TestUninstallLanguage::followsCardeon()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, system);
    QFETCH(InterfaceLanguage, expected);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cardeon.conf"));
    // isNull() and not isEmpty(): only the rows without settings skip the file. The inner scope
    // closes the file, and so flushes it, before QSettings reads it.
    if (!settings.isNull()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(settings);
    }
    {
        // QSettings writes pending changes at the latest in its destructor. The block ends its
        // life before the checks below, so that a write by uninstallLanguage() would already be on
        // disk when they look.
        const QSettings cardeonSettings(file, QSettings::IniFormat);
        QCOMPARE(uninstall::uninstallLanguage(cardeonSettings, system), expected);
    }
    // Read only: nothing written, nothing created.
    QCOMPARE(QFile::exists(file), !settings.isNull());
    if (!settings.isNull()) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), settings);
    }
}

// The ampersands in the button texts mark the keyboard shortcuts and are part of what is compared,
// so a translation that loses one fails.
void TestUninstallLanguage::texts_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("done");
    QTest::newRow("Japanese") << InterfaceLanguage::Japanese << QStringLiteral("cardeonをアンインストールしますか？")
                              << QStringLiteral("はい(&Y)") << QStringLiteral("いいえ(&N)")
                              << QStringLiteral("アンインストールが終了しました。");
    QTest::newRow("English") << InterfaceLanguage::English << QStringLiteral("Uninstall cardeon?")
                             << QStringLiteral("&Yes") << QStringLiteral("&No")
                             << QStringLiteral("cardeon has been uninstalled.");
}

void TestUninstallLanguage::texts()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, question);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, done);
    // The uninstaller has its own catalogue, "uninstall", apart from the "cardeon" one. The
    // translators come before the dialog and outlive it, because the dialog's texts and
    // finishedText() are both read while the language is set.
    language::InterfaceTranslators translators(
        QStringLiteral("uninstall"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QVERIFY(translators.use(language));
    uninstall::UninstallDialog dialog;
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Question"))->text(), question);
    QCOMPARE(dialog.yesButton()->text(), yes);
    QCOMPARE(dialog.noButton()->text(), no);
    uninstall::UninstallResult result;
    result.record = uninstall::UninstallResult::Record::OwnFolder;
    // With no files left behind, the finishing text is the plain sentence and nothing more.
    QCOMPARE(uninstall::Uninstaller::finishedText(result), done);
    // Once a file is left, the same sentence must come first, followed by an empty line. Only this
    // beginning is checked, not the words after it.
    result.filesLeft = QStringList { QStringLiteral("/opt/cardeon/readme.txt") };
    QVERIFY(uninstall::Uninstaller::finishedText(result).startsWith(done + QStringLiteral("\n\n")));
}

QTEST_MAIN(TestUninstallLanguage)
#include "test_uninstall_language.moc"
