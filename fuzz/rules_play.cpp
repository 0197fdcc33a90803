// Plays the rules from a byte stream of actions and checks, after every action and
// whenever a message box opens, every promise the rules make about their state (see
// rules_play.h for the actions). A broken promise aborts, naming it.
#include "rules_play.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "fake_window.h"
#include "game.h"
#include "messages.h"
#include "replayed_clock_random.h"

namespace {

using namespace meldina;
using testing::FakeWindow;
using testing::ReplayedClockRandom;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) { }
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return empty() ? 0 : data_[at_++]; }
    std::string text()
    {
        std::string text;
        for (std::uint8_t n = next(); n > 0 && !empty(); --n) {
            text += static_cast<char>(next());
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void require(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

class Play {
public:
    Play(std::uint32_t seed, bool tracing) : random_(seed)
    {
        window_.recording = tracing;
        random_.SeedRandom(0);
        window_.onMessage = [this](const testing::Message& message) { onMessage(message); };
    }

    void typeCountAndClickSet(const std::string& text)
    {
        if (running_) {
            return;  // the button is hidden during a round
        }
        window_.text = text;
        const std::size_t messages = window_.messages.size();
        StartRound(game_);
        running_ = window_.messages.size() == messages;
        startedOnce_ = startedOnce_ || running_;
    }

    void pressKey(std::int16_t keyCode)
    {
        if (running_) {
            SteerLead(state_, keyCode);
        }
    }

    void runTicks(int ticks)
    {
        for (int t = 0; t < ticks && running_; ++t) {
            random_.tick();
            TickRound(game_);
        }
    }

    void catchBall(int k)
    {
        if (!running_ || state_.BallTotal == 0) {
            return;
        }
        const auto i = static_cast<BallNumber>(1 + k % state_.BallTotal);
        if (state_.BallAlive.at(i)) {
            scene_.setLeft(i, scene_.left(kLeadBall));
            scene_.setTop(i, scene_.top(kLeadBall));
        }
    }

    void check() const
    {
        require(scene_.misuses() == 0, "no shape is used, created or removed against its life");
        require(window_.timerRunning == running_, "the timer runs exactly while a round runs");
        requireInField(kLeadBall);
        int headings = 0;
        for (std::int16_t key = kKeyLeft; key <= kKeyDown; ++key) {
            headings += state_.KeyDir[key] ? 1 : 0;
        }
        require(headings <= 1, "at most one heading");
        if (startedOnce_) {
            require(state_.LeadSpeed >= kMinLeadSpeed && state_.LeadSpeed <= kMaxLeadSpeed, "lead speed 2..20");
        }
        if (running_) {
            checkBalls();
        } else {
            require(scene_.colouredBalls() == 0, "no coloured ball's shape outside a round");
        }
    }

    std::vector<std::string>& trace() { return window_.log; }

private:
    void requireInField(BallNumber i) const
    {
        const float left = scene_.left(i);
        const float top = scene_.top(i);
        require(left >= 0 && left <= kMaxLeft && top >= 0 && top <= kMaxTop, "every ball within the field");
    }

    void checkBalls() const
    {
        require(state_.BallTotal >= kMinBalls && state_.BallTotal <= kMaxBalls, "5..60 balls in a round");
        const std::size_t size = state_.BallTotal + 1U;
        require(state_.BallRed.size() == size && state_.BallGreen.size() == size && state_.BallBlue.size() == size &&
                    state_.BallSpeed.size() == size && state_.BallDir.size() == size && state_.BallAlive.size() == size,
                "tables hold exactly 0..BallTotal");
        int alive = 0;
        for (int n = 1; n <= state_.BallTotal; ++n) {
            const auto i = static_cast<BallNumber>(n);
            require(state_.BallAlive[i] == scene_.exists(i), "a shape exactly for each live ball");
            if (!state_.BallAlive[i]) {
                continue;
            }
            ++alive;
            requireInField(i);
            require(state_.BallDir[i] <= 3, "direction code 0..3");
            require(state_.BallSpeed[i] >= 5 && state_.BallSpeed[i] <= kMaxBallSpeed, "ball speed 5..50");
        }
        require(alive == state_.BallsLeft, "BallsLeft counts the live balls");
    }

    void onMessage(const testing::Message& message)
    {
        require(!window_.timerRunning || message.title == kBadCountTitle, "no tick while a round's box is open");
        if (message.title == kLostTitle) {
            running_ = false;
            require(scene_.colouredBalls() == state_.BallsLeft, "the round stays on screen until the box closes");
        } else if (message.title == kWonTitle) {
            running_ = false;
            require(state_.BallsLeft == 0 && scene_.colouredBalls() == 0, "a win has caught every ball");
        }
    }

    BallScene scene_;
    FakeWindow window_{scene_};
    GameState state_;
    ReplayedClockRandom random_;
    Game game_{state_, scene_, window_, window_, random_};
    bool running_ = false;
    bool startedOnce_ = false;
};

}  // namespace

std::vector<std::string> meldina::fuzz::playRules(const std::uint8_t* data, std::size_t size, bool tracing)
{
    Bytes in(data, size);
    const std::uint32_t seed = in.next() | (in.next() << 8U);
    Play play(seed, tracing);
    while (!in.empty()) {
        switch (in.next() % 4) {
        case 0: play.typeCountAndClickSet(in.text()); break;
        case 1: play.pressKey(static_cast<std::int16_t>(in.next() | (in.next() << 8U))); break;
        case 2: play.runTicks(in.next()); break;
        default: play.catchBall(in.next()); break;
        }
        play.check();
    }
    return std::move(play.trace());
}
