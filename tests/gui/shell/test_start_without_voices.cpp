// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramRunner.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace cardeon::shell;
using cardeon::app::ProgramRunner;

// With no speech voice installed the program says so once, leaves no window and stores nothing.
// The test runs on a Japanese desktop (LANGUAGE=ja_JP), so the program speaks Japanese.
class TestStartWithoutVoices : public QObject
{
    Q_OBJECT
private slots:
    void endsWithMinusOneAndStoresNothing();
};

void TestStartWithoutVoices::endsWithMinusOneAndStoresNothing()
{
    // espeak-ng finds its voices in its data folder; an empty one holds none.
    QTemporaryDir noVoices;
    qputenv("ESPEAK_DATA_PATH", noVoices.path().toLocal8Bit());
    qputenv("CARDEON_WITHOUT_FLITE", "1");

    QStringList shown;
    QString qtCancel;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + QLatin1Char('|') + box->text();
            // Start-up put Qt's own texts into Japanese before anything was shown.
            qtCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
            QCOMPARE(box->parentWidget(), nullptr);
            box->accept();
        }
    });
    answer.start(20);

    QCOMPARE(ProgramRunner::run(*qApp), -1);
    QCOMPARE(shown, QStringList { QStringLiteral("cardeon|Text-To-Speechエンジンをインストールしてください。") });
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QCOMPARE(SettingsStore().names(), QStringList());
    QCOMPARE(qtCancel, QStringLiteral("キャンセル"));
}

QTEST_MAIN(TestStartWithoutVoices)
#include "test_start_without_voices.moc"
