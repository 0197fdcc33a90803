#pragma once

// What the page's script (page_library.js) does for the window; texts are UTF-8.
extern "C" {
// The form: its title, client size in CSS pixels, twips a pixel, and the text's look.
void jsSetForm(const char* title, int width, int height, int twipsPerPixel, int fontPoints, int bold,
               const char* fontFamilies);
// A control at its place in CSS pixels, in the tab chain's order.
void jsAddControl(const char* name, int kind, const char* caption, int left, int top, int width, int height, int shown);
void jsSetShown(const char* name, int shown);
void jsSetCaption(const char* name, const char* caption);
// The count field's text as UTF-8: its length in bytes, then the bytes, into a buffer of
// one byte more (the terminating zero; a zero within the text is kept).
int jsBallsTextBytes();
void jsCopyBallsText(char* buffer, int size);
void jsSetBallsText(const char* text);
void jsSelectBallsText(int characters);
void jsSetBallsEnabled(int enabled);
void jsFocusBalls();
void jsStartTimer();
void jsStopTimer();
// A shape as it is now: exists and visible, its square in twips, colours as 0xRRGGBB.
void jsSetShape(int i, int shown, float left, float top, float width, float height, int outline, int fill);
void jsSetColours(int background, int ink, int beyondField);
// Suspends the caller (through Asyncify) until the player has closed the box.
void jsShowMessage(const char* prompt, const char* title);
}
