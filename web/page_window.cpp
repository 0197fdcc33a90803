#include "page_window.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "game_form.h"
#include "packed_rgb.h"

namespace meldina {

namespace {

// What the page's script does for the window, each written once, here. Texts are UTF-8;
// controls are found by their names, which are their elements' ids. The bodies are
// JavaScript as the preprocessor passes it on: no backslash escape (emscripten copies
// them out unescaped), and none of JavaScript's operators that C++ lacks.
// clang-format off

// A control of the form, which the page's HTML holds as the form's table has it (made by
// page_html at build time): a control with an event sends it by its name, a button
// when clicked, the count field on Enter.
EM_JS(void, jsWireControl, (const char* name), {
  var id = UTF8ToString(name);
  var element = document.getElementById(id);
  var send = function () {
    Meldina.call("pageEvent", ["string"], [id]);
  };
  if (element.tagName == "INPUT") {
    element.addEventListener("keydown", function (event) {
      if (event.key == "Enter") {
        event.preventDefault();
        send();
      }
    });
  } else {
    element.addEventListener("click", send);
  }
});

EM_JS(void, jsSetShown, (const char* name, int shown), {
  document.getElementById(UTF8ToString(name)).hidden = !shown;
});

EM_JS(void, jsSetCaption, (const char* name, const char* caption), {
  document.getElementById(UTF8ToString(name)).textContent = UTF8ToString(caption);
});

// The field's text as UTF-8: its length in bytes, then the bytes, into a buffer of one
// byte more (the terminating zero; a zero within the text is kept).
EM_JS(int, jsFieldTextBytes, (const char* name), {
  return lengthBytesUTF8(document.getElementById(UTF8ToString(name)).value);
});

EM_JS(void, jsCopyFieldText, (const char* name, char* buffer, int size), {
  stringToUTF8(document.getElementById(UTF8ToString(name)).value, buffer, size);
});

EM_JS(void, jsSetFieldText, (const char* name, const char* text), {
  document.getElementById(UTF8ToString(name)).value = UTF8ToString(text);
});

EM_JS(void, jsSelectFieldText, (const char* name, int characters), {
  var input = document.getElementById(UTF8ToString(name));
  input.setSelectionRange(0, Math.min(characters, input.value.length));
});

EM_JS(void, jsSetFieldEnabled, (const char* name, int enabled), {
  document.getElementById(UTF8ToString(name)).disabled = !enabled;
});

EM_JS(void, jsFocus, (const char* name), {
  document.getElementById(UTF8ToString(name)).focus();
});

// Every intervalMs, the page's timer entry point with the time since the start.
EM_JS(void, jsStartTicks, (int intervalMs), {
  var start = performance.now();
  clearInterval(Module.meldinaTicks);
  Module.meldinaTicks = setInterval(function () {
    Meldina.call("pageTimer", ["number"], [performance.now() - start]);
  }, intervalMs);
});

EM_JS(void, jsStopTicks, (), {
  clearInterval(Module.meldinaTicks);
  Module.meldinaTicks = 0;
});

EM_JS(void, jsRequestFrame, (), {
  requestAnimationFrame(Meldina.frame);
});

// The field's canvas drawn whole: its background, then each of `count` shapes, six
// floats each (its square in twips, then outline and fill as 0xRRGGBB), in the order
// given. The canvas is the field's width in twips across, at whatever scale it is laid
// out; an outline of outlineTwips lies inside the square.
EM_JS(void, jsDrawField, (const float* shapes, int count, int background, int fieldTwips, int outlineTwips), {
  var pen = Meldina.pen();
  var field = pen.canvas;
  var hex = function (colour) {
    return "#" + (0x1000000 + colour).toString(16).slice(1);
  };
  var ratio = field.width / fieldTwips;
  var inset = outlineTwips / 2;
  pen.setTransform(1, 0, 0, 1, 0, 0);
  pen.fillStyle = hex(background);
  pen.fillRect(0, 0, field.width, field.height);
  pen.setTransform(ratio, 0, 0, ratio, 0, 0);
  for (var k = 0; k < count; ++k) {
    var at = (shapes >> 2) + 6 * k;
    var width = HEAPF32[at + 2];
    var height = HEAPF32[at + 3];
    var x = HEAPF32[at] + width / 2;
    var y = HEAPF32[at + 1] + height / 2;
    var outline = HEAPF32[at + 4];
    var fill = HEAPF32[at + 5];
    pen.beginPath();
    pen.fillStyle = hex(fill);
    if (outline == fill) {
      pen.ellipse(x, y, width / 2, height / 2, 0, 0, 2 * Math.PI);
      pen.fill();
    } else {
      pen.ellipse(x, y, width / 2 - inset, height / 2 - inset, 0, 0, 2 * Math.PI);
      pen.fill();
      pen.lineWidth = outlineTwips;
      pen.strokeStyle = hex(outline);
      pen.stroke();
    }
  }
});

EM_JS(void, jsSetColours, (int background, int ink, int beyondField), {
  var hex = function (colour) {
    return "#" + (0x1000000 + colour).toString(16).slice(1);
  };
  var root = document.documentElement.style;
  root.setProperty("--background", hex(background));
  root.setProperty("--ink", hex(ink));
  root.setProperty("--beyond", hex(beyondField));
});

// A modal box with the prompt's lines (a carriage return between two), its title and
// OK; Escape closes it as OK does. Suspends the caller (through Asyncify) until the
// player has closed it.
EM_ASYNC_JS(void, jsShowMessage, (const char* prompt, const char* title), {
  var box = document.getElementById("box");
  document.getElementById("boxTitle").textContent = UTF8ToString(title);
  var lines = document.getElementById("boxPrompt");
  lines.textContent = "";
  UTF8ToString(prompt).split(String.fromCharCode(13)).forEach(function (line) {
    var shown = document.createElement("p");
    shown.textContent = line || String.fromCharCode(160);  // an empty line keeps its height
    lines.appendChild(shown);
  });
  await new Promise(function (closed) {
    box.addEventListener("close", function () {
      closed();
    }, { once: true });
    box.showModal();
    document.getElementById("boxOk").focus();
  });
});

// clang-format on

std::string zeroEnded(std::string_view text)
{
    return std::string(text);
}

// Returns the table's own characters uncopied, so each name there must be followed by a zero.
const char* nameOf(Control control)
{
    return form::control(control).name.data();
}

// The count field.
constexpr const form::ControlEntry& countField()
{
    return form::findControl([](const form::ControlEntry& entry) { return entry.kind == form::Kind::countField; });
}
constexpr const char* kBallsField = countField().name.data();

}  // namespace

PageWindow::PageWindow() : session_(*this, std::make_unique<TimeSeededRandom>(), kTicksPerEvent)
{
    for (const form::ControlEntry& entry : form::kControls) {
        if (entry.event != form::Event::none) {
            jsWireControl(entry.name.data());
        }
        if (entry.kind == form::Kind::numberLabel) {
            captions_[*entry.control] = entry.caption;
        }
    }
}

void PageWindow::handle(std::string_view control)
{
    session_.handle(form::control(control).event);
}

void PageWindow::setColours(const FormColours& colours)
{
    background_ = colours.background;
    jsSetColours(packed(colours.background), packed(colours.ink), packed(colours.beyondField));
    drawFrame();
}

void PageWindow::drawFrame()
{
    framePending_ = false;
    session_.scene().takeChanges();
    const BallScene& scene = session_.scene();
    std::vector<float> shown;
    shown.reserve(6 * BallScene::kShapeCount);
    const auto add = [&](BallNumber i) {
        const BallShape& shape = scene.shape(i);
        if (shape.shown()) {
            // Colours of 24 bits are exact in a float.
            shown.insert(shown.end(),
                         {shape.left, shape.top, shape.width, shape.height, static_cast<float>(packed(shape.outline)),
                          static_cast<float>(packed(shape.fill))});
        }
    };
    // The lead ball last, on top, so that the player never loses sight of it.
    for (BallNumber i = 1; i < BallScene::kShapeCount; ++i) {
        add(i);
    }
    add(kLeadBall);
    jsDrawField(shown.data(), static_cast<int>(shown.size() / 6), packed(background_), kFieldWidth,
                form::kOutlinePixels * form::kTwipsPerPixel);
}

std::string PageWindow::ballsText() const
{
    std::string text(static_cast<std::size_t>(jsFieldTextBytes(kBallsField)) + 1, '\0');
    jsCopyFieldText(kBallsField, text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

void PageWindow::setBallsText(std::string_view text)
{
    jsSetFieldText(kBallsField, zeroEnded(text).c_str());
}

void PageWindow::selectBallsText(int characters)
{
    jsSelectFieldText(kBallsField, characters);
}

void PageWindow::setBallsEnabled(bool enabled)
{
    jsSetFieldEnabled(kBallsField, enabled ? 1 : 0);
}

void PageWindow::focusBalls()
{
    jsFocus(kBallsField);
}

void PageWindow::setVisible(Control control, bool visible)
{
    jsSetShown(nameOf(control), visible ? 1 : 0);
}

void PageWindow::setCaption(Control label, std::string_view text)
{
    // The balls-left caption is set on every tick: the page is touched (and laid out
    // again) only when it changes.
    std::string& shown = captions_[label];
    if (shown != text) {
        shown = text;
        jsSetCaption(nameOf(label), shown.c_str());
    }
}

void PageWindow::startTicks()
{
    jsStartTicks(kTimerIntervalMs);
}

void PageWindow::stopTicks()
{
    jsStopTicks();
}

void PageWindow::sceneChanged()
{
    if (!framePending_) {
        framePending_ = true;
        jsRequestFrame();
    }
}

void PageWindow::showMessage(std::string_view prompt, std::string_view title)
{
    // No frame is drawn while the box is open: the field shows what the box is about.
    if (framePending_) {
        drawFrame();
    }
    jsShowMessage(zeroEnded(prompt).c_str(), zeroEnded(title).c_str());
}

}  // namespace meldina
