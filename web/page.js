// The page's side of the game, beside what the game's own code does to the page itself
// (meldina.js, meldina.wasm, loaded after this script, which calls Meldina.start once
// it is ready): it keeps the game from being called while it waits on a box, sizes the
// field's canvas to the screen, reads the colour scheme, and passes keys and frames to
// the game. The form itself, and its scale, are the page's HTML and style.
'use strict';

var Meldina = (function () {
  var form = document.getElementById('frm');
  var box = document.getElementById('box');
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

  // What the game draws the field with. Each frame covers the whole field, so the
  // canvas is opaque: the browser then blends nothing beneath it.
  function pen() {
    return field().getContext('2d', { alpha: false });
  }

  // The canvas holds a pixel for each of the screen's, at the form's scale (which the
  // style sets by the screen's size) and the screen's pixel ratio: crisp at both. A new
  // size clears it; while a box is open no frame is drawn, so the field is kept as it
  // was drawn, stretched to the new size.
  function sizeField() {
    var canvas = field();
    var shown = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var kept = null;
    if (busy && canvas.width && canvas.height) {
      kept = document.createElement('canvas');
      kept.width = canvas.width;
      kept.height = canvas.height;
      kept.getContext('2d').drawImage(canvas, 0, 0);
    }
    canvas.width = Math.round(shown.width * ratio);
    canvas.height = Math.round(shown.height * ratio);
    if (kept) {
      pen().drawImage(kept, 0, 0, canvas.width, canvas.height);
    }
    frame();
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
    // A count typed before the game's code was ready is kept.
    var countField = form.querySelector('input');
    var typed = countField.value;
    Module.ccall('pageLoad', null, [], []);
    if (typed) {
      countField.value = typed;
    }
    readColourScheme();
    ['(prefers-color-scheme: dark)', '(forced-colors: active)'].forEach(function (query) {
      window.matchMedia(query).addEventListener('change', readColourScheme);
    });
    document.addEventListener('keydown', onKeyDown);
    var pad = document.getElementById('pad');
    pad.hidden = !window.matchMedia('(pointer: coarse)').matches;
    pad.addEventListener('pointerdown', onPad);
    window.addEventListener('resize', sizeField);
    sizeField();
    // The field's style drew the idle lead ball until the canvas covered it. From here
    // on the canvas is the field, and a browser would paint that style again beneath
    // every frame (WebKit does, at a cost in play that docs/performance.md gives).
    field().style.background = 'none';
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('service_worker.js');
    }
  }

  return {
    call: call,
    frame: frame,
    pen: pen,
    start: start,
  };
})();

var Module = {
  onRuntimeInitialized: Meldina.start,
};
