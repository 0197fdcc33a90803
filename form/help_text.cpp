/*
 * Builds the text of the help box from a fixed table of lines.
 */
#include "help_text.h"

#include <array>

namespace meldina {

namespace {

// With the size fixed at 10, an extra line fails to compile, while a missing one leaves an empty
// entry and so a trailing return.
constexpr std::array<std::string_view, 10> kHelpLines = {
    "Программа для досуга - \"Мельдина\"",
    "",
    "Перед началом игры укажите число шариков (5 .. 60).",
    "Для выбора направления движения ведомого шарика",
    "используйте клавиши перемещения курсора (стрелки),",
    "а для его остановки - клавишу \"Esc\".",
    "Для ускорения движения шарика используйте клавишу",
    "\"+\", а для уменьшения скорости - \"-\"",
    "",
    "Автор: команда разработчиков «Мельдины»",
};

}  // namespace

std::string helpPrompt()
{
    std::string prompt(kHelpLines.front());
    for (auto line = kHelpLines.begin() + 1; line != kHelpLines.end(); ++line) {
        // An empty entry adds only this return, so two in a row mark a blank line.
        prompt += '\r';
        prompt += *line;
    }
    return prompt;
}

}  // namespace meldina
