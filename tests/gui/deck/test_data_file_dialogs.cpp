// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/QtDataFileDesktop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace cardeon;

// The real open dialog: every deck a learner keeps is listed under a filter, and the filter (or,
// with all files shown, the file's name) decides the delimiter.
class TestDataFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void openListsTheDeckAndPicksItsDelimiter_data();
    void openListsTheDeckAndPicksItsDelimiter();
};

void TestDataFileDialogs::openListsTheDeckAndPicksItsDelimiter_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("filter"); // the filter's place in the dialog's list
    QTest::addColumn<bool>("commas");

    QTest::newRow("a .csv file under the CSV filter") << "deck.csv" << 0 << true;
    QTest::newRow("a .txt file under the text filter") << "deck.txt" << 1 << false;
    QTest::newRow("a .tsv file under the TSV filter") << "deck.tsv" << 2 << false;
    QTest::newRow("a .tsv file among all files") << "deck.tsv" << 3 << false;
    QTest::newRow("a .csv file among all files") << "deck.csv" << 3 << true;
    QTest::newRow("a file of another ending among all files") << "deck.dat" << 3 << false;
}

void TestDataFileDialogs::openListsTheDeckAndPicksItsDelimiter()
{
    QFETCH(QString, file);
    QFETCH(int, filter);
    QFETCH(bool, commas);

    QTemporaryDir dir;
    QFile deck(dir.filePath(file));
    QVERIFY(deck.open(QIODevice::WriteOnly));
    deck.close();

    QStringList listed;
    QString problem = QStringLiteral("no dialog");
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        const QStringList filters = dialog->nameFilters();
        if (filter >= filters.size()) {
            problem = QStringLiteral("filters: ") + filters.join(QLatin1String(" | "));
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(filters.at(filter));
        // The dialog lists the folder as it reads it; the file shows once it is read.
        auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
        const auto shown = [&] {
            listed.clear();
            for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
                listed.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
            return listed.contains(file);
        };
        if (!QTest::qWaitFor(shown, 5000)) {
            problem = QStringLiteral("not listed under ") + filters.at(filter);
            dialog->reject();
            return;
        }
        problem.clear();
        // Typed into the name field, as a learner does.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name)
            name->setText(file);
        static_cast<QDialog *>(dialog)->accept(); // through QDialog, where it is public
        if (dialog->isVisible()) {
            problem = QStringLiteral("the dialog took no file");
            dialog->reject();
        }
    });
    answer.start(20);

    deck::QtDataFileDesktop desktop;
    const std::optional<deck::DataFileDesktop::OpenChoice> choice = desktop.chooseFileToOpen(nullptr, dir.path());
    QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral("; listed: ") + listed.join(QLatin1Char(' '))));
    QVERIFY(choice);
    QCOMPARE(choice->path, dir.filePath(file));
    QCOMPARE(choice->commaFilter, commas);
}

QTEST_MAIN(TestDataFileDialogs)
#include "test_data_file_dialogs.moc"
