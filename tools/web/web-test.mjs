// The browser build in headless Chromium: each check opens the page as a player would and reads what the
// game reports through `window.orvanta`. Usage: node web-test.mjs WEB_FOLDER OUT_FOLDER
// Prints one line per check and exits non-zero when any fails; screenshots go to OUT_FOLDER.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// The first run of a new player, as the desktop's first-run test plays it: the headphones notice tapped, the
// intro's ball dragged by name, then the first level's ready ball pulled straight down at full power.
export const FIRST_RUN = [
  '0 wait AudifonoScene 2000', '10 tap headphones', '11 wait OrvantaScene 600', '1341 drag ball 0 40 10',
  '1352 wait TransitionScene 800', '1353 wait GameplayScene 1200', '1473 press 96 214', '1478 move 96 225',
  '1483 move 96 250', '1488 move 96 255', '1493 release 96 255', '',
].join('\n');
export const FIRST_RUN_FLAGS = '--headless --size 192x256 --seed 7 --frames 3900';

export function serve(folder, isolated) {
  return new Promise((resolve, reject) => {
    const args = [path.join(here, 'serve.py'), folder, '--port', '0', '--quiet'];
    if (isolated) args.push('--isolated');
    const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const match = /(http:\S+)/.exec(line);
      if (match) resolve({ url: match[1], stop: () => server.kill() });
      else reject(new Error('server said: ' + line));
    });
  });
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
}

// A page that keeps what its console says; console errors and page errors count against it.
export async function openPage(context, viewport) {
  const page = await context.newPage();
  page.consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => page.consoleErrors.push(String(error)));
  await page.setViewport(viewport);
  return page;
}

export function address(base, { args = '', script = null, report = false } = {}) {
  const query = new URLSearchParams();
  if (args) query.set('args', args);
  if (script !== null) query.set('script', 'data:text/plain;base64,' + Buffer.from(script).toString('base64'));
  if (report) query.set('report', '');
  const text = query.toString();
  return base + (text ? '?' + text : '');
}

export async function waitFor(page, test, what, timeout = 120000) {
  try {
    await page.waitForFunction(test, { timeout, polling: 100 });
  } catch (error) {
    const state = await page.evaluate(() => ({
      status: window.orvanta && orvanta.status,
      errors: window.orvanta ? orvanta.errors.slice(-5) : [],
      scene: window.orvanta && orvanta.report() ? orvanta.report().scene : null,
      frames: window.orvanta && orvanta.report() ? orvanta.report().frames : null,
    })).catch(() => ({}));
    throw new Error(`${what}: not within ${timeout / 1000} s (${JSON.stringify(state)})`);
  }
}

// A marble's state once it is out of play (knocked out of the ring, or swallowed).
const MARBLE_FINISHED = 4;
const report = (page) => page.evaluate(() => orvanta.report());
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };
const tablet = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Opens a level and waits until its ball is ready; returns the report then.
async function openLevel(page, url, args) {
  await page.goto(address(url, { args }));
  await waitFor(page, () => orvanta.report() && orvanta.report().scene === 'GameplayScene', 'the level');
  const start = (await report(page)).frames;
  await waitFor(page, `orvanta.report().frames >= ${start + 150}`, 'the ready ball');
  return report(page);
}

// The ready ball (as `ready` reports it) pulled straight down by that many frame pixels and let go, by touch
// or with the mouse; waits for the launch.
async function pullBall(page, ready, framePixels, byTouch) {
  const box = await page.$eval('#canvas', (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.left, y: r.top, k: r.width / element.width };
  });
  const x = box.x + ready.play.ball.windowX * box.k;
  const y = box.y + ready.play.ball.windowY * box.k;
  if (byTouch) await page.touchscreen.touchStart(x, y);
  else { await page.mouse.move(x, y); await page.mouse.down(); }
  for (let i = 1; i <= 8; ++i) {
    const to = y + framePixels * box.k * i / 8;
    if (byTouch) await page.touchscreen.touchMove(x, to);
    else await page.mouse.move(x, to);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  if (byTouch) await page.touchscreen.touchEnd();
  else await page.mouse.up();
  await waitFor(page, () => orvanta.report().play.launches >= 1, 'a launch', 20000);
}

// The page's full-screen button lies over the game: it must leave every control of the running screen
// free.
async function expectButtonClear(page, what) {
  const seen = await page.evaluate(() => {
    const button = document.getElementById('fullscreen');
    const b = button.getBoundingClientRect();
    const c = canvas.getBoundingClientRect();
    return { hidden: button.hidden, button: [b.left, b.top, b.width, b.height],
             canvas: { x: c.left, y: c.top, k: c.width / canvas.width }, report: orvanta.report() };
  });
  if (seen.hidden) throw new Error(what + ': the full-screen button is hidden');
  const [bx, by, bw, bh] = seen.button;
  const shown = seen.report.touchables.filter((t) => t.visible && t.enabled && !t.blocked && t.opacity > 0);
  if (shown.length === 0) throw new Error(what + ': nothing to touch on ' + seen.report.scene);
  for (const t of shown) {
    const x = seen.canvas.x + t.rect[0] * seen.canvas.k;
    const y = seen.canvas.y + t.rect[1] * seen.canvas.k;
    const w = t.rect[2] * seen.canvas.k;
    const h = t.rect[3] * seen.canvas.k;
    if (x < bx + bw && bx < x + w && y < by + bh && by < y + h) {
      throw new Error(`${what}: the full-screen button at ${seen.button} covers ${t.name} at ` +
                      [x, y, w, h].map(Math.round));
    }
  }
}

async function main() {
  const [webFolder, outFolder] = process.argv.slice(2);
  if (!webFolder || !outFolder) {
    console.error('usage: node web-test.mjs WEB_FOLDER OUT_FOLDER');
    process.exit(2);
  }
  fs.mkdirSync(outFolder, { recursive: true });
  const plain = await serve(webFolder, false);
  const isolated = await serve(webFolder, true);
  const browser = await launchBrowser();
  const results = [];
  const only = process.env.WEB_TEST_ONLY ? new RegExp(process.env.WEB_TEST_ONLY) : null;
  async function check(name, body) {
    if (only && !only.test(name)) return;
    try {
      await body();
      results.push(true);
      console.log(`ok   ${name}`);
    } catch (error) {
      results.push(false);
      console.log(`FAIL ${name}: ${error.message}`);
    }
  }
  const expect = (condition, why) => {
    if (!condition) throw new Error(why);
  };

  try {
    // One player's browser: the store and the service worker persist across the checks that share it.
    const player = await browser.createBrowserContext();
    let firstRun = null;

    await check('the page loads without a console error and shows the splash (phone shape)', async () => {
      const page = await openPage(player, phone);
      await page.goto(address(plain.url, { args: '--seed 7' }));
      await waitFor(page, () => orvanta.report() && orvanta.report().frames >= 30, 'thirty frames');
      const first = await page.evaluate(() => orvanta.firstScene);
      expect(first === 'SplashScene', 'the first frame shows ' + first);
      expect(page.consoleErrors.length === 0, 'console: ' + page.consoleErrors.join(' | '));
      const size = await page.evaluate(() => [canvas.width, canvas.height]);
      expect(size[0] === 390 * 3 && size[1] === 844 * 3, 'canvas at the device pixel ratio: ' + size);
      await page.screenshot({ path: path.join(outFolder, 'phone.png') });

      await check('a second tab on the same store is refused with a clear message', async () => {
        const second = await openPage(player, phone);
        await second.goto(plain.url);
        await waitFor(second, () => window.orvanta && orvanta.status === 'refused', 'the refusal', 20000);
        const text = await second.$eval('#message', (element) => element.textContent);
        expect(/already open in another tab/.test(text), 'message: ' + text);
        await second.close();
      });
      await page.close();
    });

    await check('a scripted first run by touchable names wins level 1-01 with the recorded shot', async () => {
      const page = await openPage(player, phone);
      await page.goto(address(plain.url, { args: FIRST_RUN_FLAGS, script: FIRST_RUN, report: true }));
      await waitFor(page, () => orvanta.status === 'ended', 'the end of the script', 240000);
      firstRun = await page.evaluate(() => orvanta.finalReport);
      expect(firstRun, 'no report');
      expect(firstRun.ended === 'frames', 'ended: ' + firstRun.ended);
      expect(firstRun.scene === 'GameplayScene', 'scene ' + firstRun.scene);
      expect(firstRun.play.level === '0:0:0', 'level ' + firstRun.play.level);
      expect(firstRun.play.overlay === 2, 'overlay ' + firstRun.play.overlay + ' (2 is the won tally)');
      expect(firstRun.play.launches === 1, 'launches ' + firstRun.play.launches);
      expect(firstRun.missingAssets.length === 0, 'missing: ' + firstRun.missingAssets.join(', '));
      fs.writeFileSync(path.join(outFolder, 'first-run-report.json'), JSON.stringify(firstRun, null, 2));
      await page.close();
    });

    await check('a reload keeps the coins and the unlocked levels', async () => {
      expect(firstRun, 'needs the first run');
      const page = await openPage(player, phone);
      await page.goto(address(plain.url, { args: '--headless --seed 7 --frames 20', report: true }));
      await waitFor(page, () => orvanta.status === 'ended', 'the short run');
      const again = await page.evaluate(() => orvanta.finalReport);
      expect(JSON.stringify(again.settings) === JSON.stringify(firstRun.settings),
             'settings after the win ' + JSON.stringify(firstRun.settings) + ', after the reload ' +
             JSON.stringify(again.settings));
      await page.close();
    });

    await check('a win is kept by a page closed right after it, before the run ends', async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, phone);
      await page.goto(address(plain.url, { args: '--headless --size 192x256 --seed 7 --frames 20000', script: FIRST_RUN }));
      await waitFor(page, () => orvanta.report() && orvanta.report().play && orvanta.report().play.overlay === 2,
                    'the won tally', 240000);
      const won = await report(page);
      await waitFor(page, `orvanta.report().frames >= ${won.frames + 240}`, 'the tally counted');
      const kept = (await report(page)).settings;
      expect(kept.coins > 0, 'no coins after the win');
      // Only the writes the store committed so far: the run is still going, nothing was saved at its end.
      await page.evaluate(() => orvanta.persisted());
      await page.close({ runBeforeUnload: false });
      const again = await openPage(context, phone);
      await again.goto(address(plain.url, { args: '--headless --seed 7 --frames 20', report: true }));
      await waitFor(again, () => orvanta.status === 'ended', 'the short run');
      const after = await again.evaluate(() => orvanta.finalReport.settings);
      expect(JSON.stringify(after) === JSON.stringify(kept),
             'kept ' + JSON.stringify(kept) + ', found ' + JSON.stringify(after));
      await context.close();
    });

    await check('the back key on the main menu does nothing in a page; a click opens the options and Escape leaves them', async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, desktop);
      await page.goto(address(plain.url, { args: '--start menu --seed 7' }));
      await waitFor(page, () => orvanta.report() && orvanta.report().scene === 'MenuScene' &&
                               orvanta.report().frames > 60, 'the menu');
      await page.keyboard.press('Escape');
      await page.keyboard.press('Backspace');
      const at = (await report(page)).frames;
      await waitFor(page, `orvanta.report().frames > ${at + 60}`, 'frames after the back key', 20000);
      const now = await report(page);
      expect(now.scene === 'MenuScene' && (await page.evaluate(() => orvanta.status)) === 'running',
             'after the back key: ' + now.scene + ', ' + (await page.evaluate(() => orvanta.status)));

      // The mouse is the touch on a desktop: a click on the options button opens them, and there the back
      // key goes back to the menu.
      const menu = await report(page);
      const options = menu.touchables.find((t) => t.name === 'options');
      expect(options && options.visible, 'no options button');
      const scale = await page.$eval('#canvas', (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, k: r.width / element.width };
      });
      await page.mouse.click(scale.x + (options.rect[0] + options.rect[2] / 2) * scale.k,
                             scale.y + (options.rect[1] + options.rect[3] / 2) * scale.k);
      await waitFor(page, () => orvanta.report().scene === 'OptionsScene' && !orvanta.report().transition,
                    'the options after a click', 20000);
      await page.keyboard.press('Escape');
      await waitFor(page, () => orvanta.report().scene === 'MenuScene', 'the menu after the back key', 20000);
      await context.close();
    });

    await check('an offline reload plays', async () => {
      const page = await openPage(player, phone);
      await page.goto(address(plain.url, { args: '--seed 7' }));
      // The worker takes the page over once it has kept every file.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor(page, () => navigator.serviceWorker.controller !== null, 'a controlled page', 60000);
      await page.setOfflineMode(true);
      await page.reload();
      await waitFor(page, () => window.orvanta && orvanta.report() && orvanta.report().frames >= 30,
                    'thirty frames offline');
      expect(page.consoleErrors.length === 0, 'console: ' + page.consoleErrors.join(' | '));
      await page.setOfflineMode(false);
      await page.close();
    });

    await check('a touch drag on the ball launches it, and hiding the page pauses the music', async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, phone);
      // A 3:4 frame, letterboxed on the phone, puts the ready ball where the first-run script finds it.
      await openLevel(page, plain.url, '--start level:0:0:0 --seed 7 --size 576x768');
      const box = await page.$eval('#canvas', (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      const x = box.x + box.w * 0.5;
      const y = box.y + box.h * (214 / 256);
      await page.touchscreen.touchStart(x, y);
      for (let i = 1; i <= 8; ++i) {
        await page.touchscreen.touchMove(x, y + (box.h * 41 / 256) * i / 8);
        await new Promise((resolve) => setTimeout(resolve, 30));
      }
      await page.touchscreen.touchEnd();
      await waitFor(page, () => orvanta.report().play.launches >= 1, 'a launch', 20000);
      await page.screenshot({ path: path.join(outFolder, 'phone-level.png') });

      const musicEvents = (r) => r.audio.filter((event) => event.kind.startsWith('music-'));
      const before = musicEvents(await report(page)).length;
      const framesBefore = (await report(page)).frames;
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await new Promise((resolve) => setTimeout(resolve, 500));
      const hidden = await report(page);
      const paused = musicEvents(hidden).slice(before).map((event) => event.kind);
      expect(paused.includes('music-pause'), 'music events while hidden: ' + paused.join(', '));
      expect(hidden.frames - framesBefore <= 2, 'the loop ran on: ' + (hidden.frames - framesBefore) + ' frames');
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await waitFor(page, `orvanta.report().frames > ${hidden.frames + 10}`, 'frames again', 20000);
      const shown = musicEvents(await report(page)).map((event) => event.kind);
      expect(shown.includes('music-resume'), 'music events after showing: ' + shown.slice(-4).join(', '));
      await context.close();
    });

    await check('a phone turned to landscape and back lays the running level out again and keeps it', async () => {
      const context = await browser.createBrowserContext();
      const landscape = { ...phone, width: phone.height, height: phone.width };
      const page = await openPage(context, phone);
      // No --size: the game's frame is the viewport, and follows it.
      const ready = await openLevel(page, plain.url, '--start level:0:0:0 --seed 7');
      const start = ready.frames;
      const inPortrait = [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor];
      expect(JSON.stringify(ready.size) === JSON.stringify(inPortrait), 'portrait frame ' + ready.size);
      expect(ready.play.ball, 'no ready ball in the report');

      // A shot, so there are launches and a score to keep: the ball pulled straight down.
      await pullBall(page, ready, 0.21 * ready.size[0], true);

      // Compared once nothing changes: the pieces at rest and, once the level is over, its tally up and
      // counted to the end (the turn then also lays out the tally's buttons).
      const tallyOf = (r) => r.play.tally ? { ...r.play.tally, tiempoTotal: undefined } : null;
      const key = (r) => JSON.stringify([r.play.score, r.play.launches, r.play.overlay, tallyOf(r),
        r.play.marbles.map((m) => [m.type, m.state, Math.round(m.x * 10), Math.round(m.y * 10)])]);
      const still = async () => {
        for (;;) {
          const a = await report(page);
          await waitFor(page, `orvanta.report().frames >= ${a.frames + 60}`, 'sixty frames');
          const b = await report(page);
          const over = !b.play.juegoTerminado || (b.play.tally && b.play.tally.done);
          if (over && key(a) === key(b)) return b;
          expect(b.frames - start < 6000, 'the level never came to rest');
        }
      };
      const inside = (r, shape) => {
        const [w, h] = r.size;
        expect(w === shape.width * shape.deviceScaleFactor && h === shape.height * shape.deviceScaleFactor,
               'frame ' + r.size + ' for a ' + shape.width + 'x' + shape.height + ' viewport');
        for (const t of r.touchables.filter((t) => t.visible && t.enabled)) {
          const [tx, ty, tw, th] = t.rect;
          expect(tx >= -0.5 && ty >= -0.5 && tx + tw <= w + 0.5 && ty + th <= h + 0.5,
                 `touchable ${t.name} at ${t.rect} leaves the ${w}x${h} window`);
        }
        // A marble knocked out (finished) flies off the field on purpose; every other one is on screen.
        for (const m of r.play.marbles.filter((m) => m.state !== MARBLE_FINISHED)) {
          expect(m.windowX >= 0 && m.windowY >= 0 && m.windowX <= w && m.windowY <= h,
                 `a marble at ${m.windowX},${m.windowY} is outside the ${w}x${h} window`);
        }
      };
      const kept = (before, after, what) => {
        for (const key of ['level', 'launches', 'score', 'overlay', 'juegoTerminado']) {
          expect(after.play[key] === before.play[key],
                 `${what}: ${key} was ${before.play[key]}, is ${after.play[key]}`);
        }
        expect(JSON.stringify(tallyOf(after)) === JSON.stringify(tallyOf(before)),
               `${what}: the tally was ${JSON.stringify(tallyOf(before))}, is ${JSON.stringify(tallyOf(after))}`);
        expect(after.play.marbles.length === before.play.marbles.length, what + ': marbles lost or added');
        before.play.marbles.forEach((m, i) => {
          const n = after.play.marbles[i];
          expect(n.type === m.type && n.state === m.state && Math.abs(n.x - m.x) < 0.5 && Math.abs(n.y - m.y) < 0.5,
                 `${what}: marble ${i} was ${JSON.stringify(m)}, is ${JSON.stringify(n)}`);
        });
      };
      const before = await still();
      inside(before, phone);
      await page.screenshot({ path: path.join(outFolder, 'rotate-portrait.png') });

      const turn = async (shape, what) => {
        await page.evaluate(() => {
          window.turned = new Promise((resolve) => window.addEventListener('resize', resolve, { once: true }));
        });
        await page.setViewport(shape);
        const size = [shape.width * shape.deviceScaleFactor, shape.height * shape.deviceScaleFactor];
        // The page tells the game at the animation frame after the resize event, and the game takes the new
        // frame at the start of the one after that.
        const taken = await page.evaluate(async () => {
          await window.turned;
          for (let i = 0; i < 3; ++i) await new Promise((resolve) => requestAnimationFrame(resolve));
          return orvanta.report().size;
        });
        expect(JSON.stringify(taken) === JSON.stringify(size),
               `${what}: three animation frames after the turn the frame is ${taken}, not ${size}`);
        const resized = (await report(page)).frames;
        await waitFor(page, `orvanta.report().frames >= ${resized + 10}`, 'frames after the turn', 20000);
        const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
        expect(JSON.stringify(canvasSize) === JSON.stringify(size), `${what}: canvas ${canvasSize}`);
        const now = await report(page);
        expect(now.scene === 'GameplayScene', `${what}: the screen is ${now.scene}`);
        kept(before, now, what);
        inside(now, shape);
      };
      await turn(landscape, 'landscape');
      await page.screenshot({ path: path.join(outFolder, 'rotate-landscape.png') });
      await turn(phone, 'portrait again');
      await page.screenshot({ path: path.join(outFolder, 'rotate-portrait-again.png') });
      expect(page.consoleErrors.length === 0, 'console: ' + page.consoleErrors.join(' | '));
      await context.close();
    });

    await check("a script's resize line gives the page's game a new frame", async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, phone);
      await page.goto(address(plain.url, { args: '--headless --size 192x256 --seed 7 --start level:0:0:0',
                                           script: '120 resize 320 180\n3000 end\n' }));
      await waitFor(page, () => orvanta.report() && orvanta.report().frames >= 160, 'frames after the resize');
      const now = await report(page);
      const status = await page.evaluate(() => orvanta.status);
      expect(status === 'running', 'the run ' + status + ': ' +
             (await page.evaluate(() => orvanta.errors.slice(-2).join(' | '))));
      expect(JSON.stringify(now.size) === '[320,180]', 'frame ' + now.size);
      expect(now.scene === 'GameplayScene', 'scene ' + now.scene);
      // The page shows the new frame whole: as wide as the phone, centred.
      const shown = await page.$eval('#canvas', (element) => {
        const r = element.getBoundingClientRect();
        return [element.width, element.height, Math.round(r.width), Math.round(r.height)];
      });
      expect(shown[0] === 320 && shown[1] === 180 && shown[2] === phone.width &&
             Math.abs(shown[3] - phone.width * 180 / 320) <= 1, 'canvas ' + shown);
      await context.close();
    });

    await check('a resized browser window lays the menu out again, and a click still finds its button', async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, desktop);
      await page.goto(address(plain.url, { args: '--start menu --seed 7' }));
      await waitFor(page, () => orvanta.report() && orvanta.report().scene === 'MenuScene' &&
                               orvanta.report().frames > 60, 'the menu');
      // A desktop window dragged to a tall shape.
      const tall = { width: 700, height: 1000, deviceScaleFactor: 1 };
      await page.setViewport(tall);
      await waitFor(page, () => JSON.stringify(orvanta.report().size) === '[700,1000]', 'the tall frame', 20000);
      const resized = (await report(page)).frames;
      await waitFor(page, `orvanta.report().frames >= ${resized + 10}`, 'frames after the resize', 20000);
      await page.screenshot({ path: path.join(outFolder, 'desktop-resized.png') });
      const menu = await report(page);
      const options = menu.touchables.find((t) => t.name === 'options');
      expect(options && options.visible, 'no options button');
      for (const t of menu.touchables.filter((t) => t.visible && t.enabled)) {
        const [tx, ty, tw, th] = t.rect;
        expect(tx >= -0.5 && ty >= -0.5 && tx + tw <= 700.5 && ty + th <= 1000.5,
               `touchable ${t.name} at ${t.rect} leaves the 700x1000 window`);
      }
      const box = await page.$eval('#canvas', (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      expect(box.x === 0 && box.y === 0 && box.w === 700 && box.h === 1000, 'canvas shown at ' + JSON.stringify(box));
      await expectButtonClear(page, 'the resized menu');
      await page.mouse.click(options.rect[0] + options.rect[2] / 2, options.rect[1] + options.rect[3] / 2);
      await waitFor(page, () => orvanta.report().scene === 'OptionsScene' && !orvanta.report().transition,
                    'the options after a click', 20000);
      await context.close();
    });

    for (const [shape, name] of [[phone, 'phone portrait'], [desktop, 'desktop landscape'],
                                [tablet, 'tablet portrait']]) {
      await check(`the full-screen button covers no control of the menu, a level or its tally (${name})`, async () => {
        const context = await browser.createBrowserContext();
        const page = await openPage(context, shape);
        const ready = await openLevel(page, plain.url, '--start level:0:0:0 --seed 7');
        await expectButtonClear(page, 'the level');

        // The ready ball pulled straight down, as far on any shape: it wins the first level.
        const [w, h] = ready.size;
        const boxHeight = Math.min(768 * 16 / 9, Math.max(1024, 768 * h / w));
        await pullBall(page, ready, 160 * Math.min(w / 768, h / boxHeight), shape.hasTouch);
        await waitFor(page, () => orvanta.report().play.tally && orvanta.report().play.tally.done,
                      'the tally counted', 240000);
        await expectButtonClear(page, 'the tally');
        await page.screenshot({ path: path.join(outFolder, `button-tally-${shape.width}x${shape.height}.png`) });

        await page.goto(address(plain.url, { args: '--start menu --seed 7' }));
        await waitFor(page, () => orvanta.report() && orvanta.report().scene === 'MenuScene' &&
                                 orvanta.report().frames > 120, 'the menu');
        await expectButtonClear(page, 'the menu');
        await page.screenshot({ path: path.join(outFolder, `button-menu-${shape.width}x${shape.height}.png`) });
        await context.close();
      });
    }

    await check('with cross-origin isolation the page plays as well (desktop shape)', async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, desktop);
      await page.goto(address(isolated.url, { args: '--seed 7' }));
      await waitFor(page, () => orvanta.report() && orvanta.report().frames >= 30, 'thirty frames');
      expect(await page.evaluate(() => crossOriginIsolated), 'the page is not cross-origin isolated');
      expect(page.consoleErrors.length === 0, 'console: ' + page.consoleErrors.join(' | '));
      await page.screenshot({ path: path.join(outFolder, 'desktop.png') });
      await context.close();
    });

    await player.close();
  } finally {
    await browser.close();
    plain.stop();
    isolated.stop();
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(failed ? `web-test: ${failed} of ${results.length} checks failed` : `web-test: all ${results.length} checks passed`);
  process.exit(failed ? 1 : 0);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error('web-test:', error);
    process.exit(1);
  });
}
