// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramRunner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace cardeon::shell;
using cardeon::app::ProgramRunner;

// Qt's own dialogs speak Japanese like the program, and stay as they were without the translation.
class TestQtTexts : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxButtons_data();
    void messageBoxButtons();
};

void TestQtTexts::messageBoxButtons_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("close");
    QTest::newRow("translation missing") << false << QStringLiteral("Cancel") << QStringLiteral("Close");
    QTest::newRow("translation installed") << true << QStringLiteral("キャンセル") << QStringLiteral("閉じる");
}

void TestQtTexts::messageBoxButtons()
{
    QFETCH(bool, installed);
    QFETCH(QString, cancel);
    QFETCH(QString, close);
    QTemporaryDir empty;
    const QString folder = installed ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : empty.path();
    std::unique_ptr<QTranslator> translator(ProgramRunner::useJapaneseQtTexts(*qApp, folder));
    QCOMPARE(translator != nullptr, installed);

    QMessageBox box(QMessageBox::Question, QStringLiteral("cardeon"), QStringLiteral("?"),
        QMessageBox::Cancel | QMessageBox::Close);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    QCOMPARE(box.button(QMessageBox::Close)->text(), close);
}

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
