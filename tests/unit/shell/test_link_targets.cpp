// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"
#include "shell/LinkTargets.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <QFile>

using namespace cardeon::shell;

// Lets the enum travel through a QVariant, which addColumn and QFETCH rely on. The macro has to
// stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(cardeon::language::InterfaceLanguage)

// Where the About box and the help command lead.
class TestLinkTargets : public QObject
{
    Q_OBJECT
private slots:
    void shippedPagesExist();
    void mailLinkAsksForSubjectOnly();
    void pageUrlChoice();
    void howToPageInTheInterfaceLanguage_data();
    void howToPageInTheInterfaceLanguage();
};

void TestLinkTargets::shippedPagesExist()
{
    for (const QUrl &url : { LinkTargets::homePage(), LinkTargets::howToPage() }) {
        // toLocalFile() gives an empty string for a web address, so this check comes first and
        // names the real cause of a failure.
        QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
        QFile page(url.toLocalFile());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(url.toLocalFile()));
        QVERIFY(page.readAll().contains("cardeon"));
    }
    QFile notices(LinkTargets::notices().toLocalFile());
    QVERIFY2(notices.open(QIODevice::ReadOnly), qPrintable(notices.fileName()));
    QVERIFY(notices.readAll().contains("License: GPL-3+"));
    QCOMPARE(LinkTargets::homePage().fileName(), QStringLiteral("index.html"));
    // Slots run in the order of their declaration, so no interface language has been chosen yet
    // when this expects how.html and not how_en.html.
    QCOMPARE(LinkTargets::howToPage().fileName(), QStringLiteral("how.html"));
}

void TestLinkTargets::mailLinkAsksForSubjectOnly()
{
    const QUrl mail = LinkTargets::authorMail();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    // The path of a mailto URL is the recipient. It has to stay empty, with only the subject
    // filled in.
    QCOMPARE(mail.path(), QString());
    // FullyDecoded compares the readable text, not its percent-encoded form in the URL.
    QCOMPARE(
        QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("cardeonの件"));
}

void TestLinkTargets::pageUrlChoice()
{
    QTemporaryDir empty;
    QTemporaryDir holding;
    QFile page(holding.filePath(QStringLiteral("how.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();

    const QStringList folders { empty.path(), holding.path() };
    // A given address wins, even though how.html also exists in the second folder.
    QCOMPARE(LinkTargets::pageUrl(
                 QStringLiteral("https://example.org/cardeon/how.html"), QStringLiteral("how.html"), folders),
        QUrl(QStringLiteral("https://example.org/cardeon/how.html")));
    // Without an address the folders are searched in order: the first lacks how.html, so the
    // second one's file is returned.
    QCOMPARE(LinkTargets::pageUrl(QString(), QStringLiteral("how.html"), folders),
        QUrl::fromLocalFile(holding.filePath(QStringLiteral("how.html"))));
    // No folder holds index.html, so the result falls back to the first folder and names a file
    // that does not exist.
    QCOMPARE(LinkTargets::pageUrl(QString(), QStringLiteral("index.html"), folders),
        QUrl::fromLocalFile(empty.filePath(QStringLiteral("index.html"))));
}

QTEST_GUILESS_MAIN(TestLinkTargets)
#include "test_link_targets.moc"

void TestLinkTargets::howToPageInTheInterfaceLanguage_data()
{
    QTest::addColumn<cardeon::language::InterfaceLanguage>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("pageLanguage");
    QTest::newRow("Japanese") << cardeon::language::InterfaceLanguage::Japanese << QStringLiteral("how.html")
                              << QByteArray("<html lang=\"ja\">");
    QTest::newRow("English") << cardeon::language::InterfaceLanguage::English << QStringLiteral("how_en.html")
                             << QByteArray("<html lang=\"en\">");
}

void TestLinkTargets::howToPageInTheInterfaceLanguage()
{
    QFETCH(cardeon::language::InterfaceLanguage, language);
    QFETCH(QString, file);
    QFETCH(QByteArray, pageLanguage);
    cardeon::language::InterfaceTranslators translators(QStringLiteral("cardeon"), QString());
    // howToPage() takes no argument, so the language chosen by use() has to be in force before the
    // call below.
    QVERIFY(translators.use(language));
    const QUrl page = LinkTargets::howToPage();
    QCOMPARE(page.fileName(), file);
    QFile shipped(page.toLocalFile());
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(page.toLocalFile()));
    const QByteArray text = shipped.readAll();
    // The lang attribute is read from the page itself, so a page in the wrong language under the
    // right name is noticed.
    QVERIFY(text.contains(pageLanguage));
    // Each page leads to the other language's.
    QVERIFY(text.contains(file == QLatin1String("how.html") ? "href=\"how_en.html\"" : "href=\"how.html\""));
}
