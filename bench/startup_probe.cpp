// Wall time from launch to the first frame shown, of the game's window, of an empty
// window of its size, or of that window with one caption (the least a window that
// shows any text pays: loading a font):
//   startup_probe game|empty|caption       prints the milliseconds
// It starts itself again as the program to time, so that loading, Qt's start-up and
// the first paint all count. The launch time goes to the child on its command line, on
// the system's monotonic clock, which every process reads alike (on Linux and on
// Windows, and so under Wine).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "main_window.h"
#include "window_layout.h"

namespace {

long long monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
                std::fflush(stdout);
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

// Starts this program again as the child, on the stdout and stderr of this one.
int launch(int argc, char* argv[], const QString& mode)
{
    QCoreApplication app(argc, argv);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString launched = QString::number(monotonicNs());
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, launched});
    if (!program.waitForFinished(-1)) {
        std::fprintf(stderr, "startup_probe: %s\n", qPrintable(program.errorString()));
        return 1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return child(argc, argv, argv[2], std::stoll(argv[3]));
    }
    return launch(argc, argv, QString::fromLocal8Bit(argc > 1 ? argv[1] : "game"));
}
