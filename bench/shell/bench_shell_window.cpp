// SPDX-License-Identifier: GPL-3.0-or-later

// One start of a window, timed by bench_shell_startup: "cardeon" starts the program as it
// starts for a user; "bare COUNT" starts a plain main window with COUNT child widgets. Either
// prints "ready CHILDREN" once the window has painted and the event loop is idle, then ends at
// once (nothing is stored).
#include "app/ProgramRunner.h"
#include "shell/widgets/MainWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Reports once, after the first paint, when the loop has nothing left to do.
class IdleAfterPaint : public QObject
{
public:
    explicit IdleAfterPaint(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        std::printf("ready %lld\n", static_cast<long long>(m_window->findChildren<QWidget *>().size()));
        std::fflush(stdout);
        std::_Exit(0);
    }
    QWidget *m_window;
    bool m_painted = false;
};

int bareWindow(QApplication &app, int children)
{
    cardeon::app::ProgramRunner::useJapaneseFont(app);
    QMainWindow window;
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int i = 0; i < children; ++i) {
        auto *button = new QPushButton(QString::number(i), client);
        button->setGeometry((i % 10) * 50, (i / 10) * 30, 48, 28);
    }
    window.resize(600, 580);
    IdleAfterPaint idle(&window);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "bare") == 0)
        return bareWindow(app, std::atoi(argv[2]));
    std::unique_ptr<IdleAfterPaint> idle;
    return cardeon::app::ProgramRunner::run(
        app, [&](cardeon::shell::MainWindow &window) { idle = std::make_unique<IdleAfterPaint>(&window); });
}
