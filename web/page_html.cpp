// Writes the page's HTML from its template at build time, with what the form's table
// says: the text's look, which the page's boxes share with the form. The page's own
// description (the manifest's) is given. Built with emscripten and run under Node, so
// that it reads the very table the page is built from.
//   page_html TEMPLATE OUT DESCRIPTION
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "game_form.h"

namespace {

using namespace meldina;

// As CSS's font shorthand takes it: weight, size, each face quoted, the system's sans
// serif last.
std::string formFont()
{
    std::string font = std::string(form::kFontBold ? "bold " : "") + std::to_string(form::kFontPoints) + "pt";
    const char* separator = " ";
    for (const std::string_view family : form::kFontFamilies) {
        font.append(separator).append("\"").append(family).append("\"");
        separator = ", ";
    }
    return font + ", sans-serif";
}

// Text for an attribute's value or an element's content.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Puts `value` in place of the template's one `@name@`; false where it is not there once.
bool fill(std::string& page, std::string_view name, std::string_view value)
{
    const std::string marker = "@" + std::string(name) + "@";
    const std::size_t at = page.find(marker);
    if (at == std::string::npos || page.find(marker, at + 1) != std::string::npos) {
        std::fprintf(stderr, "page_html: the template needs %s exactly once\n", marker.c_str());
        return false;
    }
    page.replace(at, marker.size(), value);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: page_html TEMPLATE OUT DESCRIPTION\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in || page.empty()) {
        std::fprintf(stderr, "page_html: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!fill(page, "DESCRIPTION", escaped(argv[3])) || !fill(page, "FORM_FONT", formFont())) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
