// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::language;

// Makes the language type known to Qt's meta-type system, through which the test table stores the
// column and QFETCH reads it back.
Q_DECLARE_METATYPE(cardeon::language::InterfaceLanguage)

// Qt's own dialogs speak the interface's language like the program, and stay as they come without
// Qt's translations.
class TestQtTexts : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxButtons_data();
    void messageBoxButtons();
    void widgetsHearOfTheChange();
};

void TestQtTexts::messageBoxButtons_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<bool>("qtTranslations");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("quit");
    // Both Japanese rows expect this same text, because it is the program's own and does not
    // depend on whether Qt's catalogues are found.
    const QString japaneseQuit = QStringLiteral("cardeonの終了(&X)");
    QTest::newRow("Japanese, Qt's texts missing")
        << InterfaceLanguage::Japanese << false << QStringLiteral("Cancel") << QStringLiteral("Close") << japaneseQuit;
    QTest::newRow("Japanese") << InterfaceLanguage::Japanese << true << QStringLiteral("キャンセル")
                              << QStringLiteral("閉じる") << japaneseQuit;
    // Qt's English texts are its source texts; its English catalogue is empty.
    QTest::newRow("English") << InterfaceLanguage::English << true << QStringLiteral("Cancel")
                             << QStringLiteral("Close") << QStringLiteral("E&xit");
    QTest::newRow("English, Qt's texts missing") << InterfaceLanguage::English << false << QStringLiteral("Cancel")
                                                 << QStringLiteral("Close") << QStringLiteral("E&xit");
}

void TestQtTexts::messageBoxButtons()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(bool, qtTranslations);
    QFETCH(QString, cancel);
    QFETCH(QString, close);
    QFETCH(QString, quit);
    // An empty folder stands in for Qt's translations folder, so the rows without Qt's texts find
    // no catalogue there. It is removed when the function returns, after the translators that were
    // pointed at it.
    QTemporaryDir empty;
    const QString folder = qtTranslations ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : empty.path();
    InterfaceTranslators translators(QStringLiteral("cardeon"), folder);
    // The language is set before the message box is built, because the buttons take their texts
    // when they are created.
    QVERIFY(translators.use(language));
    // True in one row only: Japanese with Qt's folder. English with the same folder still gives
    // false, since it has no Qt texts to load.
    QCOMPARE(translators.hasQtTexts(), qtTranslations && language == InterfaceLanguage::Japanese);

    QMessageBox box(QMessageBox::Question, QStringLiteral("cardeon"), QStringLiteral("?"),
        QMessageBox::Cancel | QMessageBox::Close);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    QCOMPARE(box.button(QMessageBox::Close)->text(), close);
    QCOMPARE(QCoreApplication::translate("MenuTable", "cardeonの終了(&X)"), quit);
}

// A widget that counts the language changes it is told of.
class LanguageListener : public QWidget
{
public:
    int changes = 0;

protected:
    // Counts first and then passes the event on, so the widget's normal handling still takes
    // place.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

void TestQtTexts::widgetsHearOfTheChange()
{
    LanguageListener listener;
    InterfaceTranslators translators(QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QVERIFY(translators.use(InterfaceLanguage::English));
    // Qt posts the language change to the top-level widgets instead of calling them directly, so
    // the count stays as it was until the events are processed.
    QCoreApplication::processEvents();
    // Only growth is checked from here on, because one change of language may deliver more than
    // one event.
    const int afterEnglish = listener.changes;
    QVERIFY(afterEnglish > 0);
    QVERIFY(translators.use(InterfaceLanguage::Japanese));
    QCoreApplication::processEvents();
    QVERIFY(listener.changes > afterEnglish);
    // The source text is already Japanese, so with Japanese in use the lookup hands it back
    // unchanged.
    QCOMPARE(QCoreApplication::translate("MenuTable", "ファイル(&F)"), QStringLiteral("ファイル(&F)"));
}

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
