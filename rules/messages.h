#pragma once

#include <string_view>

namespace meldina {

// The texts the rules show the player, in UTF-8.
inline constexpr std::string_view kBadCountPrompt = "Число должно быть от 5 до 60";
inline constexpr std::string_view kBadCountTitle = "Внимание!";
inline constexpr std::string_view kTimeUpPrompt = "Закончилось время!";
inline constexpr std::string_view kLostTitle = "Вы проиграли!";
inline constexpr std::string_view kWonPromptHead = "Прошло времени - ";
inline constexpr std::string_view kWonPromptTail = " с";
inline constexpr std::string_view kWonTitle = "Вы выиграли!";

// txt_Balls holds at most a three-digit count; selecting this many selects all of it.
inline constexpr int kBallsSelection = 3;

}  // namespace meldina
