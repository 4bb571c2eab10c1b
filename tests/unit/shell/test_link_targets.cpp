// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LinkTargets.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <QFile>

using namespace cardeon::shell;

// Where the About box and the help command lead.
class TestLinkTargets : public QObject
{
    Q_OBJECT
private slots:
    void shippedPagesExist();
    void mailLinkAsksForSubjectOnly();
    void pageUrlChoice();
};

void TestLinkTargets::shippedPagesExist()
{
    for (const QUrl &url : { LinkTargets::homePage(), LinkTargets::howToPage() }) {
        // This is checked before the path is used, because toLocalFile() gives an empty string for
        // a URL that is not a local file.
        QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
        QFile page(url.toLocalFile());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(url.toLocalFile()));
        // Looking for the name inside shows that the page has content; an empty file would pass
        // the open above.
        QVERIFY(page.readAll().contains("cardeon"));
    }
    QFile notices(LinkTargets::notices().toLocalFile());
    QVERIFY2(notices.open(QIODevice::ReadOnly), qPrintable(notices.fileName()));
    QVERIFY(notices.readAll().contains("License: GPL-3+"));
    // The file names tell the two pages apart, which the shared content check in the loop cannot
    // do.
    QCOMPARE(LinkTargets::homePage().fileName(), QStringLiteral("index.html"));
    QCOMPARE(LinkTargets::howToPage().fileName(), QStringLiteral("how.html"));
}

void TestLinkTargets::mailLinkAsksForSubjectOnly()
{
    const QUrl mail = LinkTargets::authorMail();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    // The path of a mailto link holds the recipient, so the link carries a subject and leaves the
    // address open.
    QCOMPARE(mail.path(), QString());
    // The query may hold the subject percent-encoded; full decoding makes it comparable with the
    // readable text.
    QCOMPARE(
        QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("cardeonの件"));
}

void TestLinkTargets::pageUrlChoice()
{
    // Only the second folder gets how.html, so finding it proves that the search goes past the
    // first.
    QTemporaryDir empty;
    QTemporaryDir holding;
    QFile page(holding.filePath(QStringLiteral("how.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();

    const QStringList folders { empty.path(), holding.path() };
    // A given web address wins even though how.html exists in one of the folders.
    QCOMPARE(LinkTargets::pageUrl(
                 QStringLiteral("https://example.org/cardeon/how.html"), QStringLiteral("how.html"), folders),
        QUrl(QStringLiteral("https://example.org/cardeon/how.html")));
    QCOMPARE(LinkTargets::pageUrl(QString(), QStringLiteral("how.html"), folders),
        QUrl::fromLocalFile(holding.filePath(QStringLiteral("how.html"))));
    // No folder holds index.html, so the URL names it in the first one instead of being empty.
    QCOMPARE(LinkTargets::pageUrl(QString(), QStringLiteral("index.html"), folders),
        QUrl::fromLocalFile(empty.filePath(QStringLiteral("index.html"))));
}

QTEST_GUILESS_MAIN(TestLinkTargets)
#include "test_link_targets.moc"
