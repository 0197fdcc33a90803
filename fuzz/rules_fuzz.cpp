// The libFuzzer target of the rules: each input is a play (rules_play.h). With
// MELDINA_FUZZ_TRACE naming a file, a run writes every window operation there, to show
// it.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "rules_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const traceFile = std::getenv("MELDINA_FUZZ_TRACE");
    const auto trace = meldina::fuzz::playRules(data, size, traceFile != nullptr);
    if (traceFile != nullptr) {
        std::ofstream out(traceFile);
        for (const std::string& entry : trace) {
            out << entry << '\n';
        }
    }
    return 0;
}
