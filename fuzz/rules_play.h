#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace meldina::fuzz {

// Plays the rules from a byte stream of actions, checking every promise the rules make
// after each action and whenever a message box opens; a broken promise aborts, naming it.
//   action 0: type a count (a length byte, then that many bytes) and click Set
//   action 1: press a key (two bytes, any 16-bit code)
//   action 2: let the clock run (a byte: that many ticks)
//   action 3: steer the lead ball onto ball k (a byte), which catches it
// The first two bytes are the time of day the play starts at. Every draw comes from the
// input alone, so that a play replays the same. Returns every window operation in
// order where tracing, else nothing.
std::vector<std::string> playRules(const std::uint8_t* data, std::size_t size, bool tracing);

}  // namespace meldina::fuzz
