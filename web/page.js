// The page's side of the game, beside what the game's own code does to the page itself
// (meldina.js, meldina.wasm, loaded after this script, which calls Meldina.start once
// it is ready): it keeps the game from being called while it waits on a box, scales the
// form to the screen, reads the colour scheme, and passes keys and frames to the game.
'use strict';

var Meldina = (function () {
  var form = document.getElementById('frm');
  var stage = document.getElementById('stage');
  var box = document.getElementById('box');
  var scale = 1;
  // While the game waits on a box (or any call into it is under way), nothing else
  // reaches it: no key, no click, no tick, no frame.
  var busy = false;
  // What came while it was busy, done once it is not.
  var frameWanted = false;
  var schemeWanted = false;

  // Calls one of the game's entry points that may open a box; the game is busy until
  // the box is closed and the call has returned.
  function call(name, types, args) {
    if (busy) {
      return;
    }
    busy = true;
    Promise.resolve(Module.ccall(name, null, types || [], args || [], { async: true })).then(function () {
      busy = false;
      if (schemeWanted) {
        readColourScheme();
      }
      if (frameWanted) {
        frame();
      }
    });
  }

  // The game draws the field: when it asks, and when the canvas was made anew. A box
  // open keeps the field as it was drawn before it opened.
  function frame() {
    frameWanted = busy;
    if (!busy) {
      Module.ccall('pageFrame', null, [], []);
    }
  }

  function field() {
    return form.querySelector('canvas');
  }

  // The canvas holds a pixel for each of the screen's: crisp at any scale and ratio.
  function sizeField() {
    var canvas = field();
    var ratio = scale * (window.devicePixelRatio || 1);
    canvas.width = Math.round(canvas.clientWidth * ratio);
    canvas.height = Math.round(canvas.clientHeight * ratio);
    frame();
  }

  // The form at the largest scale that fits the screen (at most twice its size), its
  // proportions kept; the touch controls below it where the screen is touched.
  function fitToScreen() {
    var width = form.offsetWidth;
    var height = form.offsetHeight;
    var pad = document.getElementById('pad');
    var below = pad.hidden ? 0 : pad.offsetHeight;
    scale = Math.min(2, window.innerWidth / width, (window.innerHeight - below) / height);
    form.style.transform = 'scale(' + scale + ')';
    stage.style.width = width * scale + 'px';
    stage.style.height = height * scale + 'px';
    // The stage shows the form from its corner: the count field, focused while the stage
    // had no size yet, scrolled it.
    stage.scrollTop = 0;
    stage.scrollLeft = 0;
    sizeField();
  }

  // The scheme's colours as the browser has them: its highlighted text and its text.
  function schemeColour(name) {
    var probe = document.getElementById('probe');
    probe.style.color = name;
    var rgb = getComputedStyle(probe).color.match(/\d+/g).map(Number);
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
  }

  function readColourScheme() {
    schemeWanted = busy;
    if (busy) {
      return;
    }
    Module.ccall('pageColourScheme', null, ['number', 'number'], [schemeColour('HighlightText'),
      schemeColour('CanvasText')]);
  }

  // The keys of a running round go to the game; what it does not take goes on to the
  // browser, as do all keys while the form is idle.
  function keyDown(code) {
    if (busy || box.open) {
      return false;
    }
    return Module.ccall('pageKeyDown', 'number', ['string'], [code]) === 1;
  }

  function onKeyDown(event) {
    if (keyDown(event.code)) {
      event.preventDefault();
    }
  }

  // Touch controls: each does what its key does.
  function onPad(event) {
    var key = event.target.closest('[data-code]');
    if (key) {
      event.preventDefault();
      keyDown(key.getAttribute('data-code'));
    }
  }

  function start() {
    Module.ccall('pageLoad', null, [], []);
    readColourScheme();
    ['(prefers-color-scheme: dark)', '(forced-colors: active)'].forEach(function (query) {
      window.matchMedia(query).addEventListener('change', readColourScheme);
    });
    document.addEventListener('keydown', onKeyDown);
    var pad = document.getElementById('pad');
    pad.hidden = !window.matchMedia('(pointer: coarse)').matches;
    pad.addEventListener('pointerdown', onPad);
    window.addEventListener('resize', fitToScreen);
    fitToScreen();
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('service_worker.js');
    }
  }

  return {
    call: call,
    frame: frame,
    start: start,
  };
})();

var Module = {
  onRuntimeInitialized: Meldina.start,
};
