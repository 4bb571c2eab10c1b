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

    QStringList shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + QLatin1Char('|') + box->text();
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
    // Start-up put Qt's own texts into Japanese before anything was shown.
    QMessageBox box(QMessageBox::Question, QStringLiteral("cardeon"), QStringLiteral("?"), QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

QTEST_MAIN(TestStartWithoutVoices)
#include "test_start_without_voices.moc"
