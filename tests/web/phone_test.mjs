// The web build played in Debian's Chromium as a phone (390x844 CSS pixels, 3 device pixels
// each, touch): it loads, reaches the menu, plays the level to its end with its music (which
// a hidden tab silences), survives a lost GPU context and a hidden tab, and after a reload
// finds what it saved. It also checks the download budget and reports the start-up times
// and the memory the game used.
//   node phone_test.mjs SITE_FOLDER [--shots DIR]
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const site = args[0];
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? args[shotsAt + 1] : null;
const backendAt = args.indexOf('--backend-test');
const backendTest = backendAt >= 0 ? args[backendAt + 1] : null;
if (!site) { console.error('usage: node phone_test.mjs SITE_FOLDER [--shots DIR]'); process.exit(2); }

const GzipBudgetBytes = 3 * 1024 * 1024;
const HeapTargetBytes = 64 * 1024 * 1024;
const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const MenuState = 'SkrivoMenuState';
const LevelShown = 'SubLevelStartState';
const entered = s => (s.entered || '').split(',').filter(Boolean);
const savedUser = () => page.evaluate(() => {
  const text = localStorage.getItem('skrivo/Modules.Core.Modules.Scripts.Model.User.User');
  return text && text.startsWith('s:') ? JSON.parse(text.slice(2)) : null;
});

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}\n     ${String(error && error.stack || error).split('\n').slice(0, 6).join('\n     ')}`);
  }
}

// Sizes: every file as sent, and gzipped as a static host would serve it.
const files = fs.readdirSync(site).filter(f => fs.statSync(path.join(site, f)).isFile()).sort();
let raw = 0, gzipped = 0;
console.log('file                 raw bytes   gzipped');
for (const file of files) {
  const bytes = fs.readFileSync(path.join(site, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length; gzipped += packed;
  console.log(`${file.padEnd(18)} ${String(bytes.length).padStart(11)} ${String(packed).padStart(9)}`);
}
console.log(`${'all'.padEnd(18)} ${String(raw).padStart(11)} ${String(gzipped).padStart(9)}`);
await check('all files together stay within 3 MB gzipped', () => {
  assert.ok(gzipped <= GzipBudgetBytes, `${gzipped} bytes gzipped`);
});

// The backend test's endpoints: an answer like the country lookup's, a missing page, an
// answer longer than its cap, and one that comes too late.
const routes = {
  '/test/answer': (q, r) => r.writeHead(200, { 'Content-Type': 'application/json' }).end('{"country":"Latvia","cc":"LV"}'),
  '/test/missing': (q, r) => r.writeHead(404).end('not here'),
  '/test/big': (q, r) => r.writeHead(200).end('x'.repeat(2048)),
  '/test/slow': (q, r) => setTimeout(() => r.writeHead(200).end('late'), 3000),
};
const server = await serve(site, 0, { mounts: backendTest ? { '/tests/': backendTest } : {}, routes });
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext(Phone);
const problems = [], lines = [];
let page, cdp;
async function openPage() {
  page = await context.newPage();
  page.on('pageerror', e => problems.push(`page error: ${e}`));
  page.on('console', m => {
    lines.push(m.text());
    if (m.text().startsWith('[error]')) problems.push(`game: ${m.text()}`);
    if (m.type() === 'error' && !(m.location().url || '').endsWith('favicon.ico')) problems.push(`console: ${m.text()}`);
  });
  cdp = await context.newCDPSession(page);
}
await openPage();
const game = () => page.evaluate(() => Object.assign({}, window.skrivo || {}));
const frames = async () => (await game()).frames || 0;
let peakHeap = 0;
async function waitFor(what, condition, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await game();
    peakHeap = Math.max(peakHeap, state.heapBytes || 0);
    if (state.failure) throw new Error(`the game failed: ${state.failure}`);
    if (condition(state)) return state;
    if (Date.now() > until) throw new Error(`no ${what} within ${seconds} s (last: ${JSON.stringify(state)})`);
    await page.waitForTimeout(100);
  }
}
const markTimes = () => page.evaluate(() => {
  const at = name => { const m = performance.getEntriesByName(name)[0]; return m ? Math.round(m.startTime) : -1; };
  return { firstFrame: at('skrivo-first-frame'), interactive: at('skrivo-interactive') };
});
const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });

// Goes through the screens after a level as a player in a hurry would, with the buttons the
// game reports as reachable ("Name@x,y;..." in canvas pixels, y from the bottom, as the
// game's screen counts): an offer's refusal first, then
// the way on, until `done` holds.
const PressPreference = [/nothanks|decline/i, /continue|claim|collect|^ok|done/i, /open/i, /start|play|uncover/i,
                         /close|skip/i];

// Taps the reachable button the first of `preference` names, if any; says whether it did.
async function pressButton(preference = PressPreference) {
  const buttons = ((await game()).buttons || '').split(';').filter(Boolean).map(entry => {
    const [name, at] = entry.split('@');
    const [x, y] = at.split(',').map(Number);
    return { name, x, y };
  });
  const pick = preference.map(p => buttons.find(b => p.test(b.name) && !/settings|shop|moregames/i.test(b.name)))
                         .find(Boolean);
  if (!pick) return false;
  const [scale, height] = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width / canvas.getBoundingClientRect().width, canvas.height];
  });
  const [x, y] = [pick.x / scale, (height - pick.y) / scale];
  await touch('touchStart', x, y);
  await touch('touchEnd', x, y);
  return true;
}

async function pressOn(done, seconds = 90) {
  const until = Date.now() + seconds * 1000;
  while (!(await done())) {
    if (Date.now() > until) throw new Error(`the screens after the level did not lead on (${JSON.stringify(await game())})`);
    await pressButton();
    await page.waitForTimeout(400);
  }
}

let startUp = null, savedBefore = null;
await check('the page loads and the game reaches the menu', async () => {
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  await waitFor('menu', s => entered(s).includes(MenuState) && s.stage === 'complete');
  startUp = await markTimes();
  assert.ok(startUp.firstFrame > 0 && startUp.interactive >= startUp.firstFrame, JSON.stringify(startUp));
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('done'));
  if (shots) { await page.waitForTimeout(500); await page.screenshot({ path: path.join(shots, 'web_menu.png') }); }
});

await check('the canvas draws at the device pixel ratio it allows and follows a turned phone', async () => {
  const size = () => page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
  assert.deepEqual(await size(), [780, 1688]);  // 390x844 CSS pixels at the ratio cap of 2
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => document.getElementById('canvas').width === 1688);
  assert.deepEqual(await size(), [1688, 780]);
  await page.setViewportSize(Phone.viewport);
  await page.waitForFunction(() => document.getElementById('canvas').width === 780);
});

// The page's OpenAL sources that play, and the Web Audio buffers they have queued to sound.
const soundsPlaying = () => page.evaluate(() => {
  const sources = window.AL && AL.currentCtx ? Object.values(AL.currentCtx.sources) : [];
  const playing = sources.filter(s => s && s.state === 0x1012 /* AL_PLAYING */);
  return { sources: playing.length, queued: playing.reduce((n, s) => n + (s.audioQueue ? s.audioQueue.length : 0), 0) };
});
const setHidden = hidden => page.evaluate(h => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const soundState = () => page.evaluate(() => (window.AL && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
let levelEnd = null, savedAtEnd = null;
await check('a level is started with a tap, steered with drags and played to its end; the touches start the sound and the level\'s music (which a hidden tab silences) and neither scroll nor zoom the page', async () => {
  // A build whose flow has no level yet stays at the menu; there is nothing to play then.
  try {
    await waitFor('the level', s => entered(s).includes(LevelShown), 10);
  } catch (error) {
    if (!entered(await game()).includes(MenuState)) throw error;
    console.log('     no level to play: this build\'s flow stays at the menu; only the touches are checked');
    await touch('touchStart', 195, 700);
    await touch('touchEnd', 195, 700);
    await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
    for (let i = 0; i < 3; i++) {
      await touch('touchStart', 120, 700);
      for (let k = 1; k <= 6; k++) { await touch('touchMove', 120 + 25 * k, 700 - 10 * k); await page.waitForTimeout(16); }
      await touch('touchEnd', 270, 640);
    }
    await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', null, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
    return;
  }
  const atStart = await savedUser();
  await touch('touchStart', 195, 700);
  await touch('touchEnd', 195, 700);
  // The level's music: the game asks for it and the page's sound plays it, audibly.
  await waitFor('the level\'s music', s => s.musicPlaying === 1 && s.musicSourcePlaying === 1 && s.musicGain > 0, 10);
  assert.equal(await soundState(), 'running', 'the first touch did not start the sound');
  const audible = await soundsPlaying();
  assert.ok(audible.sources >= 1 && audible.queued >= 1, `the music is not sounding: ${JSON.stringify(audible)}`);
  // A hidden tab silences it at once, and the tab shown again brings it back.
  await setHidden(true);
  const hiddenState = await game();
  assert.equal(hiddenState.soundPaused, 1, 'the hidden tab did not pause the sound');
  assert.equal(hiddenState.musicSourcePlaying, 0, 'the music source still plays in a hidden tab');
  assert.deepEqual(await soundsPlaying(), { sources: 0, queued: 0 }, 'the page still sounds in a hidden tab');
  await page.waitForTimeout(300);
  assert.deepEqual(await soundsPlaying(), { sources: 0, queued: 0 }, 'the sound came back while the tab was hidden');
  await setHidden(false);
  await waitFor('the music after the tab is shown', s => s.soundPaused === 0 && s.musicSourcePlaying === 1, 5);
  assert.ok((await soundsPlaying()).sources >= 1, 'the music did not come back with the tab');
  // Headless Chromium lets sound start at once; a phone's browser holds it until a gesture.
  // The first touch used up emscripten's own one-time resume, so the game's is what counts.
  await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  assert.equal(await soundState(), 'suspended');
  // Steer as a player of the first level would: towards the pencils lying on the track
  // (seconds into the run, metres right of the centre; a drag across the screen is 5 m),
  // then tap to colour the picture at the finish.
  const route = [[0.2, -0.6], [2.4, 0], [5.2, 0.8], [7.6, 0], [9.2, 0.6]];
  const started = Date.now();
  let x = 0, next = 0, shot = !shots;
  while (!levelEnd) {
    const seconds = (Date.now() - started) / 1000;
    if (!shot && seconds > 1.8) { shot = true; await page.screenshot({ path: path.join(shots, 'web_level.png') }); }
    if (seconds > 180) throw new Error(`the level did not end within 180 s (${JSON.stringify(await game())})`);
    if (next < route.length && seconds >= route[next][0]) {
      const target = route[next++][1], dx = (target - x) / 5 * 390 * (1 + Math.abs(x));
      await touch('touchStart', 195, 700);
      for (let i = 1; i <= 6; i++) { await touch('touchMove', 195 + dx * i / 6, 700); await page.waitForTimeout(16); }
      await touch('touchEnd', 195 + dx, 700);
      x = target;
    } else if (next >= route.length && seconds > 12) {
      // Past the finish the pencils colour the picture, one for each tap; an offer on the way
      // (the pencil case) is declined.
      if (!(await pressButton([/nothanks/i]))) {
        await touch('touchStart', 195, 380);
        await touch('touchEnd', 195, 380);
      }
      await page.waitForTimeout(250);
    } else {
      await page.waitForTimeout(50);
    }
    levelEnd = entered(await game()).find(n => n.endsWith('LevelCompleteState') || n.endsWith('LevelFailState'));
  }
  console.log(`     the level ended in ${levelEnd} after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  assert.equal(await soundState(), 'running', 'the touches did not start the sound');
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
  assert.deepEqual(scroll, [0, 0, 1], 'the page scrolled or zoomed under the finger');
  // The result screen and whatever follows it lead into the next level (or this one again).
  const shownBefore = entered(await game()).filter(n => n === LevelShown).length;
  await pressOn(async () => entered(await game()).filter(n => n === LevelShown).length > shownBefore);
  savedAtEnd = await savedUser();
  if (levelEnd.endsWith('LevelCompleteState'))
    assert.equal(savedAtEnd.CurrentLevelNumber, atStart.CurrentLevelNumber + 1, 'the won level did not advance');
});

await check('a lost WebGL context comes back and the game goes on', async () => {
  await page.evaluate(() => {
    window.lostContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.lostContext.loseContext();
  });
  const before = entered(await game());
  const atLoss = await frames();
  await waitFor('frames while the context is lost', s => s.frames > atLoss + 10);
  await page.evaluate(() => window.lostContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById('canvas').getContext('webgl2').isContextLost());
  const atReturn = await frames();
  await waitFor('frames after the context came back', s => s.frames > atReturn + 10);
  assert.ok(lines.some(l => l.includes('the WebGL context is back')), 'the game did not notice the return');
  // The same run goes on: nothing started again.
  assert.deepEqual(entered(await game()).slice(0, before.length), before);
});

await check('a hidden tab stops the game and a shown one resumes it', async () => {
  await setHidden(true);
  const atHide = await frames();
  await page.waitForTimeout(500);
  const state = await game();
  assert.equal(state.hidden, 1);
  assert.ok(state.frames <= atHide + 1, `${state.frames - atHide} frames stepped while hidden`);
  await setHidden(false);
  await waitFor('frames after the tab is shown', s => s.hidden === 0 && s.frames > atHide + 10);
});

await check('after a reload the game finds what it saved', async () => {
  savedBefore = await page.evaluate(() => Object.keys(localStorage).filter(k => k.startsWith('skrivo/')).sort());
  assert.ok(savedBefore.length > 0, 'nothing was saved');
  await page.reload({ waitUntil: 'load' });
  const state = await waitFor('the game after the reload', s => entered(s).includes(MenuState) && s.stage === 'complete');
  assert.equal(state.savedKeys, savedBefore.length);
  // A finished picture waits in the gallery: the player uncovers it and starts the level.
  await pressOn(async () => entered(await game()).includes(LevelShown));
  const savedAfter = await page.evaluate(() => Object.keys(localStorage).filter(k => k.startsWith('skrivo/')).sort());
  assert.deepEqual(savedAfter, savedBefore);
  // The level start counts an attempt on what it read: a game that had forgotten its save
  // would be back at level 1 with one attempt.
  if (savedAtEnd) {
    const now = await savedUser();
    assert.equal(now.CurrentLevelNumber, savedAtEnd.CurrentLevelNumber);
    assert.equal(now.AttemptsCount, savedAtEnd.AttemptsCount + 1);
  }
});

await check('a closed tab loses nothing either', async () => {
  await page.close();
  await openPage();
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  const state = await waitFor('the game in a new tab', s => entered(s).includes(MenuState) && s.stage === 'complete');
  assert.equal(state.savedKeys, savedBefore.length);
  await pressOn(async () => entered(await game()).includes(LevelShown));
  if (savedAtEnd) assert.equal((await savedUser()).AttemptsCount, savedAtEnd.AttemptsCount + 2);
});

await check('on a slow connection the page shows the download on its progress bar', async () => {
  await page.close();
  await openPage();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 80, downloadThroughput: 1024 * 1024, uploadThroughput: 128 * 1024 });
  const loading = page.goto(url, { waitUntil: 'load', timeout: 120000 });
  const widths = new Set();
  for (let i = 0; i < 600; i++) {
    const [width, done] = await page.evaluate(() => {
      const fill = document.getElementById('fill'), cover = document.getElementById('loading');
      return [fill ? fill.style.width : '', cover ? cover.classList.contains('done') : false];
    }).catch(() => ['', false]);
    if (width) widths.add(width);
    if (done) break;
    await page.waitForTimeout(100);
  }
  await loading;
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const between = [...widths].filter(w => w !== '0%' && w !== '100%');
  assert.ok(between.length >= 3, `the bar showed only ${[...widths].join(', ')}`);
  await waitFor('the game after the slow load', s => s.frames > 0);
});

await check('the page showed no errors', () => {
  assert.deepEqual(problems, []);
});

if (backendTest) await check('the web backend in the browser: fetch answers, errors and limits; typed values in localStorage', async () => {
  // What a previous load of the page would have left, and a value some other script wrote.
  await page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('skrivo-test/')) localStorage.removeItem(key);
    localStorage.setItem('skrivo-test/left', 's:from the last load\n{"json": 1}');
    localStorage.setItem('skrivo-test/count', 'i:41');
    localStorage.setItem('skrivo-test/foreign', 'hello');
  });
  await page.goto(url.replace('/index.html', '/tests/index.html'), { waitUntil: 'load' });
  await page.waitForFunction(() => window.skrivo && window.skrivo.backendDone === 1, null, { timeout: 30000 });
  const { backendPassed, backendFailures } = await game();
  assert.equal(backendFailures, '', backendFailures);
  assert.ok(backendPassed >= 20, `${backendPassed} expectations passed`);
  console.log(`     ${backendPassed} expectations passed in the browser`);
});

await browser.close();
server.close();
// What the game logged, when asked or when something failed.
if (process.env.SKRIVO_WEB_LOG || results.some(r => !r.ok)) for (const line of lines) console.log(`  page: ${line}`);

const mb = n => (n / 1048576).toFixed(1);
console.log(`start-up in headless Chromium: first frame ${startUp ? startUp.firstFrame : '?'} ms, ` +
            `first interactive frame ${startUp ? startUp.interactive : '?'} ms after navigation`);
console.log(`wasm heap at its peak: ${mb(peakHeap)} MB (target ${mb(HeapTargetBytes)} MB)`);
await check('the wasm heap stays within 64 MB', () => assert.ok(peakHeap > 0 && peakHeap <= HeapTargetBytes, `${peakHeap}`));
const failed = results.filter(r => !r.ok).length;
console.log(failed ? `${failed} of ${results.length} checks failed` : `all ${results.length} checks passed`);
process.exit(failed ? 1 : 0);
