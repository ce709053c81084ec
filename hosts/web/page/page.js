// The page around the game: turns its address into the game's flags, holds the one lock on the settings
// store, keeps that store in IndexedDB, shows the loading bar, gives the game the viewport's size as its
// frame (again whenever it changes) and offers full screen. `window.orvanta` is what scripts driving the
// page (its tests) read.
//
// Address: ?args=FLAGS (as on the desktop command line, space-separated), ?script=URL (an input script,
// fetched and played with --script), ?report (the run's report is written at its end and kept in
// orvanta.finalReport).
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const bar = document.getElementById('bar');
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');
  const fullscreen = document.getElementById('fullscreen');
  const query = new URLSearchParams(location.search);
  const DATA = '/data';
  const SCRIPT = '/tmp/run.script';
  const REPORT = '/tmp/report.json';

  let endResolve;
  const orvanta = window.orvanta = {
    // Lines the game printed, and its errors, in order.
    output: [],
    errors: [],
    frames: 0,
    status: 'loading',
    ended: new Promise((resolve) => { endResolve = resolve; }),
    finalReport: null,
    // The report as it stands now (null before the game runs or after it ended).
    report() {
      if (orvanta.status !== 'running') return null;
      const text = Module.UTF8ToString(Module._orvanta_web_report());
      return text ? JSON.parse(text) : null;
    },
    // performance.now() when the game drew its first frame (null before).
    firstFrameAt: null,
    // The mean milliseconds the game took per frame since the last call.
    frameMilliseconds() { return orvanta.status === 'running' ? Module._orvanta_web_frame_ms() : 0; },
    // Resolves once every write the store committed so far is in IndexedDB.
    persisted() { return persistChain; },
  };

  function show(text) {
    message.textContent = text;
  }

  // The game's frame is the viewport in device pixels, and follows it: a rotation or a resized browser window
  // gives the game a new frame at the next animation frame, and the running screen is laid out for it.
  // A --size in the address fixes the frame instead (as a script's resize line sets it); the canvas is then
  // shown scaled to fit the viewport, centred.
  const flags = (query.get('args') || '').split(' ').filter((word) => word.length > 0);
  function viewportPixels() {
    const dpr = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(window.innerWidth * dpr)), Math.max(1, Math.round(window.innerHeight * dpr))];
  }
  let [frameWidth, frameHeight] = viewportPixels();
  const sizeAt = flags.indexOf('--size');
  const follows = !(sizeAt >= 0 && /^\d+x\d+$/.test(flags[sizeAt + 1] || ''));
  if (!follows) {
    [frameWidth, frameHeight] = flags[sizeAt + 1].split('x').map(Number);
  } else {
    flags.push('--size', frameWidth + 'x' + frameHeight);
  }
  function fit() {
    const scale = Math.min(window.innerWidth / frameWidth, window.innerHeight / frameHeight);
    const w = Math.round(frameWidth * scale);
    const h = Math.round(frameHeight * scale);
    canvas.style.setProperty('width', w + 'px', 'important');
    canvas.style.setProperty('height', h + 'px', 'important');
    const left = Math.round((window.innerWidth - w) / 2);
    const top = Math.round((window.innerHeight - h) / 2);
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    placeFullscreen(left, top, w, h);
  }
  // The game lays its screens out in a box 768 points wide and 1024 to 1365 points high (3:4 to 9:16), the
  // largest the frame holds, centred; its corner controls sit on that box's corners. Beside it (a wider
  // frame) or above it (a narrower one) lies a band with nothing to touch, where the full-screen button
  // keeps its corner. A screen kept through a resize keeps its box, and its bands are then no smaller. When
  // no band holds the button (frames between 9:16 and 3:4), it sits at the top centre, where no screen has
  // a control.
  const BOX_WIDTH = 768;
  const BOX_LOWEST = 1024;
  const BOX_HIGHEST = 768 * 16 / 9;
  const BUTTON = 40;
  const BUTTON_MARGIN = 10;
  function placeFullscreen(left, top, w, h) {
    const boxHeight = Math.min(BOX_HIGHEST, Math.max(BOX_LOWEST, BOX_WIDTH * frameHeight / frameWidth));
    const scale = Math.min(w / BOX_WIDTH, h / boxHeight);
    const bandBeside = left + (w - BOX_WIDTH * scale) / 2;
    const bandAbove = top + (h - boxHeight * scale) / 2;
    const room = BUTTON + 2 * BUTTON_MARGIN;
    const inBand = bandBeside >= room || bandAbove >= room;
    const x = inBand ? BUTTON_MARGIN : Math.round((window.innerWidth - BUTTON) / 2);
    fullscreen.style.left = x + 'px';
    fullscreen.style.top = BUTTON_MARGIN + 'px';
  }
  // The viewport's size is told to the game once per animation frame at most, so a drag of the browser's
  // edge does not lay the screen out for every pixel on the way.
  let resizeAsked = false;
  function tellViewport() {
    resizeAsked = false;
    if (!follows || orvanta.status !== 'running' || !Module._orvanta_web_resize) return;
    const [w, h] = viewportPixels();
    if (w !== frameWidth || h !== frameHeight) Module._orvanta_web_resize(w, h);
  }
  function viewportChanged() {
    // Until the game takes the new frame, the one it has is shown scaled to the new viewport.
    fit();
    if (follows && !resizeAsked) {
      resizeAsked = true;
      requestAnimationFrame(tellViewport);
    }
  }
  window.addEventListener('resize', viewportChanged);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', viewportChanged);
  // A rotation may change the device pixel ratio without a resize event.
  window.addEventListener('orientationchange', viewportChanged);
  fit();

  const root = document.documentElement;
  if (document.fullscreenEnabled || document.webkitFullscreenEnabled) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
      }
    });
  }

  // Writes to IndexedDB one after another, each taking what the store committed before it started.
  let persistChain = Promise.resolve();
  function persist() {
    persistChain = persistChain.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) orvanta.errors.push('settings store: cannot copy to IndexedDB: ' + error);
        resolve();
      });
    }));
    return persistChain;
  }

  function start() {
    if (query.has('report')) flags.push('--report', REPORT);
    if (query.has('script')) flags.push('--script', SCRIPT);
    flags.push('--data-dir', DATA, '--assets', '/assets');
    window.Module = {
      canvas: canvas,
      arguments: flags,
      preRun: [() => {
        // The store's folder comes back from IndexedDB before the game reads it.
        FS.mkdir(DATA);
        FS.mount(IDBFS, {}, DATA);
        Module.addRunDependency('orvanta-store');
        FS.syncfs(true, (error) => {
          if (error) orvanta.errors.push('settings store: cannot read IndexedDB: ' + error);
          Module.removeRunDependency('orvanta-store');
        });
        if (query.has('script')) {
          Module.addRunDependency('orvanta-script');
          fetch(query.get('script')).then((response) => {
            if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
            return response.text();
          }).then((text) => {
            FS.writeFile(SCRIPT, text);
          }).catch((error) => {
            orvanta.errors.push('--script ' + query.get('script') + ': ' + error.message);
          }).finally(() => Module.removeRunDependency('orvanta-script'));
        }
      }],
      onRuntimeInitialized() {
        loading.hidden = true;
        orvanta.status = 'running';
      },
      setStatus(text) {
        const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (progress) bar.style.width = (100 * Number(progress[1]) / Number(progress[2])) + '%';
      },
      print(text) { orvanta.output.push(text); console.log(text); },
      printErr(text) { orvanta.errors.push(text); console.warn(text); },
      orvantaPersist: persist,
      orvantaFirstFrame() {
        orvanta.firstFrameAt = performance.now();
        orvanta.firstScene = orvanta.report().scene;
        // The viewport may have changed while the data arrived.
        tellViewport();
      },
      // The game's frame became this size: the canvas is fitted to the viewport again.
      orvantaFrameSized(width, height) {
        frameWidth = width;
        frameHeight = height;
        fit();
      },
      orvantaEnded(status) {
        orvanta.status = 'ended';
        try {
          orvanta.finalReport = JSON.parse(new TextDecoder().decode(FS.readFile(REPORT)));
        } catch (error) {
          orvanta.finalReport = null;
        }
        if (status !== 0) show(orvanta.errors[orvanta.errors.length - 1] || 'The game stopped.');
        persist().then(() => endResolve(status));
      },
    };
    const script = document.createElement('script');
    script.src = 'orvanta.js';
    script.onerror = () => show('The game could not be loaded.');
    document.body.appendChild(script);
  }

  // One game per store: a second tab would keep its own copy of the coins and overwrite the first one's.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('orvanta-settings-store', { ifAvailable: true }, (lock) => {
      if (!lock) {
        orvanta.status = 'refused';
        loading.hidden = true;
        show('Orvanta is already open in another tab or window of this browser. Play there, or close it and ' +
             'reload this page.');
        endResolve(2);
        return undefined;
      }
      start();
      // Held while the page lives.
      return new Promise(() => {});
    });
  } else {
    start();
  }

  if ('serviceWorker' in navigator && !query.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      orvanta.errors.push('service worker: ' + error.message);
    });
  }
})();
