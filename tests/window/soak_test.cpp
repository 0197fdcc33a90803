#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <random>

#include <malloc.h>
#include <unistd.h>

#include "ball_field.h"
#include "main_window.h"
#include "replayed_clock_random.h"
#include "window_harness.h"

namespace meldina::testing {

namespace {

// Resident memory once the allocator has handed its free pages back, so that what is
// measured is memory the program holds, not the allocator's slack.
long residentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Every box is answered as soon as it opens.
void answerAtOnce(const QString& /*prompt*/, const QString& /*title*/) { }

// A new play each run, printed, and replayed by giving it back in MELDINA_SOAK_SEED.
std::uint32_t playSeed()
{
    if (const char* given = std::getenv("MELDINA_SOAK_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device{}();
}

}  // namespace

// A thousand rounds through the real window, with the timer's handler driven directly:
// random counts (some refused), random keys, and rounds lost on time or won by moving
// the balls onto the lead ball. Nothing may be left behind. The player's moves and the
// game's dice both come from one seed, so a failure replays.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void playsAThousandRoundsAndLeavesNothingBehind();

private:
    void playRound(MainWindow& frm);
    void catchEveryBall(MainWindow& frm);

    std::uint32_t seed_ = playSeed();
    std::mt19937 player_{seed_};
    // The dice's time of day runs with the soak's loop, one tick a pass.
    ReplayedClockRandom* dice_ = nullptr;
    int wins_ = 0;
    int losses_ = 0;
    int refusals_ = 0;
};

void SoakTest::catchEveryBall(MainWindow& frm)
{
    const GameState& state = frm.state();
    for (int i = 1; i <= state.BallTotal; ++i) {
        const auto ball = static_cast<BallNumber>(i);
        if (state.BallAlive[ball]) {
            frm.scene().setLeft(ball, frm.scene().left(kLeadBall));
            frm.scene().setTop(ball, frm.scene().top(kLeadBall));
        }
    }
}

void SoakTest::playRound(MainWindow& frm)
{
    static const Qt::Key kKeys[] = {Qt::Key_Left,   Qt::Key_Up,   Qt::Key_Right, Qt::Key_Down,
                                    Qt::Key_Escape, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_A};
    const bool refused = player_() % 10 == 0;
    const QString count = refused ? QStringLiteral("61") : QString::number(5 + player_() % 56);
    frm.findChild<QLineEdit*>(QStringLiteral("txt_Balls"))->setText(count);
    QTest::mouseClick(frm.findChild<QPushButton*>(QStringLiteral("cmdSet")), Qt::LeftButton);
    if (!frm.roundRunning()) {
        ++refusals_;
        return;
    }
    const bool playToTheEnd = player_() % 3 == 0;
    const int catchAtTick = 1 + static_cast<int>(player_() % 400);
    qint64 elapsedMs = 0;
    while (frm.roundRunning()) {
        if (player_() % 8 == 0) {
            const Qt::Key key = kKeys[player_() % std::size(kKeys)];
            QTest::keyClick(frm.windowHandle(), key, player_() % 2 ? Qt::KeypadModifier : Qt::NoModifier);
        }
        if (!playToTheEnd && frm.state().TickCount == catchAtTick) {
            catchEveryBall(frm);
        }
        elapsedMs += 20 * (1 + player_() % 3);  // late timer events now and then
        dice_->tick();
        frm.runDueTicks(elapsedMs);
        if (frm.state().TickCount % 100 == 0) {
            QCoreApplication::processEvents();  // paint what moved
        }
    }
    (frm.state().BallsLeft == 0 ? wins_ : losses_) += 1;
}

void SoakTest::playsAThousandRoundsAndLeavesNothingBehind()
{
    qInfo("soak: seed %u (MELDINA_SOAK_SEED=%u replays this play)", seed_, seed_);
    constexpr std::uint32_t kSecondsADay = 86400;
    auto dice = std::make_unique<ReplayedClockRandom>(seed_ % kSecondsADay);
    dice_ = dice.get();
    MainWindow frm(std::move(dice));
    frm.setMessagePresenter(answerAtOnce);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    const qsizetype childrenAtStart = frm.findChildren<QObject*>().size();

    constexpr int kWarmUpRounds = 100;
    while (wins_ + losses_ < kWarmUpRounds) {
        playRound(frm);
    }
    QCoreApplication::processEvents();
    const long residentBefore = residentBytes();
    constexpr int kRounds = 1000;
    wins_ = losses_ = refusals_ = 0;
    while (wins_ + losses_ < kRounds) {
        playRound(frm);
    }
    QCoreApplication::processEvents();
    const long growth = residentBytes() - residentBefore;
    qInfo("soak: %d wins, %d losses, %d refused counts; resident memory grew by %ld KiB", wins_, losses_, refusals_,
          growth / 1024);

    QVERIFY(wins_ > 100);
    QVERIFY(losses_ > 100);
    QVERIFY(refusals_ > 10);
    QCOMPARE(frm.findChildren<QObject*>().size(), childrenAtStart);
    QCOMPARE(frm.scene().colouredBalls(), 0);
    QVERIFY(!frm.roundRunning());
    QVERIFY(frm.findChild<QLineEdit*>(QStringLiteral("txt_Balls"))->isEnabled());
    QVERIFY(frm.findChild<QPushButton*>(QStringLiteral("cmdSet"))->isVisible());
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back on purpose; there its leak checker judges.
    QVERIFY2(growth <= 1024 * 1024, "resident memory grew by more than 1 MiB");
#endif
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::SoakTest)
#include "soak_test.moc"
