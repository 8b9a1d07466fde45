// kestrolan.html in headless Chromium, opened from file:// with the network
// off: it calculates the root example; an edit of the lower tip level and of
// one soil value gives the Fd of the native kestrolan on the same inputs; the
// report it saves is byte for byte the native report; a bad value gets the
// program's own message with the field marked; the Length view gives the
// native kestrolan-sweep's table and load answers; an opened working
// directory (whole, or without its soil file) and an emptied soil table
// calculate as the native program does; a long run can be stopped; without
// a worker the page calculates in itself;
// the screenshot is not blank; and nothing is logged as an error. Prints the page's timings of an edit.
//
//   node tests/web/page_test.js KESTROLAN_HTML NATIVE_KESTROLAN
// (kestrolan-sweep is taken from beside NATIVE_KESTROLAN)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const { findChromium, Browser } = require('./cdp.js');
const { writeTree } = require('./file_tree.js');

const root = path.resolve(__dirname, '..', '..');
const inputs = require(path.join(root, 'web', 'inputs.js'));
const [pageArg, nativeArg] = process.argv.slice(2);
if (!pageArg || !nativeArg) {
  console.error('usage: node page_test.js KESTROLAN_HTML NATIVE_KESTROLAN');
  process.exit(2);
}
const pagePath = path.resolve(pageArg);
const nativePath = path.resolve(nativeArg);
const sweepPath = path.join(path.dirname(nativePath), 'kestrolan-sweep');

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok' : 'not ok'} ${what}${!ok && detail ? '\n  ' + detail : ''}`);
  if (!ok) ++failures;
}

// The RGBA or RGB pixels of an 8-bit PNG, as the screenshot is.
function pngPixels(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      out[y * stride + x] = (v + predicted) & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

function distinctColours(image) {
  const seen = new Set();
  const { pixels, channels } = image;
  for (let i = 0; i < pixels.length; i += channels * 7)
    seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
}

function runNative(files, program, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrolan-page-native-'));
  try {
    writeTree(dir, files);
    fs.symlinkSync(path.join(root, 'tables'), path.join(dir, 'tables'));
    const r = spawnSync(program || nativePath, args || ['-c'], { cwd: dir, input: '' });
    const report = path.join(dir, 'dan', 'report.txt');
    return { status: r.status, console: r.stdout.toString('latin1'), utf8: r.stdout.toString('utf8'),
             report: fs.existsSync(report) ? fs.readFileSync(report) : null };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('chromium not found (install the Debian package chromium): the page test is skipped');
    return 0;
  }
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrolan-page-downloads-'));
  const browser = new Browser(chromium);
  const problems = [];
  const requests = [];
  const done = new Set();
  let downloadsWanted = null;
  browser.on((m) => {
    if (m.method === 'Runtime.exceptionThrown')
      problems.push('exception: ' + JSON.stringify(m.params.exceptionDetails).slice(0, 400));
    if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'assert'))
      problems.push('console error: ' + m.params.args.map((a) => a.value || a.description).join(' '));
    if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error')
      problems.push('log error: ' + m.params.entry.text);
    if (m.method === 'Network.requestWillBeSent') requests.push(m.params.request.url);
    if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') {
      done.add(m.params.guid);
      if (downloadsWanted && done.size >= downloadsWanted.count) downloadsWanted.resolve();
    }
  });
  try {
    const page = await browser.page();
    for (const domain of ['Runtime', 'Log', 'Page', 'Network']) await page.send(domain + '.enable');
    await page.send('Network.emulateNetworkConditions',
                    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await browser.send('Browser.setDownloadBehavior',
                       { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    const evaluate = async (expression) => {
      const r = await page.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails).slice(0, 300)}`);
      return r.result.value;
    };
    const loaded = browser.waitFor(page.sessionId, (m) => m.method === 'Page.loadEventFired');
    await page.send('Page.navigate', { url: 'file://' + pagePath });
    await loaded;
    await evaluate('kestrolanPage.settled()');
    const results = () => evaluate(`(${() => ({
      fdSnip: document.getElementById('fd-snip').textContent,
      fdCoulomb: document.getElementById('fd-coulomb').textContent,
      nSnip: document.getElementById('n-snip').textContent,
      console: Array.from(document.querySelectorAll('#console span:not(.explanation)')).map((e) => e.textContent).join(''),
      explained: Array.from(document.querySelectorAll('#console .explanation')).map((e) => e.textContent),
      marked: Array.from(document.querySelectorAll('.marked')).map((e) => e.id || e.dataset.row + ':' + e.dataset.col),
      redLines: Array.from(document.querySelectorAll('#console .error')).map((e) => e.textContent),
      sheetHasResult: (document.getElementById('sheet').srcdoc || '').includes('1287.16'),
    })})()`);
    const first = await results();
    check(first.fdSnip === '1287.16' && first.fdCoulomb === '1297.95' && first.nSnip === '919.40',
          'the page opens on the root example and shows its result', JSON.stringify(first));
    check(first.sheetHasResult, 'the calculation sheet of the root example is shown');

    // An edit of the lower tip level and of one soil value (phi of IGE 2).
    const edit = (selector, value) => evaluate(`(() => {
      const e = document.querySelector(${JSON.stringify(selector)});
      e.value = ${JSON.stringify(value)};
      e.dispatchEvent(new Event('input', { bubbles: true }));
    })()`);
    await edit('#value-11', '139.2');
    await edit('#soil-table input[data-row="2"][data-col="3"]', '35');
    await evaluate('kestrolanPage.settled()');
    const edited = await results();

    // What the page saves, and the native program on the saved inputs.
    const saves = ['inpdata', 'soil', 'column', 'report'];
    const allSaved = new Promise((resolve) => { downloadsWanted = { count: saves.length, resolve }; });
    for (const what of saves)
      await evaluate(`document.querySelector('[data-save="${what}"]').click()`);
    await allSaved;
    const bytes = (name) => fs.readFileSync(path.join(downloads, name));
    const original = (name) => fs.readFileSync(path.join(root, 'dan', name));
    check(bytes('inpdata.txt').toString('latin1') ===
            inputs.withInputValue(original('inpdata.txt').toString('latin1'), 11, '139.2'),
          'the saved input data file is the original with value 11 changed, every other byte kept');
    check(bytes('geolvert.txt').equals(original('geolvert.txt')), 'the unchanged column file is saved as it was');
    check(/\n2\s+19\.8\s+35\s+1\s/.test(bytes('geolch1.txt').toString('latin1')),
          'the saved soil file holds the edited phi', bytes('geolch1.txt').toString('latin1'));
    const native = runNative({ 'dan/inpdata.txt': bytes('inpdata.txt'), 'dan/geolch1.txt': bytes('geolch1.txt'),
                               'dan/geolvert.txt': bytes('geolvert.txt') });
    const nativeFd = /by SNiP 2\.02\.03-85, kN: (\S+)/.exec(native.console);
    check(native.status === 0 && nativeFd && nativeFd[1] === edited.fdSnip && edited.fdSnip !== first.fdSnip,
          `after the edit the page's Fd by SNiP (${edited.fdSnip}) is the native program's`,
          native.console);
    check(edited.console === native.console, 'the page shows the native console', edited.console);
    check(native.report && bytes('report.txt').equals(native.report), 'the saved report.txt is the native report, byte for byte');

    // A bad value: the program's own message, in red, and the field marked.
    await edit('#value-6', '0,35');
    await evaluate('kestrolanPage.settled()');
    const bad = await results();
    check(bad.redLines.some((l) => l.startsWith('ERROR: in file dan/inpdata.txt: value 6')) && bad.fdSnip === '–',
          'a decimal comma gets the program\'s message in red and no result', JSON.stringify(bad));
    check(bad.marked.includes('value-6'), 'the field the message names is marked', JSON.stringify(bad.marked));
    check(bad.explained.length === 1 && /Value 6 of dan\/inpdata.txt .*decimal point/.test(bad.explained[0]),
          'the message is explained as the calculation sheet explains it', JSON.stringify(bad.explained));
    await edit('#value-6', '0.35');
    await evaluate('kestrolanPage.settled()');

    // The section as an engineer names it: round of the side's size, and back.
    const shape = (value) => evaluate(`(() => {
      const e = document.getElementById('section-shape');
      e.value = '${value}';
      e.dispatchEvent(new Event('change'));
      return kestrolanPage.settled().then(() => ['value-6', 'value-7', 'value-8', 'fd-snip']
        .map((id) => document.getElementById(id).value || document.getElementById(id).textContent));
    })()`);
    const round = await shape('round');
    const square = await shape('square');
    check(round.slice(0, 3).join() === '0,0,0.35' && /^\d+\.\d+$/.test(round[3]) && round[3] !== edited.fdSnip &&
          square.join() === '0.35,0.35,0,' + edited.fdSnip,
          'a round section sets the diameter and no sides, a square one the sides again', { round, square });

    // The Length view: kestrolan-sweep with a load, as the native one gives it.
    await evaluate(`document.querySelector('[data-tab="length"]').click()`);
    await evaluate('kestrolanPage.settled()');
    await evaluate(`document.getElementById('sweep-load').value = '1200'`);
    await evaluate(`document.getElementById('sweep-run').click()`);
    await evaluate('kestrolanPage.settled()');
    const length = await evaluate(`({
      table: document.getElementById('sweep-table').textContent,
      plot: document.getElementById('sweep-plot').getAttribute('src') || '',
    })`);
    const nativeSweep = runNative({ 'dan/inpdata.txt': bytes('inpdata.txt'), 'dan/geolch1.txt': bytes('geolch1.txt'),
                                    'dan/geolvert.txt': bytes('geolvert.txt') }, sweepPath, ['--load', '1200']);
    check(length.table === nativeSweep.utf8 && /Load 1200\.00 kN: N by SNiP reaches it first/.test(length.table),
          'the Length view shows the table and the load answers of the native kestrolan-sweep', length.table.slice(-300));
    check(length.plot.startsWith('blob:'), 'the Length view shows the plot');
    await evaluate(`document.querySelector('[data-tab="sheet"]').click()`);

    // Opening a working directory: the files of examples/driven-cut/dan.
    const example = path.join(root, 'examples', 'driven-cut', 'dan');
    const chosen = ['inpdata.txt', 'geolch1.txt', 'geolvert.txt'].map((n) => path.join(example, n));
    const inputNode = await page.send('Runtime.evaluate', { expression: `document.getElementById('open-files')` });
    // The files chosen in the page's Open dialog, once the page has settled
    // for the round-th time, and the native run of the same files as dan/.
    const openFiles = async (files, round) => {
      await page.send('DOM.setFileInputFiles', { files, objectId: inputNode.result.objectId });
      await evaluate(`kestrolanPage.settled(${round})`);
      const shown = await results();
      return [shown, runNative(Object.fromEntries(files.map((p) => ['dan/' + path.basename(p), fs.readFileSync(p)])))];
    };
    const [opened, nativeCut] = await openFiles(chosen, 2);
    check(opened.console === nativeCut.console && nativeCut.status === 0,
          'an opened working directory calculates as the native program calculates it', opened.console);

    // An empty soil table: the program's own message.
    await evaluate(`(() => {
      for (const b of Array.from(document.querySelectorAll('#soil-table button'))) b.click();
    })()`);
    await evaluate('kestrolanPage.settled()');
    const empty = await results();
    check(empty.redLines.some((l) => l.startsWith('ERROR: IGE ') && l.includes('has no record in the soil characteristics file')),
          'an empty soil table gets the program\'s message', JSON.stringify(empty.redLines));
    // A directory without its soil file: the program's message that it is missing.
    const partial = [chosen[0], chosen[2]];
    const [missing, nativeMissing] = await openFiles(partial, 3);
    check(missing.console === nativeMissing.console && nativeMissing.status === 1,
          'a working directory opened without its soil file gets the native message', missing.console);

    await evaluate(`document.getElementById('reset').click()`);
    await evaluate('kestrolanPage.settled(4)');

    // A long run says that it is working and can be stopped; the page goes
    // on. The Length view at its largest (twelve sections of the most levels
    // a sweep takes, down a column made deep enough) is far more work than
    // the moment after which the page shows its Stop button.
    await edit('#column-table input[data-row="3"][data-col="2"]', '30.0');
    await evaluate(`document.querySelector('[data-tab="length"]').click()`);
    await evaluate('kestrolanPage.settled()');
    await evaluate(`(() => {
      const set = (id, v) => { document.getElementById(id).value = v; };
      set('sweep-from', '146.5'); set('sweep-to', '40'); set('sweep-step', '0.011'); set('sweep-load', '');
      set('sweep-series', 'sides');
      set('sweep-sizes', '0.20,0.25,0.30,0.35,0.40,0.45,0.50,0.55,0.60,0.65,0.70,0.75');
    })()`);
    const stopShown = evaluate(`new Promise((resolve) => {
      const status = document.getElementById('status');
      new MutationObserver((_, o) => {
        if (document.getElementById('stop')) { o.disconnect(); resolve(status.textContent); }
      }).observe(status, { childList: true, subtree: true });
    })`);
    await evaluate(`document.getElementById('sweep-run').click()`);
    const workingLine = await stopShown;
    await evaluate(`document.getElementById('stop').click()`);
    await evaluate('kestrolanPage.settled()');
    const stopped = await evaluate(`document.getElementById('sweep-messages').textContent`);
    check(/^Calculating /.test(workingLine) && /did not end: stopped/.test(stopped),
          'a long run shows that it is working and stops when asked', `${workingLine} / ${stopped}`);
    await evaluate(`document.querySelector('[data-tab="sheet"]').click()`);
    await edit('#column-table input[data-row="3"][data-col="2"]', '130.0');
    await evaluate('kestrolanPage.settled()');
    const after = await results();
    check(after.fdSnip === '1287.16', 'after the stop the page calculates again', JSON.stringify(after));

    const shot = await page.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(shot.data, 'base64');
    // KESTROLAN_PAGE_SHOT=FILE keeps the screenshot, to look at.
    if (process.env.KESTROLAN_PAGE_SHOT) fs.writeFileSync(process.env.KESTROLAN_PAGE_SHOT, png);
    const image = pngPixels(png);
    check(image.width > 400 && distinctColours(image) > 20, `the screenshot is not blank (${distinctColours(image)} colours)`);

    const timings = await evaluate('window.kestrolanTimings');

    // Where no worker can be started, the page runs the programs itself.
    const inPage = await browser.page();
    for (const domain of ['Runtime', 'Log', 'Page', 'Network']) await inPage.send(domain + '.enable');
    await inPage.send('Network.emulateNetworkConditions',
                      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const inPageLoaded = browser.waitFor(inPage.sessionId, (m) => m.method === 'Page.loadEventFired');
    await inPage.send('Page.navigate', { url: 'file://' + pagePath + '#in-page' });
    await inPageLoaded;
    const itself = await inPage.send('Runtime.evaluate', {
      expression: `kestrolanPage.settled().then(() => [kestrolanPage.inWorker(), document.getElementById('fd-snip').textContent])`,
      awaitPromise: true, returnByValue: true });
    check(JSON.stringify(itself.result.value) === '[false,"1287.16"]', 'without a worker the page calculates in itself',
          JSON.stringify(itself.result));
    const edits = timings.slice(1);
    console.log('timings of the edits, ms (edit to result shown / calculation in the worker): ' +
                edits.map((t) => `${t.ms.toFixed(1)}/${t.engineMs.toFixed(1)}`).join(', '));
    const offPage = requests.filter((u) => !/^(file|data|blob|about|chrome|devtools):/.test(u));
    check(offPage.length === 0, 'no request leaves the page', offPage.join(', '));
    check(problems.length === 0, 'nothing is logged as an error', problems.join('\n  '));
  } finally {
    await browser.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
  return failures ? 1 : 0;
}

main().then((status) => process.exit(status), (e) => {
  console.error(e);
  process.exit(1);
});
