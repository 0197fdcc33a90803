/*
 * Turns typed text into a ball count that fits a byte, or into no value. Blanks are cut from both
 * ends, then the rest must be ASCII digits throughout before it is converted, so "5.5" and "1 2"
 * are refused whole.
 */
#include <algorithm>
#include <charconv>

#include "game.h"

namespace meldina {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::uint8_t> parseBallCount(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars alone would accept a leading '-' and stop at the first non-digit.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isAsciiDigit)) {
        return std::nullopt;
    }
    std::uint8_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: "256" overflows the byte and is refused here, while
    // "007" converts to 7.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace meldina
