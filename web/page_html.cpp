// Writes the page's HTML from its template at build time, with what the form's table
// says: the idle form itself, its controls at their places and with their captions, and
// the field with the lead ball in its corner, laid out at the page's scale by the style
// alone; its title; and the text's look, which the page's boxes share with the form. The
// first frame comes with the HTML, and the game's code takes over these very elements.
// The page's own description (the manifest's) is given. Built with emscripten and run
// under Node, so that it reads the very table the page is built from.
//   page_html TEMPLATE OUT DESCRIPTION
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "ball_scene.h"
#include "game_form.h"
#include "game_state.h"

namespace {

using namespace meldina;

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

// As CSS's font shorthand takes it: weight, the size given, each face quoted, the
// system's sans serif last.
std::string formFont(std::string_view size)
{
    std::string font = std::string(form::kFontBold ? "bold " : "") + std::string(size);
    const char* separator = " ";
    for (const std::string_view family : form::kFontFamilies) {
        font.append(separator).append("\"").append(family).append("\"");
        separator = ", ";
    }
    return font + ", sans-serif";
}

// A length of the form's, in its pixels, at the page's scale: --unit is one pixel of the
// form, which the style works out from the screen (formStyle).
std::string scaled(int pixels)
{
    return "calc(var(--unit) * " + std::to_string(pixels) + ")";
}

std::string hex(Rgb colour)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text.data();
}

// The lead ball as it stands before a round, in the field's top left corner, drawn by
// the field's style until the game's code draws the field, whose canvas then covers it
// with the same ball. Its outline lies inside its square, as the shape's does.
std::string idleLeadBall()
{
    const int radius = form::pixels(static_cast<int>(kBallSize)) / 2;
    const std::string centre = scaled(radius);
    const std::string outlineFrom = scaled(radius - form::kOutlinePixels);
    const auto& field =
        form::findControl([](const form::ControlEntry& entry) { return entry.kind == form::Kind::field; });
    return "#" + std::string(field.name) + " { background: no-repeat radial-gradient(circle " + centre + " at " +
        centre + " " + centre + ", " + hex(kLeadFill) + " " + outlineFrom + ", " + hex(kLeadOutline) + " " +
        outlineFrom + ", " + hex(kLeadOutline) + " " + centre + ", transparent " + centre + "); }";
}

// The form as large as the screen takes it, at most twice its size, its proportions
// kept, above the touch controls where they show (--below): worked out by the style,
// before any script has run, and again whenever the screen turns or the window changes.
// The widest the form can be is chosen first and only then divided into its pixels:
// Firefox cuts each length within min() off to a sixtieth of a pixel, and a screen's
// height over the form's in pixels came out a whole sixtieth short of one (the form
// 1.7 % small on a screen of exactly its size); the form's whole width loses at most
// that sixtieth.
std::string formStyle()
{
    const int width = form::pixels(form::kClientWidth);
    const int height = form::pixels(form::kClientHeight);
    const std::string across = std::to_string(width);
    constexpr int kPointsPer96Pixels = 72;
    const int fontPixels = form::kFontPoints * 96 / kPointsPer96Pixels;
    return ":root { --unit: calc(min(2px * " + across + ", 100vw, (100vh - var(--below)) * " + across + " / " +
        std::to_string(height) + ") / " + across + "); }\n#stage, #frm { width: " + scaled(width) +
        "; height: " + scaled(height) + "; }\n#frm { font: " + formFont(scaled(fontPixels)) + "; }\n" + idleLeadBall();
}

std::string placed(const form::Twips& at)
{
    return " style=\"left: " + scaled(form::pixels(at.left)) + "; top: " + scaled(form::pixels(at.top)) +
        "; width: " + scaled(form::pixels(at.width)) + "; height: " + scaled(form::pixels(at.height)) + "\"";
}

// Each control of the table as the page's element of its kind, in the table's order (the
// tab chain's); the count field is labelled by the caption before it.
std::string formElements()
{
    std::string html;
    std::string_view lastCaption;
    for (const form::ControlEntry& entry : form::kControls) {
        const std::string id = " id=\"" + std::string(entry.name) + "\"";
        const std::string at = placed(entry.place) + (form::shownAtStart(entry) ? "" : " hidden");
        const std::string caption = escaped(entry.caption);
        switch (entry.kind) {
        case form::Kind::caption: html += "<span" + id + at + ">" + caption + "</span>"; break;
        case form::Kind::numberLabel: html += "<span class=\"number\"" + id + at + ">" + caption + "</span>"; break;
        case form::Kind::countField:
            html += "<input type=\"text\" inputmode=\"numeric\" autocomplete=\"off\" autofocus aria-labelledby=\"" +
                std::string(lastCaption) + "\"" + id + at + ">";
            break;
        case form::Kind::button: html += "<button type=\"button\"" + id + at + ">" + caption + "</button>"; break;
        // No pixels until the game's code sizes it to the screen: until then the field's
        // style shows the idle lead ball.
        case form::Kind::field: html += "<canvas width=\"0\" height=\"0\"" + id + at + "></canvas>"; break;
        }
        html += "\n";
        if (entry.kind == form::Kind::caption) {
            lastCaption = entry.name;
        }
    }
    return html;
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
    if (!fill(page, "DESCRIPTION", escaped(argv[3])) || !fill(page, "TITLE", escaped(form::kTitle)) ||
        !fill(page, "FORM_FONT", formFont(std::to_string(form::kFontPoints) + "pt")) ||
        !fill(page, "FORM_STYLE", formStyle()) || !fill(page, "FORM", formElements())) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
