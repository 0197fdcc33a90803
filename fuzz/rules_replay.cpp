// Replays one input of the fuzzer's (rules_play.h) and prints every window operation it
// made, one a line: built for the desktop and for the page (run under Node), so that the
// two builds' plays can be compared operation by operation.
//   rules_replay INPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "rules_play.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: rules_replay INPUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "rules_replay: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& entry : meldina::fuzz::playRules(bytes.data(), bytes.size(), true)) {
        std::puts(entry.c_str());
    }
    return 0;
}
