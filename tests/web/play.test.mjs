// Plays the browser build in Debian's headless Chromium at a phone's size, with touch: starts a
// run, walks with the stick, opens and closes an NPC's panel, and finds the settings and the
// memory fragments again after reloading the page. Run by tests/web/run.sh:
//   CK_WEB_PAGE=build/web/game/page node --test tests/web/play.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { startServer } from '../../web/serve.mjs';

const pageDir = process.env.CK_WEB_PAGE;
const modules = process.env.CK_WEB_NODE_MODULES;
const require = createRequire(path.join(modules, 'x.js'));
const puppeteer = require('puppeteer-core');
const { PNG } = require('pngjs');

let server, browser, url, profile;

before(async () => {
  server = await startServer(pageDir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  // A profile of its own: the page's storage starts empty and lasts across the reloads.
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crystalkeep-web-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // Sound waits for the player's first touch, as on a phone.
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function open(viewport) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.setViewport(viewport);
  await page.goto(url);
  await ready(page);
  // A program stopped while starting (a thread asked for where there are none, an uncaught
  // error) leaves a page that answers but never plays.
  assert.ok(!log.some((l) => /page error|Aborted/.test(l)), `the game stopped:\n${log.join('\n')}`);
  return { page, log };
}

async function ready(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
                                   Module._ck_web_state && JSON.parse(UTF8ToString(Module._ck_web_state())).output,
                             { timeout: 60000 });
  await frames(page, 10);
}

const state = async (page) => JSON.parse(await page.evaluate(() => UTF8ToString(Module._ck_web_state())));
const object = async (page, name) =>
  JSON.parse(await page.evaluate((n) => UTF8ToString(Module.ccall('ck_web_object', 'number', ['string'], [n])), name));
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const step = () => (n-- > 0 ? requestAnimationFrame(step) : done());
  step();
}), n);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function widget(st, label) {
  return st.widgets.find((w) => w.label === label || w.name === label);
}
const centre = (w) => [w.rect[0] + w.rect[2] / 2, w.rect[1] + w.rect[3] / 2];

async function tap(page, w) {
  assert.ok(w, 'no such button on the screen');
  const [x, y] = centre(w);
  await page.touchscreen.tap(x, y);
  await frames(page, 5);
}

// The page's pixels, from a screenshot: width, height and RGBA bytes.
async function pixels(page) {
  const img = PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png' })));
  return { w: img.width, h: img.height, data: img.data };
}
// The mean colour of a square of CSS pixels around (x, y), and how many distinct colours it has.
function sample(img, cssX, cssY, ratio, half = 6) {
  const sum = [0, 0, 0];
  const seen = new Set();
  let n = 0;
  for (let y = Math.round((cssY - half) * ratio); y < Math.round((cssY + half) * ratio); y++)
    for (let x = Math.round((cssX - half) * ratio); x < Math.round((cssX + half) * ratio); x++) {
      const i = (y * img.w + x) * 4;
      sum[0] += img.data[i];
      sum[1] += img.data[i + 1];
      sum[2] += img.data[i + 2];
      seen.add((img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2]);
      n++;
    }
  return { rgb: sum.map((v) => v / n), colours: seen.size };
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// Holds the stick toward (dx, dy) (screen directions, y down) until `done` or the time is up.
async function walk(page, dx, dy, done, ms = 8000) {
  const st = await state(page);
  const [sx, sy, r] = st.stick;
  const len = Math.hypot(dx, dy) || 1;
  const cdp = await page.target().createCDPSession();
  const point = (x, y) => ({ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(sx, sy)] });
  await cdp.send('Input.dispatchTouchEvent',
                 { type: 'touchMove', touchPoints: [point(sx + (dx / len) * r * 0.8, sy + (dy / len) * r * 0.8)] });
  const until = Date.now() + ms;
  let reached = false;
  while (Date.now() < until && !(reached = await done())) await frames(page, 5);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 5);
  await cdp.detach();
  return reached;
}

// Drags the page under the widget named `name` with a finger until the widget is on the screen
// (a page larger than the screen scrolls); the widget as it then is.
async function bringOnScreen(page, name, viewport) {
  for (let tries = 0; tries < 6; tries++) {
    const w = (await state(page)).widgets.find((x) => x.name === name);
    assert.ok(w, `no ${name} on the screen`);
    const dx = w.rect[0] < 0 ? 1 : w.rect[0] + w.rect[2] > viewport.width ? -1 : 0;
    const dy = w.rect[1] < 0 ? 1 : w.rect[1] + w.rect[3] > viewport.height ? -1 : 0;
    if (!dx && !dy) return w;
    const x = Math.min(Math.max(w.rect[0] + w.rect[2] / 2, 30), viewport.width - 30);
    const y = Math.min(Math.max(w.rect[1] + w.rect[3] / 2, 30), viewport.height - 30);
    const cdp = await page.target().createCDPSession();
    const point = (px, py) => ({ x: px, y: py, id: 4, radiusX: 8, radiusY: 8, force: 1 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(x, y)] });
    const reach = Math.min(viewport.width, viewport.height) * 0.5;
    for (let i = 1; i <= 10; i++) {
      const px = Math.min(Math.max(x + dx * reach * i / 10, 1), viewport.width - 1);
      const py = Math.min(Math.max(y + dy * reach * i / 10, 1), viewport.height - 1);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(px, py)] });
      await frames(page, 1);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    await frames(page, 3);
  }
  assert.fail(`${name} could not be brought on the screen`);
}

test('a run starts with a touch, the stick walks the hero to an NPC, and its panel opens and closes', async () => {
  const { page, log } = await open(portrait);
  let st = await state(page);
  assert.deepEqual(st.output, [390 * 3, 844 * 3], 'the canvas is drawn at the device pixel ratio');
  assert.equal(st.time_scale, 0, 'the start page holds the game');
  const startButton = widget(st, '开始游戏');
  const before = await pixels(page);
  const ratio = before.w / portrait.width;
  const onPanel = sample(before, ...centre(startButton), ratio, 3);

  await tap(page, startButton);
  st = await state(page);
  assert.equal(st.time_scale, 1, 'the start button started the run');
  // The sound plays once the player has touched the page.
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  await frames(page, 10);
  const afterStart = await pixels(page);
  // Where the start button was, the town shows now: another colour, and the picture is not blank.
  assert.ok(distance(sample(afterStart, ...centre(startButton), ratio, 3).rgb, onPanel.rgb) > 30,
            'the start page is gone from the picture');
  assert.ok(sample(afterStart, portrait.width / 2, portrait.height / 2, ratio, 60).colours > 20,
            'the town is drawn');

  // Walk to the flower spirit with the stick; its panel opens on arrival.
  const spirit = await object(page, '花之精灵');
  const panel = '花之精灵面板';
  assert.ok(spirit, 'the town has the flower spirit');
  assert.equal((await object(page, panel)).shown, false);
  const start = st.hero;
  const reached = await walk(page, spirit.x - start[0], -(spirit.y - start[1]),
                             async () => (await object(page, panel)).shown, 15000);
  st = await state(page);
  assert.ok(Math.hypot(st.hero[0] - start[0], st.hero[1] - start[1]) > 2, 'the stick moved the hero');
  assert.ok(reached, `the hero reached the flower spirit's panel (hero at ${st.hero})`);
  const shot = await pixels(page);
  const panelBox = sample(shot, portrait.width / 2, portrait.height / 2, ratio, 4);

  // Its close button (the panel's only way out) hides it again.
  const found = st.widgets.find((w) => w.name.startsWith(panel) || /关闭|×|X/.test(w.label));
  // Held upright the panel lies within the phone's width: its close button is on the screen.
  assert.ok(found.rect[0] >= 0 && found.rect[0] + found.rect[2] <= portrait.width,
            `the close button lies off the screen's width (${found.rect})`);
  const close = await bringOnScreen(page, found.name, portrait);
  await tap(page, close);
  assert.equal((await object(page, panel)).shown, false, 'the close button hid the panel');
  await frames(page, 5);
  const closed = await pixels(page);
  assert.ok(distance(sample(closed, portrait.width / 2, portrait.height / 2, ratio, 4).rgb, panelBox.rgb) > 10,
            'the panel is gone from the picture');
  assert.ok(!log.some((l) => /page error|Aborted/.test(l)), log.join('\n'));
  await page.close();
});

test('held upright, a panel wider than the screen is drawn at a finger\'s sizes with its close button on the screen, a drag brings a tab in without pressing anything, and taps choose the tab and close the panel', async () => {
  const { page, log } = await open(portrait);
  await tap(page, widget(await state(page), '开始游戏'));
  // The hero's details: a panel of four tabs, wider than the screen held upright.
  const panel = '人物详情面板';
  await tap(page, widget(await state(page), '人物详情'));
  assert.equal((await object(page, panel)).shown, true, 'the button opened the panel');
  const st = await state(page);
  assert.ok(st.least_text >= 12 - 0.5, `the smallest text on the screen is ${st.least_text} CSS px`);
  const on = (w) => w.rect[0] >= -0.5 && w.rect[0] + w.rect[2] <= portrait.width + 0.5 &&
                    w.rect[1] >= -0.5 && w.rect[1] + w.rect[3] <= portrait.height + 0.5;
  const closeName = '关闭人物详情按钮';
  const close = st.widgets.find((w) => w.name === closeName);
  assert.ok(close && on(close), `the panel's way out is on the screen: ${close && close.rect}`);
  assert.ok(close.rect[2] >= 44 - 0.5 && close.rect[3] >= 44 - 0.5, `the close button is ${close.rect[2]}x${close.rect[3]} CSS px`);
  const tab = st.widgets.find((w) => w.name === '宠物按钮');
  assert.ok(tab && tab.rect[3] >= 44 - 0.5, `the pet tab takes a fingertip: ${tab && tab.rect}`);
  const settingsTab = st.widgets.find((w) => w.name === '设置按钮');
  assert.ok(settingsTab.rect[0] + settingsTab.rect[2] > portrait.width, `the settings tab starts off the screen: ${settingsTab.rect}`);
  // A finger drags the page until the settings tab is on the screen: the drags press nothing.
  const moved = await bringOnScreen(page, '设置按钮', portrait);
  assert.equal((await object(page, '设置面板')).shown, false, 'a drag chose a tab');
  assert.equal((await object(page, panel)).shown, true, 'a drag closed the panel');
  const after = await state(page);
  assert.ok(on(after.widgets.find((w) => w.name === closeName)), 'the way out stayed on the screen');
  await tap(page, moved);
  assert.equal((await object(page, '设置面板')).shown, true, 'the tap chose the settings tab');
  await tap(page, (await state(page)).widgets.find((w) => w.name === closeName));
  assert.equal((await object(page, panel)).shown, false, 'the tap on the close button closed the panel');
  assert.ok(!log.some((l) => /page error|Aborted/.test(l)), log.join('\n'));
  await page.close();
});

test('settings and memory fragments are kept across a reload', async () => {
  let { page } = await open(portrait);
  let st = await state(page);
  await tap(page, widget(st, '开始游戏'));
  await tap(page, widget(await state(page), '暂停'));
  st = await state(page);
  if (!widget(st, '音乐音量')) await tap(page, widget(st, '设置'));
  const slider = widget(await state(page), '音乐音量');
  assert.ok(slider, 'the pause menu shows the music volume');
  // Drag the music volume to its low end.
  const [x0, y0] = [slider.rect[0] + slider.rect[2] * 0.5, slider.rect[1] + slider.rect[3] / 2];
  await page.touchscreen.touchStart(x0, y0);
  await page.touchscreen.touchMove(slider.rect[0] + 1, y0);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
  await frames(page, 5);
  const music = (await state(page)).settings.music_volume;
  assert.ok(music < 30, `the slider lowered the music volume (${music})`);
  assert.equal(await page.evaluate(() => Module._ck_web_add_fragments(7)), 1);
  // The run's journal is written back too: wait for the write-back that holds the fragments.
  await page.evaluate(() => new Promise((done) => Module.ckPersist(done)));
  assert.equal(await page.evaluate(() => Module.ckPersistent !== undefined), true, 'the page asked for persistent storage');

  await page.reload();
  await ready(page);
  st = await state(page);
  assert.equal(st.settings.music_volume, music, 'the music volume came back');
  assert.equal(st.memory, 7, 'the memory fragments came back');
  await page.close();
});

test('a reload during a write keeps the old or the new fragments, whole', async () => {
  const { page, log } = await open(portrait);
  const had = (await state(page)).memory;
  // The write-back to the browser's storage has only begun when the page goes away.
  await page.evaluate(() => Module._ck_web_add_fragments(5));
  await page.reload();
  await ready(page);
  const got = (await state(page)).memory;
  assert.ok(got === had || got === had + 5, `fragments ${got}, expected ${had} or ${had + 5}`);
  assert.ok(!log.some((l) => /damaged|损坏/.test(l)), log.join('\n'));
  await page.close();
});

test('the stick is finger-sized and clear of the buttons, and the start buttons are on the screen, in both phone orientations', async () => {
  for (const viewport of [portrait, landscape]) {
    const { page } = await open(viewport);
    const st = await state(page);
    assert.deepEqual(st.output, [viewport.width * 3, viewport.height * 3]);
    const [sx, sy, r] = st.stick;
    assert.ok(r >= 44, `the stick's radius is ${r} CSS px at ${viewport.width}x${viewport.height}`);
    assert.ok(sx - r >= 0 && sy + r <= viewport.height, 'the stick is on the screen');
    // The start page's buttons, the previous-page one too (it is offered from the second page).
    await tap(page, widget(st, '下一页'));
    const paged = await state(page);
    for (const label of ['上一页', '下一页', '开始游戏']) {
      const w = widget(paged, label);
      assert.ok(w, `${label} is shown`);
      assert.ok(w.rect[3] >= 28, `${label} is ${w.rect[3]} CSS px tall at ${viewport.width}x${viewport.height}`);
      assert.ok(w.rect[0] >= 0 && w.rect[0] + w.rect[2] <= viewport.width &&
                w.rect[1] >= 0 && w.rect[1] + w.rect[3] <= viewport.height,
                `${label} is on the screen at ${viewport.width}x${viewport.height}: ${w.rect}`);
    }
    // Once the run has started, no button lies where a touch would take the stick (1.2 radii).
    await tap(page, widget(paged, '开始游戏'));
    const hud = await state(page);
    const at = `at ${viewport.width}x${viewport.height}`;
    // Held upright the HUD takes its tall places; either way its text is body-sized and its
    // buttons a fingertip's size, all on the screen.
    assert.equal(hud.tall, viewport.height > viewport.width, `the HUD's shape ${at}`);
    assert.ok(hud.least_text >= 14 - 0.5, `the HUD's smallest text is ${hud.least_text} CSS px ${at}`);
    assert.ok(hud.widgets.length >= 6, `the HUD's buttons ${at}`);
    for (const w of hud.widgets) {
      assert.ok(w.rect[2] >= 44 && w.rect[3] >= 44, `${w.name} is ${w.rect[2]}x${w.rect[3]} CSS px ${at}`);
      assert.ok(w.rect[0] >= 0 && w.rect[0] + w.rect[2] <= viewport.width + 0.5 &&
                w.rect[1] >= 0 && w.rect[1] + w.rect[3] <= viewport.height + 0.5,
                `${w.name} is on the screen ${at}: ${w.rect}`);
    }
    for (const w of hud.widgets) {
      const nx = Math.max(w.rect[0], Math.min(sx, w.rect[0] + w.rect[2]));
      const ny = Math.max(w.rect[1], Math.min(sy, w.rect[1] + w.rect[3]));
      assert.ok(Math.hypot(nx - sx, ny - sy) > r * 1.2, `${w.label} lies under the stick at ${viewport.width}x${viewport.height}`);
    }
    // A fingertip a little under a HUD button still takes it.
    const pause = widget(await state(page), '暂停');
    await page.touchscreen.tap(centre(pause)[0], pause.rect[1] + pause.rect[3] + 6);
    await frames(page, 5);
    assert.notEqual((await state(page)).modal, '', `a touch just under the pause button paused at ${viewport.width}x${viewport.height}`);
    await page.close();
  }
});

test('a hidden page stands still and comes back on the pause menu', async () => {
  const { page } = await open(landscape);
  await tap(page, widget(await state(page), '开始游戏'));
  await sleep(300);
  const playing = await state(page);
  assert.equal(playing.modal, '', 'the run is being played');
  assert.ok(playing.time > 0);
  const hide = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  const t = (await state(page)).time;
  await sleep(700);
  await frames(page, 10);
  assert.equal((await state(page)).time, t, 'no game time passes while the page is hidden');
  await hide(false);
  await frames(page, 10);
  const back = await state(page);
  assert.notEqual(back.modal, '', 'the pause menu is open');
  assert.equal(back.time, t, 'the game waits on the pause menu');
  await page.close();
});

test('the fullscreen button fills the screen, and the settings follow it in and out', async () => {
  const { page } = await open(portrait);
  assert.equal((await state(page)).settings.fullscreen, false);
  await page.tap('#fullscreen');
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
  await frames(page, 5);
  assert.equal((await state(page)).settings.fullscreen, true, 'the settings say fullscreen');
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
  await frames(page, 5);
  assert.equal((await state(page)).settings.fullscreen, false, 'leaving it turns the setting off');
  await page.close();
});

test('a damaged record in the browser storage is reported, set aside and read from the backup', async () => {
  const { page } = await open(portrait);
  // Two writes, so that the backup holds the first.
  for (const n of [2, 3]) {
    const writes = await page.evaluate(() => Module.ckWrites);
    assert.equal(await page.evaluate((n) => Module._ck_web_add_fragments(n), n), 1);
    await page.waitForFunction((w) => Module.ckWrites > w, { timeout: 10000 }, writes);
  }
  const backup = await page.evaluate(() => FS.readFile('/persist/preferences.txt.bak', { encoding: 'utf8' }));
  const kept = Number(/^Memory=(\d+)$/m.exec(backup)[1]);
  assert.equal((await state(page)).memory, kept + 3);
  // The stored record is torn, as a failing disk would leave it, and the page is opened again.
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile('/persist/preferences.txt', 'crystalkeep-preferences 1 length=40 crc32=00000000\nMemo');
    Module.ckPersist(done);
  }));
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.reload();
  await ready(page);
  assert.equal((await state(page)).memory, kept, 'the backup was read');
  assert.ok(log.some((l) => /damaged/.test(l)), `the damage was reported:\n${log.join('\n')}`);
  const names = await page.evaluate(() => FS.readdir('/persist'));
  assert.ok(names.some((n) => n.startsWith('preferences.txt.damaged-')), `set aside: ${names}`);
  await page.close();
});

// Plays a new run for a few seconds, walking the hero off its start, until the run's journal has
// been written back to the browser's storage past the state it returns.
async function playAndKeep(page) {
  await tap(page, widget(await state(page), '开始游戏'));
  const start = (await state(page)).hero;
  await walk(page, 1, 0, async () => false, 2500);
  const played = await state(page);
  assert.ok(played.time > 2, `the run was played (${played.time} s)`);
  assert.ok(Math.hypot(played.hero[0] - start[0], played.hero[1] - start[1]) > 1, 'the hero walked');
  // A write-back begun after this moment holds the frames up to it (they are written each second).
  const writes = await page.evaluate(() => Module.ckWrites);
  await page.waitForFunction((n) => Module.ckWrites > n + 1, { timeout: 10000 }, writes);
  return { start, played };
}

// Taps 继续上一局 and waits for the rebuild, spread over the page's frames; the state once it is
// done, with the shares of it that the frames in between showed.
async function continueLastRun(page) {
  const offered = widget(await state(page), '继续上一局');
  assert.ok(offered, '继续上一局 is offered');
  const [x, y] = centre(offered);
  await page.touchscreen.tap(x, y);
  const shown = [];
  const until = Date.now() + 60000;
  for (;;) {
    const st = await state(page);
    if (st.rebuilding === undefined && !(shown.length === 0 && widget(st, '继续上一局'))) {
      await frames(page, 5);
      const done = await state(page);
      done.rebuilt = shown;
      return done;
    }
    if (st.rebuilding !== undefined) shown.push(st.rebuilding);
    assert.ok(Date.now() < until, `the rebuild did not end (${shown})`);
    await frames(page, 1);
  }
}

test('a run played for some seconds is offered after a reload, and 继续上一局 goes on with it', async () => {
  const { page, log } = await open(portrait);
  const { start, played } = await playAndKeep(page);
  await page.reload();
  await ready(page);
  // 5 of the run's frames a page frame: a run of a few seconds (some tens of frames on a slow
  // machine, a few hundred on a fast one) takes many page frames.
  await page.evaluate(() => Module._ck_web_rebuild_pace(5));
  const st = await continueLastRun(page);
  // The rebuild went on over the page's frames, each showing how far it had come.
  const between = st.rebuilt.filter((share) => share > 0 && share < 1);
  assert.ok(between.length >= 3, `the rebuild showed its progress over the page's frames: ${st.rebuilt}`);
  assert.deepEqual(between, [...between].sort((a, b) => a - b), 'the share only grows');
  assert.equal(st.time_scale, 1, 'the run plays on');
  assert.ok(!widget(st, '开始游戏'), 'the start page is gone');
  assert.ok(st.time >= played.time && st.time < played.time + 5,
            `the run came back at ${st.time} s of game time, having been at ${played.time} s`);
  assert.ok(Math.hypot(st.hero[0] - start[0], st.hero[1] - start[1]) > 1,
            `the hero is where it walked to (${st.hero}), not at the start (${start})`);
  assert.ok(!log.some((l) => /page error|Aborted|damaged|无法继续/.test(l)), log.join('\n'));
  await page.close();
});

test('a reload during a write of the run journal keeps a run that can be continued', async () => {
  const { page, log } = await open(portrait);
  await playAndKeep(page);
  // A click is written at once; the page goes away while that write-back has only begun.
  await page.touchscreen.tap(...centre(widget(await state(page), '暂停')));
  await page.reload();
  await ready(page);
  const st = await continueLastRun(page);
  assert.ok(st.time > 2 && !widget(st, '开始游戏'), `the run goes on (${st.time} s)`);
  assert.ok(!log.some((l) => /damaged|无法继续/.test(l)), log.join('\n'));
  await page.close();
});

test('a run journal with a damaged end is cut at its last good record, kept aside, and continued', async () => {
  const { page, log } = await open(portrait);
  const { played } = await playAndKeep(page);
  // Hidden, the page plays no frames and the journal is not written to; its stored end is torn
  // then, as a failing disk would leave it.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate(() => new Promise((done) => {
    const file = '/persist/run.ckj';
    const bytes = FS.readFile(file);
    const torn = new Uint8Array(bytes.length + 7);
    torn.set(bytes);
    torn.set([40, 0, 0, 0, 70, 1, 2], bytes.length);
    FS.writeFile(file, torn);
    Module.ckPersist(done);
  }));
  await page.reload();
  await ready(page);
  const st = await continueLastRun(page);
  assert.ok(st.time > 2 && st.time < played.time + 5 && !widget(st, '开始游戏'), `the run goes on (${st.time} s)`);
  assert.ok(log.some((l) => /damaged end/.test(l)), `the damage was reported:\n${log.join('\n')}`);
  const names = await page.evaluate(() => FS.readdir('/persist'));
  assert.ok(names.some((n) => n.startsWith('last-run.ckj.damaged-')), `set aside: ${names}`);
  await page.close();
});

test('a long run is journaled in parts: a write-back leaves the full parts as they were, and the run continues from them all', async () => {
  const { page, log } = await open(portrait);
  // Parts of 4 KiB: a few seconds of play fill several.
  await page.evaluate(() => Module._ck_web_journal_part_bytes(4096));
  const parts = () => page.evaluate(() => FS.readdir('/persist')
    .filter((n) => /^run\.ckj\.part\d+$/.test(n))
    .sort((a, b) => Number(a.slice(12)) - Number(b.slice(12))));
  const stamps = (names) => page.evaluate((names) => names.map((n) => {
    const st = FS.stat('/persist/' + n);
    return [n, st.size, st.mtime.getTime()];
  }), names);
  const { played } = await playAndKeep(page);
  const first = await parts();
  assert.ok(first.length >= 2, `the journal is in parts: ${first}`);
  const full = first.slice(0, -1);
  const before = await stamps(['run.ckj', ...full]);
  // More play, and more write-backs: the parts that were full are not written again.
  await walk(page, -1, 0, async () => false, 2500);
  const writes = await page.evaluate(() => Module.ckWrites);
  await page.waitForFunction((n) => Module.ckWrites > n + 1, { timeout: 10000 }, writes);
  assert.ok((await parts()).length >= first.length);
  assert.deepEqual(await stamps(['run.ckj', ...full]), before, 'a full part was written again');
  const kept = (await state(page)).time;
  await page.reload();
  await ready(page);
  const st = await continueLastRun(page);
  assert.ok(st.time >= played.time && st.time <= kept + 2 && !widget(st, '开始游戏'),
            `the run came back at ${st.time} s, having been played to ${kept} s`);
  assert.ok(!log.some((l) => /page error|Aborted|damaged|无法继续/.test(l)), log.join('\n'));
  await page.close();
});
