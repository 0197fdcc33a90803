// The page's side of the game: builds the form that the game describes (page_library.js
// passes its calls on to here), draws the field, keeps the timer, and passes the form's
// events to the game. The game's own code (meldina.js, meldina.wasm) is loaded after
// this script and calls Meldina.start once it is ready.
'use strict';

var Meldina = (function () {
  var form = document.getElementById('frm');
  var stage = document.getElementById('stage');
  var box = document.getElementById('box');
  var controls = {};
  var shapes = [];
  var twipsPerPixel = 15;
  var size = { width: 0, height: 0 };
  var scale = 1;
  var field = null;
  var pen = null;
  var colours = { background: '#ffffff', ink: '#000000', beyond: '#808080' };
  var timer = 0;
  var roundStart = 0;
  var drawPending = false;
  // While the game waits on a box (or any call into it is under way), nothing else
  // reaches it: no key, no click, no tick.
  var busy = false;

  function hex(colour) {
    return '#' + (0x1000000 + colour).toString(16).slice(1);
  }

  // Calls one of the game's entry points that may open a box; the game is busy until
  // the box is closed and the call has returned.
  function call(name, types, args) {
    if (busy) {
      return;
    }
    busy = true;
    Promise.resolve(Module.ccall(name, null, types || [], args || [], { async: true })).then(function () {
      busy = false;
    });
  }

  function setForm(title, width, height, perPixel, fontPoints, bold, families) {
    document.title = title;
    size = { width: width, height: height };
    twipsPerPixel = perPixel;
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.style.font = (bold ? 'bold ' : '') + fontPoints + 'pt ' + families;
    fitToScreen();
  }

  var makers = [
    function caption() {
      return document.createElement('span');
    },
    function numberLabel() {
      var label = document.createElement('span');
      label.className = 'number';
      return label;
    },
    function countField() {
      var input = document.createElement('input');
      input.type = 'text';
      input.inputMode = 'numeric';
      input.autocomplete = 'off';
      input.setAttribute('aria-labelledby', 'lblBalls');
      input.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') {
          event.preventDefault();
          call('pageClickSet');
        }
      });
      return input;
    },
    function button() {
      var button = document.createElement('button');
      button.type = 'button';
      return button;
    },
    function field() {
      return document.createElement('canvas');
    },
  ];

  function addControl(name, kind, caption, left, top, width, height, shown) {
    var element = makers[kind]();
    element.id = name;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    if (caption && element.tagName !== 'INPUT') {
      element.textContent = caption;
    }
    element.hidden = !shown;
    form.appendChild(element);
    controls[name] = element;
    if (element.tagName === 'CANVAS') {
      field = element;
      sizeField();
    }
  }

  function control(name) {
    return controls[name];
  }

  function selectCount(characters) {
    var input = controls.txt_Balls;
    input.setSelectionRange(0, Math.min(characters, input.value.length));
  }

  function onTimer() {
    call('pageTimer', ['number'], [performance.now() - roundStart]);
  }

  function startTimer() {
    roundStart = performance.now();
    clearInterval(timer);
    timer = setInterval(onTimer, 20);
  }

  function stopTimer() {
    clearInterval(timer);
    timer = 0;
  }

  function setShape(i, shown, left, top, width, height, outline, fill) {
    shapes[i] = shown ? { left: left, top: top, width: width, height: height, outline: outline, fill: fill } : null;
    redraw();
  }

  function redraw() {
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(drawField);
    }
  }

  function drawBall(shape) {
    var x = shape.left + shape.width / 2;
    var y = shape.top + shape.height / 2;
    pen.beginPath();
    pen.fillStyle = hex(shape.fill);
    if (shape.outline === shape.fill) {
      pen.ellipse(x, y, shape.width / 2, shape.height / 2, 0, 0, 2 * Math.PI);
      pen.fill();
      return;
    }
    // The 2-pixel outline lies inside the square, as the shape's border does.
    var half = twipsPerPixel;
    pen.ellipse(x, y, shape.width / 2 - half, shape.height / 2 - half, 0, 0, 2 * Math.PI);
    pen.fill();
    pen.lineWidth = 2 * half;
    pen.strokeStyle = hex(shape.outline);
    pen.stroke();
  }

  // The whole field, once a frame and only when something changed; the lead ball last,
  // on top, so that the player never loses sight of it.
  function drawField() {
    drawPending = false;
    if (!pen) {
      return;
    }
    var ratio = (field.width / field.clientWidth) / twipsPerPixel;
    pen.setTransform(1, 0, 0, 1, 0, 0);
    pen.fillStyle = colours.background;
    pen.fillRect(0, 0, field.width, field.height);
    pen.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (var i = 1; i < shapes.length; ++i) {
      if (shapes[i]) {
        drawBall(shapes[i]);
      }
    }
    if (shapes[0]) {
      drawBall(shapes[0]);
    }
    if (!performance.getEntriesByName('meldina-first-frame').length) {
      performance.mark('meldina-first-frame');  // what the measures time the page's start by
    }
  }

  // The canvas holds a pixel for each of the screen's: crisp at any scale and ratio.
  function sizeField() {
    if (!field) {
      return;
    }
    var ratio = scale * (window.devicePixelRatio || 1);
    field.width = Math.round(field.clientWidth * ratio);
    field.height = Math.round(field.clientHeight * ratio);
    pen = field.getContext('2d');
    redraw();
  }

  // The form at the largest scale that fits the screen (at most twice its size), its
  // proportions kept; the touch controls below it where the screen is touched.
  function fitToScreen() {
    if (!size.width) {
      return;
    }
    var pad = document.getElementById('pad');
    var below = pad.hidden ? 0 : pad.offsetHeight;
    scale = Math.min(2, window.innerWidth / size.width, (window.innerHeight - below) / size.height);
    form.style.transform = 'scale(' + scale + ')';
    stage.style.width = size.width * scale + 'px';
    stage.style.height = size.height * scale + 'px';
    sizeField();
  }

  function setColours(background, ink, beyond) {
    colours = { background: hex(background), ink: hex(ink), beyond: hex(beyond) };
    var root = document.documentElement.style;
    root.setProperty('--background', colours.background);
    root.setProperty('--ink', colours.ink);
    root.setProperty('--beyond', colours.beyond);
    redraw();
  }

  // The scheme's colours as the browser has them: its highlighted text and its text.
  function schemeColour(name) {
    var probe = document.getElementById('probe');
    probe.style.color = name;
    var rgb = getComputedStyle(probe).color.match(/\d+/g).map(Number);
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
  }

  function readColourScheme() {
    Module.ccall('pageColourScheme', null, ['number', 'number'], [schemeColour('HighlightText'),
      schemeColour('CanvasText')]);
  }

  // A modal box with the prompt's lines (a carriage return between two), its title and
  // OK. Escape closes it as OK does.
  function showMessage(prompt, title) {
    document.getElementById('boxTitle').textContent = title;
    var lines = document.getElementById('boxPrompt');
    lines.textContent = '';
    prompt.split('\r').forEach(function (line) {
      var shown = document.createElement('p');
      shown.textContent = line || '\u00a0';
      lines.appendChild(shown);
    });
    return new Promise(function (closed) {
      box.addEventListener('close', function () {
        closed();
      }, { once: true });
      box.showModal();
      document.getElementById('boxOk').focus();
    });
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
    controls.cmdSet.addEventListener('click', function () {
      call('pageClickSet');
    });
    controls.cmdReference.addEventListener('click', function () {
      call('pageClickReference');
    });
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
    setForm: setForm,
    addControl: addControl,
    control: control,
    selectCount: selectCount,
    startTimer: startTimer,
    stopTimer: stopTimer,
    setShape: setShape,
    setColours: setColours,
    showMessage: showMessage,
    start: start,
  };
})();

var Module = {
  onRuntimeInitialized: Meldina.start,
};
