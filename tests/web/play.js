// Plays the web build in headless Chromium through the DevTools protocol (puppeteer-core
// with the system's Chromium; it downloads no browser). A first visit from splash to a
// winner by touch, seat keys in a match, two fingers at once, settings kept over a reload.
//   node tests/web/play.js URL OUTDIR [--soak SECONDS] [--frames SECONDS]
// Ends with "N passed, M failed"; exits 1 when a check failed.
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, out] = process.argv.slice(2, 4);
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const soakSeconds = option('--soak', 0);
const frameSeconds = option('--frames', 0);
fs.mkdirSync(out, { recursive: true });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return process.env.CHROMIUM || '/usr/bin/chromium';
}

async function launch(profile) {
  const args = ['--enable-unsafe-swiftshader',
    '--use-angle=swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`];
  // Chromium will not start as root without it; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args });
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
  }

  static async open(browser, address, viewport = { width: 960, height: 640 }) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const game = new GamePage(page);
    game.cdp = await page.createCDPSession();
    await page.goto(address);
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
    return game;
  }

  probe() { return this.page.evaluate(() => JSON.parse(Module.ccall('zeltrix_probe', 'string'))); }

  async waitFor(predicate, seconds, what) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const state = await this.probe();
      if (!state.transition && predicate(state)) return state;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state)}`);
      await sleep(100);
    }
  }

  // A design point (480 units wide, y up) in CSS pixels.
  async at(x, y) {
    const s = await this.probe();
    const ratio = await this.page.evaluate(() => window.devicePixelRatio);
    return { x: (s.windowOrigin[0] + x * s.windowScale) / ratio, y: (s.windowOrigin[1] - y * s.windowScale) / ratio };
  }

  async touches(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async tap(x, y) {
    const p = await this.at(x, y);
    await this.touches('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    await sleep(60);
    await this.touches('touchEnd', []);
    await sleep(150);
  }

  async drag(x1, y1, x2, y2) {
    const a = await this.at(x1, y1);
    const b = await this.at(x2, y2);
    await this.touches('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
    for (let i = 1; i <= 12; ++i) {
      await sleep(30);
      await this.touches('touchMove', [{ x: a.x + ((b.x - a.x) * i) / 12, y: a.y + ((b.y - a.y) * i) / 12, id: 1 }]);
    }
    await sleep(80);
    await this.touches('touchEnd', []);
    await sleep(700);
  }

  async key(type, code, key) {
    await this.cdp.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) });
  }

  shot(name) { return this.page.screenshot({ path: path.join(out, `${name}.png`) }); }
}

const onTitle = (s) => s.scene === 'zeltrix::TitleSceneMobile';
const onConsent = (s) => s.layers.includes('engine::ScrollView');
const inMatch = (s) => Boolean(s.match);

// A round can end without a winner (both out in one step, or short of the lead the match
// needs): the start-round button then waits for the next touch. Touches it whenever no
// player has moved for three seconds, until the match has a winner.
async function playToTheWinner(game, H) {
  const until = Date.now() + 180 * 1000;
  let stillSince = Date.now();
  for (;;) {
    const s = await game.probe();
    if (!s.transition && inMatch(s) && s.match.winner) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for a winner: ${JSON.stringify(s)}`);
    const moving = inMatch(s) && s.match.players.some((p) => p.playing);
    if (moving || s.transition) {
      stillSince = Date.now();
    } else if (Date.now() - stillSince > 3000) {
      await game.tap(240, H / 2); // START for the next round
      stillSince = Date.now();
    }
    await sleep(100);
  }
}

// Layout of the title's rows (design units): place i of n items d wide with gaps g.
const placeX = (i, n, d, g) => (480 - (d * n + g * (n - 1))) / 2 + d / 2 + i * (d + g);

async function firstVisit(browser) {
  const t0 = Date.now();
  const game = await GamePage.open(browser, url);
  await game.waitFor((s) => s.layers.includes('zeltrix::BrondelSplash'), 10, 'the splash');
  check('the splash shows first', true);
  await game.shot('1-splash');
  await game.waitFor(onConsent, 15, 'the consent screen');
  await game.shot('2-consent');
  const H = (await game.probe()).design[1];
  const audioState = () => game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ?
    Module.SDL2.audioContext.state : 'no audio context'));
  const audioBefore = await audioState();
  await game.tap(0.8 * 480, 0.08 * H); // Random Ads
  const title = await game.waitFor(onTitle, 10, 'the title').catch((e) => e);
  check('a touch on the consent screen leads to the title', !(title instanceof Error), title.message);
  const audio = await audioState();
  // Headless Chromium lets a page start sound without a gesture, so only the state after
  // the first touch is checked; SDL resumes a suspended context on the first input event.
  check('sound runs after the first touch', audio === 'running', `${audioBefore}, then ${audio}`);
  const titleSeconds = (Date.now() - t0) / 1000;
  await sleep(1500); // the selection bar flies in
  await game.shot('3-title');

  const slotY = 0.45 * H + 35;
  const bubbleY = 0.2 * H + 37.5;
  await game.drag(placeX(1, 3, 64, 20), bubbleY, placeX(0, 4, 66, 19), slotY); // easy CPU to seat 1
  await game.drag(placeX(2, 3, 64, 20), bubbleY, placeX(1, 4, 66, 19), slotY); // hard CPU to seat 2
  await sleep(500);
  await game.shot('4-two-cpu-seats');
  await game.tap(placeX(4, 5, 66, 19), slotY); // the start button, the fifth place
  const options = await game.waitFor((s) => !onTitle(s) && !inMatch(s), 5, 'the options').catch((e) => e);
  check('two CPU seats dragged by touch, then the start button opens the options', !(options instanceof Error),
    options.message);
  await sleep(800);
  for (let i = 0; i < 9; ++i) await game.tap(0.3 * 480 - 40, 0.65 * H); // points for victory 10 -> 1
  await game.shot('5-options');
  await game.tap(240 + 0.25 * 480, 0.1 * H); // start the match
  const match = await game.waitFor(inMatch, 5, 'the match').catch((e) => e);
  check('the options start a match of two players', !(match instanceof Error) && match.match.players.length === 2,
    match.message);
  await sleep(800);
  await game.tap(240, H / 2); // START
  await sleep(6000);
  await game.shot('6-match-running');
  const won = await playToTheWinner(game, H).catch((e) => e);
  check('a one-point match of two CPUs ends with a winner', !(won instanceof Error), won.message);
  await sleep(2500); // the start-round button pops in reading WINS
  await game.shot('7-winner');
  await game.tap(240, H / 2); // WINS
  const back = await game.waitFor(onTitle, 10, 'the title after the match').catch((e) => e);
  check('a touch on WINS goes back to the title', !(back instanceof Error), back.message);
  await sleep(2500); // the page copies the settings to storage every two seconds
  check('no error on the page during the first visit', game.errors.length === 0, game.errors.join(' | '));
  await game.page.close();
  return titleSeconds;
}

async function secondVisit(browser) {
  const game = await GamePage.open(browser, url);
  // The consent is remembered: the splash leads straight to the title.
  const state = await game.waitFor((s) => onTitle(s) || onConsent(s), 15, 'the screen after the splash');
  check('settings survive a reload: the consent is not asked again', onTitle(state));
  await game.page.close();
}

async function seatKeys(browser) {
  const game = await GamePage.open(browser, `${url}?match=human,easy,none,none`);
  const s = await game.waitFor(inMatch, 10, 'the match');
  const H = s.design[1];
  await sleep(800);
  await game.tap(240, H / 2); // START
  await sleep(3500); // the countdown
  await game.key('keyDown', 'KeyZ', 'z');
  await sleep(300);
  const held = await game.probe();
  await game.key('keyUp', 'KeyZ', 'z');
  await sleep(300);
  const released = await game.probe();
  const seat1 = (p) => p.match.players.find((x) => x.seat === 1);
  check('seat 1 steers left while its key Z is held, straight again after', seat1(held).direction === 1 &&
    seat1(released).direction === 0, `held ${seat1(held).direction}, released ${seat1(released).direction}`);
  await game.shot('8-seat-keys');
  check('no error on the page while steering by keys', game.errors.length === 0, game.errors.join(' | '));
  await game.page.close();
}

async function twoFingers(browser) {
  const game = await GamePage.open(browser, `${url}?match=human,human,none,none`);
  const s = await game.waitFor(inMatch, 10, 'the match');
  await sleep(800);
  await game.tap(240, s.design[1] / 2);
  await sleep(3500);
  const controls = (await game.probe()).match.controls;
  const seat = (n) => controls.find((c) => c.seat === n);
  const ratio = await game.page.evaluate(() => window.devicePixelRatio);
  const css = (p, id) => ({ x: p[0] / ratio, y: p[1] / ratio, id });
  if (!seat(1) || !seat(2)) {
    check('two fingers steer two seats at once', false, `controls ${JSON.stringify(controls)}`);
  } else {
    await game.touches('touchStart', [css(seat(1).left, 1)]);
    await game.touches('touchStart', [css(seat(1).left, 1), css(seat(2).right, 2)]);
    await sleep(300);
    const both = await game.probe();
    await game.touches('touchEnd', []);
    const dirs = both.match.players.map((p) => p.direction);
    check('two fingers steer two seats at once', dirs[0] === 1 && dirs[1] === 2, `directions ${dirs}`);
  }
  await game.page.close();
}

// A standard-mapping pad that the page sees through navigator.getGamepads(); press(i) and
// release(i) change button i (14 is the d-pad's left) and its timestamp, as a browser does.
function installFakePad() {
  const pad = { id: 'Zeltrix test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  navigator.getGamepads = () => [pad];
  window.zeltrixTestPad = {
    press(i) { pad.buttons[i] = { pressed: true, touched: true, value: 1 }; pad.timestamp += 1; },
    release(i) { pad.buttons[i] = { pressed: false, touched: false, value: 0 }; pad.timestamp += 1; },
  };
}

async function gamepad(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(installFakePad);
  await page.setViewport({ width: 960, height: 640 });
  const game = new GamePage(page);
  game.cdp = await page.createCDPSession();
  await page.goto(`${url}?match=human,easy,none,none`);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
  const s = await game.waitFor(inMatch, 10, 'the match');
  await sleep(800);
  await page.evaluate(() => zeltrixTestPad.press(0)); // A starts the round
  await sleep(200);
  await page.evaluate(() => zeltrixTestPad.release(0));
  await sleep(3500);
  await page.evaluate(() => zeltrixTestPad.press(14));
  await sleep(300);
  const held = await game.probe();
  await page.evaluate(() => zeltrixTestPad.release(14));
  const seat1 = held.match.players.find((p) => p.seat === 1);
  check('a browser gamepad starts the round with A and steers with the d-pad', seat1.direction === 1 &&
    seat1.playing, JSON.stringify(held.match.players));
  await page.close();
  return s;
}

// The page follows the browser window: a portrait window letterboxes the same design area,
// and a high pixel ratio picks the large pictures.
async function windowSizes(browser) {
  const game = await GamePage.open(browser, url, { width: 960, height: 640, deviceScaleFactor: 2 });
  const wide = await game.waitFor((s) => s.frames > 10, 10, 'frames');
  check('a pixel ratio of 2 draws 1920 x 1280 pixels with the large pictures',
    wide.frame[0] === 1920 && wide.frame[1] === 1280 && wide.contentScale === 4, JSON.stringify(wide.frame) +
    ` scale ${wide.contentScale}`);
  await game.page.setViewport({ width: 480, height: 800, deviceScaleFactor: 1 });
  await sleep(1000);
  const tall = await game.probe();
  const drawnHeight = tall.design[1] * tall.windowScale;
  check('a portrait window letterboxes the design area across its width', tall.frame[0] === 480 &&
    tall.frame[1] === 800 && Math.abs(tall.windowScale * 480 - 480) < 1 && drawnHeight < 800 &&
    Math.abs(tall.windowOrigin[1] - (800 + drawnHeight) / 2) < 1, JSON.stringify(tall));
  await game.shot('9-portrait');
  await game.page.close();
}

// Frame times measured in the page (requestAnimationFrame) during a four-CPU match.
async function frameTimes(browser, seconds) {
  const game = await GamePage.open(browser, `${url}?demo`);
  await game.waitFor(inMatch, 10, 'the demo match');
  await sleep(5000);
  const t = await game.page.evaluate((ms) => new Promise((resolve) => {
    const stamps = [];
    const step = (now) => {
      stamps.push(now);
      if (now - stamps[0] < ms) requestAnimationFrame(step);
      else resolve(stamps.slice(1).map((x, i) => x - stamps[i]).sort((a, b) => a - b));
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  const pick = (q) => t[Math.min(t.length - 1, Math.floor(q * t.length))].toFixed(1);
  console.log(`frame times over ${seconds} s of a four-CPU match: ${t.length} frames, median ${pick(0.5)} ms, ` +
    `p99 ${pick(0.99)} ms, worst ${t[t.length - 1].toFixed(1)} ms`);
  await game.shot('10-demo');
  await game.page.close();
}

async function soak(browser, seconds) {
  const game = await GamePage.open(browser, `${url}?demo`);
  await game.waitFor(inMatch, 10, 'the demo match');
  const start = await game.probe();
  await sleep(seconds * 1000);
  const end = await game.probe();
  check(`a ${seconds} s demo runs with no error on the page`, game.errors.length === 0 && end.frames > start.frames,
    `${end.frames - start.frames} frames; ${game.errors.join(' | ')}`);
  await game.page.close();
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zeltrix-web-'));
  const browser = await launch(profile);
  try {
    const titleSeconds = await firstVisit(browser);
    console.log(`page load to the title: ${titleSeconds.toFixed(1)} s (the splash alone lasts 4 s)`);
    await secondVisit(browser);
    await seatKeys(browser);
    await twoFingers(browser);
    await windowSizes(browser);
    await gamepad(browser);
    if (frameSeconds > 0) await frameTimes(browser, frameSeconds);
    if (soakSeconds > 0) await soak(browser, soakSeconds);
  } catch (error) {
    check('the run finished', false, String(error && error.stack || error));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
