// How true the game's clock is: the lateness of every tick of a 60-ball round (when tick
// N runs, less N x 20 ms after Set) and the wall time from Set to the loss of a 5-ball
// round, beside the same for a plain 20 ms Qt timer that runs one tick per event.
//   clock_bench REPETITIONS INTERVALS.csv
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "main_window.h"

namespace {

using meldina::MainWindow;

constexpr int kFullRoundTicks = 900;  // 60 balls: 17 seconds and the one after
constexpr int kFiveBallLossTick = 350;

struct Run {
    std::vector<double> tickMs;  // when each tick ran, after Set
    double lossMs = 0;
};

// The game's window, timed from outside: the clock starts at Set, a tick is timed when
// the event that ran it returns, and the loss when the round is seen to have stopped.
Run playRound(MainWindow& frm, int balls)
{
    Run run;
    QElapsedTimer clock;
    const auto nowMs = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    frm.findChild<QLineEdit*>(QStringLiteral("txt_Balls"))->setText(QString::number(balls));
    clock.start();
    frm.findChild<QPushButton*>(QStringLiteral("cmdSet"))->click();
    while (frm.roundRunning()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!frm.roundRunning()) {
            run.lossMs = nowMs();
            break;
        }
        while (static_cast<int>(run.tickMs.size()) < frm.state().TickCount) {
            run.tickMs.push_back(nowMs());
        }
    }
    return run;
}

// A 5-ball round the standing lead ball happens to win does not tell the loss time.
Run playLostRound(MainWindow& frm)
{
    Run run = playRound(frm, meldina::kMinBalls);
    while (frm.state().TickCount != kFiveBallLossTick) {
        run = playRound(frm, meldina::kMinBalls);
    }
    return run;
}

Run plainTimer(int ticks)
{
    Run run;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(meldina::kTimerIntervalMs);
    QElapsedTimer clock;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        run.tickMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (static_cast<int>(run.tickMs.size()) == ticks) {
            run.lossMs = run.tickMs.back();
            timer.stop();
        }
    });
    clock.start();
    timer.start();
    while (timer.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return run;
}

void addLateness(const Run& run, std::vector<double>& lateness)
{
    for (std::size_t n = 0; n < run.tickMs.size(); ++n) {
        lateness.push_back(run.tickMs[n] - static_cast<double>(n + 1) * meldina::kTimerIntervalMs);
    }
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

void report(const char* who, const std::vector<double>& lateness, const std::vector<double>& losses)
{
    std::printf("%s lateness_p50_ms %.3f\n", who, percentile(lateness, 0.5));
    std::printf("%s lateness_p99_ms %.3f\n", who, percentile(lateness, 0.99));
    std::printf("%s lateness_max_ms %.3f\n", who, percentile(lateness, 1.0));
    std::printf("%s loss_s %.4f\n", who, median(losses) / 1000);
}

void writeIntervals(const QString& path, const Run& game, const Run& plain)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    QTextStream out(&file);
    out << "tick,game_ms,plain_timer_ms\n";
    for (std::size_t n = 1; n < std::min(game.tickMs.size(), plain.tickMs.size()); ++n) {
        out << n + 1 << ',' << game.tickMs[n] - game.tickMs[n - 1] << ',' << plain.tickMs[n] - plain.tickMs[n - 1]
            << '\n';
    }
}

// Every box is answered as soon as it opens.
void answerAtOnce(const QString& /*prompt*/, const QString& /*title*/) { }

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    MainWindow frm;
    frm.setMessagePresenter(answerAtOnce);
    frm.show();

    std::vector<double> gameLateness;
    std::vector<double> plainLateness;
    std::vector<double> gameLosses;
    std::vector<double> plainLosses;
    for (int r = 0; r < repetitions; ++r) {
        const Run game = playRound(frm, meldina::kMaxBalls);
        const Run plain = plainTimer(kFullRoundTicks);
        addLateness(game, gameLateness);
        addLateness(plain, plainLateness);
        if (r == 0 && argc > 2) {
            writeIntervals(QString::fromLocal8Bit(argv[2]), game, plain);
        }
        gameLosses.push_back(playLostRound(frm).lossMs);
        plainLosses.push_back(plainTimer(kFiveBallLossTick).lossMs);
    }
    report("game", gameLateness, gameLosses);
    report("plain_timer", plainLateness, plainLosses);
    return 0;
}
