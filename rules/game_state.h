#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace meldina {

// Every length and position is in twips (1440 per inch, 15 per pixel at 96 dpi).
// A position is the top-left corner of a ball's square within the field.
inline constexpr int kTimerIntervalMs = 20;
inline constexpr int kTicksPerSecond = 50;
inline constexpr float kMaxLeft = 5500;
inline constexpr float kMaxTop = 4000;
inline constexpr float kBallSize = 450;
inline constexpr int kFieldWidth = 5950;
inline constexpr int kFieldHeight = 4450;
// Two balls of kBallSize touch when their corners are this far apart or closer.
inline constexpr double kCatchDistance = kBallSize;

inline constexpr int kMinBalls = 5;
inline constexpr int kMaxBalls = 60;
inline constexpr int kBaseSeconds = 5;
inline constexpr int kBallsPerExtraSecond = 5;

inline constexpr std::int16_t kStartLeadSpeed = 10;
inline constexpr std::int16_t kMinLeadSpeed = 2;
inline constexpr std::int16_t kMaxLeadSpeed = 20;
inline constexpr int kLeadStepPerLevel = 5;

inline constexpr int kMinNewBallSpeed = 5;
inline constexpr int kNewBallSpeedChoices = 6;  // 5..10
inline constexpr std::int16_t kMaxBallSpeed = 50;
inline constexpr int kNewBallDirChoices = 3;  // never starts with code 3 (left and down)
inline constexpr int kColourLevels = 256;

// Ball 0 is the lead ball; 1..BallTotal are the coloured balls.
using BallNumber = std::uint8_t;
inline constexpr BallNumber kLeadBall = 0;

// Key codes as the keyboard reports them (Windows virtual keys).
inline constexpr std::int16_t kKeyEscape = 27;
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;
inline constexpr std::int16_t kKeyPadPlus = 107;
inline constexpr std::int16_t kKeyPadMinus = 109;

// Heading of the lead ball, indexed by arrow key code; at most one is true.
class KeyDirections {
public:
    bool& operator[](std::int16_t keyCode) { return dirs_.at(static_cast<std::size_t>(keyCode - kKeyLeft)); }
    bool operator[](std::int16_t keyCode) const { return dirs_.at(static_cast<std::size_t>(keyCode - kKeyLeft)); }
    void clear() { dirs_.fill(false); }

private:
    std::array<bool, 4> dirs_{};
};

struct GameState {
    std::uint8_t BallTotal = 0;
    std::uint8_t BallsLeft = 0;
    std::int16_t TickCount = 0;
    std::int16_t SecondsPassed = 0;
    std::int16_t SecondsLeft = 0;
    std::int16_t LeadSpeed = 0;
    KeyDirections KeyDir;
    // Per-ball tables, indexed by ball number; entry 0 (the lead ball) is never used.
    std::vector<std::int16_t> BallRed;
    std::vector<std::int16_t> BallGreen;
    std::vector<std::int16_t> BallBlue;
    std::vector<std::int16_t> BallSpeed;
    std::vector<std::uint8_t> BallDir;
    std::vector<bool> BallAlive;
};

// Seconds allowed for a round of ballTotal balls.
constexpr std::int16_t secondsAllowed(int ballTotal)
{
    return static_cast<std::int16_t>(ballTotal / kBallsPerExtraSecond + kBaseSeconds);
}

}  // namespace meldina
