// Wall time from launch to the first frame shown, of the game's window, of an empty
// window of its size, or of that window with one caption (the least a window that
// shows any text pays: loading a font):
//   startup_probe game|empty|caption       prints the milliseconds
// It starts itself again as the program to time, so that loading, Qt's start-up and
// the first paint all count.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "main_window.h"
#include "window_layout.h"

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

class FirstFrame : public QObject {
public:
    explicit FirstFrame(long long launchedNs) : launchedNs_(launchedNs) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once the paint is done and flushed to the screen.
            QTimer::singleShot(0, [this] {
                std::printf("%.2f\n", static_cast<double>(monotonicNs() - launchedNs_) / 1e6);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long launchedNs_;
    bool seen_ = false;
};

int child(int argc, char* argv[], const char* mode, long long launchedNs)
{
    QApplication app(argc, argv);
    FirstFrame probe(launchedNs);
    QWidget* window = std::strcmp(mode, "game") == 0 ? new meldina::MainWindow : new QWidget;
    if (std::strcmp(mode, "caption") == 0) {
        new QLabel(QStringLiteral("Шариков, всего:"), window);
    }
    window->setFixedSize(meldina::layout::clientSize());
    window->installEventFilter(&probe);
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return child(argc, argv, argv[2], std::atoll(argv[3]));
    }
    const char* mode = argc > 1 ? argv[1] : "game";
    const std::string launched = std::to_string(monotonicNs());
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", argv[0], "--child", mode, launched.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
