// The window operations of page_calls.h, carried out by the page (page.js).
mergeInto(LibraryManager.library, {
  jsSetForm: function (title, width, height, twipsPerPixel, fontPoints, bold, families) {
    Meldina.setForm(UTF8ToString(title), width, height, twipsPerPixel, fontPoints, bold, UTF8ToString(families));
  },
  jsAddControl: function (name, kind, caption, left, top, width, height, shown) {
    Meldina.addControl(UTF8ToString(name), kind, UTF8ToString(caption), left, top, width, height, shown);
  },
  jsSetShown: function (name, shown) {
    Meldina.control(UTF8ToString(name)).hidden = !shown;
  },
  jsSetCaption: function (name, caption) {
    Meldina.control(UTF8ToString(name)).textContent = UTF8ToString(caption);
  },
  jsBallsTextBytes: function () {
    return lengthBytesUTF8(Meldina.control('txt_Balls').value);
  },
  jsCopyBallsText: function (buffer, size) {
    stringToUTF8(Meldina.control('txt_Balls').value, buffer, size);
  },
  jsSetBallsText: function (text) {
    Meldina.control('txt_Balls').value = UTF8ToString(text);
  },
  jsSelectBallsText: function (characters) {
    Meldina.selectCount(characters);
  },
  jsSetBallsEnabled: function (enabled) {
    Meldina.control('txt_Balls').disabled = !enabled;
  },
  jsFocusBalls: function () {
    Meldina.control('txt_Balls').focus();
  },
  jsStartTimer: function () {
    Meldina.startTimer();
  },
  jsStopTimer: function () {
    Meldina.stopTimer();
  },
  jsSetShape: function (i, shown, left, top, width, height, outline, fill) {
    Meldina.setShape(i, shown, left, top, width, height, outline, fill);
  },
  jsSetColours: function (background, ink, beyondField) {
    Meldina.setColours(background, ink, beyondField);
  },
  jsShowMessage: function (prompt, title) {
    var promptText = UTF8ToString(prompt);
    var titleText = UTF8ToString(title);
    return Asyncify.handleSleep(function (wakeUp) {
      Meldina.showMessage(promptText, titleText).then(wakeUp);
    });
  },
});
