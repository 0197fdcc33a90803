#pragma once

#include <string>
#include <string_view>

namespace meldina {

inline constexpr std::string_view kHelpTitle = "Справка";

// The help prompt: ten lines joined by a lone carriage return each, none after the last.
std::string helpPrompt();

}  // namespace meldina
