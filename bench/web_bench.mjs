// The browser build's figures beside the desktop build's, in one run on this machine:
//   page load to the splash's first frame on 127.0.0.1 (cold: nothing cached; warm: the service worker's
//   copy) against the desktop program's start to its first frame;
//   the mean time the game takes per frame in level 4-18 in the page against the desktop headless frame;
//   the wasm and data sizes against their goals;
//   the same scripted first run in the page and on the desktop: score, marbles and world hash.
// Usage: node bench/web_bench.mjs BUILD_FOLDER   (make web-bench)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  FIRST_RUN, FIRST_RUN_FLAGS, address, launchBrowser, openPage, serve, waitFor,
} from '../tools/web/web-test.mjs';

const build = path.resolve(process.argv[2] || 'build');
const web = path.join(build, 'web');
const program = path.join(build, 'orvanta');
const assets = path.join(build, 'assets');
const LEVEL = '--start level:3:17:1 --seed 7 --size 768x1024';
const RUNS = 3;
const WASM_GOAL = 4 * 1024 * 1024;
const DATA_GOAL = 25 * 1024 * 1024;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => (bytes / (1024 * 1024)).toFixed(2) + ' MB';
const row = (name, page, desktop) => console.log(name.padEnd(44) + String(page).padEnd(34) + desktop);

function desktopEnv() {
  return { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' };
}

// The desktop program from its start to its "first frame" mark, in milliseconds.
function desktopFirstFrame(dataDir) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const child = spawn(program, ['--headless', '--seed', '7', '--frames', '5', '--data-dir', dataDir,
                                  '--assets', assets],
                        { env: { ...desktopEnv(), ORVANTA_START_MARKS: '1' }, stdio: ['ignore', 'pipe', 'ignore'] });
    let seen = null;
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (text) => {
      if (seen === null && text.includes('orvanta: first frame')) seen = performance.now() - started;
    });
    child.on('error', reject);
    child.on('close', () => (seen === null ? reject(new Error('no first frame mark')) : resolve(seen)));
  });
}

// The desktop headless frame in level 4-18: two runs that differ only in their frame count, so start-up
// cancels out.
function desktopLevelFrame(dataDir) {
  const time = (frames) => {
    const started = performance.now();
    const result = spawnSync(program, ['--headless', ...LEVEL.split(' '), '--frames', String(frames),
                                       '--data-dir', dataDir, '--assets', assets], { env: desktopEnv() });
    if (result.status !== 0) throw new Error('orvanta failed: ' + result.stderr);
    return performance.now() - started;
  };
  const short = median([0, 1, 2].map(() => time(60)));
  const long = median([0, 1, 2].map(() => time(660)));
  return (long - short) / 600;
}

function desktopScriptedRun(folder) {
  fs.writeFileSync(path.join(folder, 'script.txt'), FIRST_RUN);
  const result = spawnSync(program, [...FIRST_RUN_FLAGS.split(' '), '--script', 'script.txt', '--data-dir',
                                     'data', '--assets', assets, '--report', 'report.json'],
                           { cwd: folder, env: desktopEnv() });
  if (result.status !== 0) throw new Error('orvanta failed: ' + result.stderr);
  return JSON.parse(fs.readFileSync(path.join(folder, 'report.json'), 'utf8'));
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orvanta-web-bench-'));
  const server = await serve(web, false);
  const browser = await launchBrowser();
  try {
    console.log('Orvanta in the browser (headless Chromium, SwiftShader WebGL) and on the desktop, this machine');
    row('', 'page', 'desktop');

    const cold = [];
    const warm = [];
    for (let i = 0; i < RUNS; ++i) {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, { width: 576, height: 768, deviceScaleFactor: 1 });
      await page.goto(address(server.url, { args: '--seed 7' }));
      await waitFor(page, () => window.orvanta && orvanta.firstFrameAt !== null, 'the first frame');
      cold.push(await page.evaluate(() => orvanta.firstFrameAt));
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor(page, () => navigator.serviceWorker.controller !== null, 'the service worker');
      await page.reload();
      await waitFor(page, () => window.orvanta && orvanta.firstFrameAt !== null, 'the first frame again');
      warm.push(await page.evaluate(() => orvanta.firstFrameAt));
      await context.close();
    }
    const desktopStarts = [];
    for (let i = 0; i < RUNS; ++i) desktopStarts.push(await desktopFirstFrame(path.join(scratch, 'start' + i)));
    row('load to the splash\'s first frame, cold', median(cold).toFixed(0) + ' ms',
        median(desktopStarts).toFixed(0) + ' ms (program start)');
    row('load to the splash\'s first frame, cached', median(warm).toFixed(0) + ' ms', '');

    const context = await browser.createBrowserContext();
    const page = await openPage(context, { width: 768, height: 1024, deviceScaleFactor: 1 });
    await page.goto(address(server.url, { args: LEVEL }));
    await waitFor(page, () => orvanta.report() && orvanta.report().scene === 'GameplayScene', 'level 4-18');
    const entered = (await page.evaluate(() => orvanta.report().frames));
    await waitFor(page, `orvanta.report().frames >= ${entered + 120}`, 'the level settled');
    // Timed with the GPU's work finished, as the desktop's frame is.
    await page.evaluate(() => Module._orvanta_web_finish_frames(1));
    await page.evaluate(() => orvanta.frameMilliseconds());
    const before = await page.evaluate(() => orvanta.report().frames);
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const pageFrame = await page.evaluate(() => orvanta.frameMilliseconds());
    const stepped = (await page.evaluate(() => orvanta.report().frames)) - before;
    const renderer = await page.evaluate(() => orvanta.report().renderer);
    await context.close();
    const desktopFrame = desktopLevelFrame(path.join(scratch, 'level'));
    row('level 4-18, time per frame (768x1024)', pageFrame.toFixed(2) + ' ms (' + renderer + ', GL finished)',
        desktopFrame.toFixed(2) + ' ms (headless, step + draw)');
    row('level 4-18, steps in 5 s of page', stepped + ' (60 a second is real time)', '');

    const wasm = fs.readFileSync(path.join(web, 'orvanta.wasm'));
    const data = fs.readFileSync(path.join(web, 'orvanta.data'));
    const js = fs.readFileSync(path.join(web, 'orvanta.js'));
    const gz = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
    row('wasm, gzipped (goal at most 4 MB)', mb(gz(wasm)) + (gz(wasm) <= WASM_GOAL ? ' ok' : ' OVER'),
        mb(wasm.length) + ' raw');
    row('data (goal at most 25 MB)', mb(data.length) + (data.length <= DATA_GOAL ? ' ok' : ' OVER'),
        mb(gz(data)) + ' gzipped');
    row('js glue, gzipped', mb(gz(js)), mb(js.length) + ' raw');

    const runContext = await browser.createBrowserContext();
    const runPage = await openPage(runContext, { width: 576, height: 768, deviceScaleFactor: 1 });
    await runPage.goto(address(server.url, { args: FIRST_RUN_FLAGS, script: FIRST_RUN, report: true }));
    await waitFor(runPage, () => orvanta.status === 'ended', 'the scripted run', 240000);
    const inPage = await runPage.evaluate(() => orvanta.finalReport);
    await runContext.close();
    const onDesktop = desktopScriptedRun(scratch);
    const same = (key) => JSON.stringify(inPage.play[key]) === JSON.stringify(onDesktop.play[key]);
    row('scripted first run: score', inPage.play.score, onDesktop.play.score + (same('score') ? ' (same)' : ' (DIFFERS)'));
    row('scripted first run: marbles', inPage.play.marbles.length + ' marbles',
        onDesktop.play.marbles.length + (same('marbles') ? ' (same states and places)' : ' (DIFFER)'));
    row('scripted first run: world hash', inPage.play.worldHash,
        onDesktop.play.worldHash + (same('worldHash') ? ' (same)' : ' (DIFFERS)'));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error('web-bench:', error);
  process.exit(1);
});
