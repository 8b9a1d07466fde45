// The page: the working directory's three input files in a form and two
// tables, every edit calculated at once by the programs compiled to
// WebAssembly (kestrolan -c for the result and the report, kestrolan-report
// for the calculation sheet, kestrolan-sweep for the Length view).
'use strict';

(() => {
  const K = kestrolanInputs;
  const $ = (id) => document.getElementById(id);
  const inpPath = 'dan/inpdata.txt';
  const soilPath = 'dan/geolch1.txt';
  const sheetFiles = { html: 'kestrolan-sheet.html', json: 'kestrolan-report.json', text: 'kestrolan-report.txt' };
  // Below this a calculation shows no "working" line: an edit of an ordinary
  // pile is back before the eye notices.
  const workingAfterMs = 150;

  // ---- The programs: in a worker, so that a long calculation never holds
  // the page; in the page itself where a worker cannot be started.
  const engine = (() => {
    let worker = null;
    let inPage = null;
    let nextId = 1;
    const pending = new Map();
    const source = $('engine-source').textContent;

    function settle(message) {
      const p = pending.get(message.id);
      if (!p) return;
      pending.delete(message.id);
      if (message.error) {
        p.reject(new Error(message.error));
        // A WebAssembly that stopped (out of memory, say) takes no more runs.
        restart('the programs stopped and were started again');
      } else {
        p.resolve(message.results);
      }
    }
    function failAll(reason) {
      for (const p of pending.values()) p.reject(new Error(reason));
      pending.clear();
    }
    function startInPage() {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      const loaded = new Promise((resolve, reject) => {
        script.onload = resolve;
        script.onerror = () => reject(new Error('the programs could not be loaded'));
      });
      document.head.appendChild(script);
      inPage = loaded.then(() => kestrolanService((m) => setTimeout(() => settle(m), 0)));
    }
    function start() {
      // #in-page runs the programs in the page itself, as where a browser
      // starts no worker from a page opened from a disk.
      if (location.hash === '#in-page') return startInPage();
      try {
        worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
        worker.onmessage = (e) => settle(e.data);
        worker.onerror = (e) => {
          e.preventDefault();
          failAll(e.message || 'the calculation stopped');
        };
      } catch (e) {
        worker = null;
        startInPage();
      }
    }
    function request(runs) {
      return new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        if (worker) worker.postMessage({ id, runs });
        else inPage.then((handle) => handle({ id, runs }), reject);
      });
    }
    // A calculation that runs too long is stopped by starting the programs
    // anew (in a worker only: the page itself cannot be interrupted).
    function restart(reason) {
      if (!worker) return;
      worker.terminate();
      failAll(reason);
      start();
    }
    start();
    return { request, restart, inWorker: () => worker !== null };
  })();

  // ---- The files as the form holds them.
  const state = {
    inp: null,      // {gaps, values}: the input data file around its values
    soil: null,     // {block, rows, original, edited}
    column: null,
    columnPath: 'dan/geolvert.txt',
    notes: {},
    last: null,     // the last calculation's results
    sheet: null,    // the last calculation sheet's results
    loads: 0,       // working directories loaded so far (the root example is the first)
  };

  function splitInputData(text) {
    const values = K.inputValues(text);
    const gaps = [];
    let at = 0;
    for (const v of values) {
      gaps.push(text.slice(at, v.at));
      at = v.end;
    }
    gaps.push(text.slice(at));
    return { gaps, values: values.map((v) => v.text) };
  }
  function inputDataText() {
    const d = state.inp;
    let s = d.gaps[0];
    for (let i = 0; i < d.values.length; ++i) s += d.values[i] + d.gaps[i + 1];
    return s;
  }
  function inputValue(n) {
    return state.inp.values[n - 1];
  }

  // A file the opened directory did not have stays missing (the program
  // says so) until its table is edited.
  function splitTable(text, width) {
    const absent = text === undefined;
    return { block: K.parseBlock(absent ? '' : text, width), original: absent ? '' : text, edited: false, absent };
  }
  const present = (t) => !t.absent || t.edited;
  function tableText(t, widths) {
    return t.edited ? K.formatBlock(t.block, t.block.rows, widths) : t.original;
  }

  // The column file lies where value 4 says, when that is a path inside the
  // working directory; elsewhere the program finds no file there and says so.
  function columnPathOf(value) {
    const p = value.replace(/\\/g, '/').replace(/^(\.\/)+/, '');
    if (p === '' || p.startsWith('/') || p.split('/').includes('..')) return null;
    return p;
  }

  function currentFiles() {
    const files = {};
    files[inpPath] = K.stringToBytes(inputDataText());
    if (present(state.soil)) files[soilPath] = K.stringToBytes(tableText(state.soil, K.soilWidths));
    const columnPath = columnPathOf(inputValue(4) || '');
    if (columnPath && columnPath !== inpPath && columnPath !== soilPath && present(state.column))
      files[columnPath] = K.stringToBytes(tableText(state.column, K.columnWidths));
    return files;
  }

  function load(files) {
    ++state.loads;
    state.inp = splitInputData(files[inpPath] || '');
    state.soil = splitTable(files[soilPath], 10);
    state.columnPath = columnPathOf(inputValue(4) || '') || 'dan/geolvert.txt';
    state.column = splitTable(files[state.columnPath], 2);
    buildForm();
    recalculate();
  }

  // ---- The form.
  function cell(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  function buildInputRows() {
    const body = $('input-values').tBodies[0];
    body.textContent = '';
    K.inputFields.forEach((field, i) => {
      const n = i + 1;
      const tr = document.createElement('tr');
      tr.appendChild(cell('td', String(n)));
      const input = document.createElement('input');
      input.id = 'value-' + n;
      input.dataset.value = String(n);
      input.setAttribute('aria-label', `value ${n}, ${field.name}${field.unit ? ', ' + field.unit : ''}`);
      if (n <= state.inp.values.length) {
        input.value = K.byteStringToTyped(inputValue(n));
      } else {
        input.disabled = true;
        input.placeholder = 'missing';
      }
      input.addEventListener('input', () => {
        state.inp.values[n - 1] = K.typedToByteString(input.value);
        if (n === 4) columnMoved();
        showPile();
        recalculate();
      });
      const td = document.createElement('td');
      td.appendChild(input);
      tr.appendChild(td);
      tr.appendChild(cell('td', field.name, 'name'));
      tr.appendChild(cell('td', field.unit));
      tr.appendChild(cell('td', i > 0 && K.inputFields[i - 1].note === field.note ? '' : state.notes[field.note] || '', 'note'));
      body.appendChild(tr);
    });
  }

  function columnMoved() {
    const p = columnPathOf(inputValue(4) || '');
    if (p) state.columnPath = p;
    $('column-name').textContent = p || inputValue(4);
  }

  function setValue(n, text) {
    if (n > state.inp.values.length) return;
    state.inp.values[n - 1] = K.typedToByteString(text);
    const input = $('value-' + n);
    if (input) input.value = text;
  }

  function buildTable(id, table, columns) {
    const t = $(id);
    const head = t.tHead;
    head.textContent = '';
    const hr = document.createElement('tr');
    for (const c of columns) {
      const th = cell('th', c.key);
      th.title = c.note;
      if (c.unit) th.appendChild(cell('small', c.unit));
      hr.appendChild(th);
    }
    hr.appendChild(cell('th', ''));
    head.appendChild(hr);
    const body = t.tBodies[0];
    body.textContent = '';
    table.block.rows.forEach((row, r) => {
      const tr = document.createElement('tr');
      for (let c = 0; c < columns.length; ++c) {
        const td = document.createElement('td');
        const input = document.createElement('input');
        input.value = K.byteStringToTyped(row[c] === undefined ? '' : row[c]);
        input.dataset.row = String(r + 1);
        input.dataset.col = String(c + 1);
        input.setAttribute('aria-label', `row ${r + 1}, ${columns[c].key}`);
        input.addEventListener('input', () => {
          row[c] = K.typedToByteString(input.value.trim());
          table.edited = true;
          recalculate();
        });
        td.appendChild(input);
        tr.appendChild(td);
      }
      const remove = cell('button', '×');
      remove.type = 'button';
      remove.title = 'Remove this row';
      remove.addEventListener('click', () => {
        table.block.rows.splice(r, 1);
        table.edited = true;
        buildTable(id, table, columns);
        recalculate();
      });
      const td = document.createElement('td');
      td.appendChild(remove);
      tr.appendChild(td);
      body.appendChild(tr);
    });
  }

  function buildSoil() {
    buildTable('soil-table', state.soil, K.soilColumns);
  }
  function buildColumn() {
    buildTable('column-table', state.column, K.columnColumns);
  }

  function addSoil() {
    const rows = state.soil.block.rows;
    const last = rows.length ? rows[rows.length - 1] : ['0', '19.0', '30', '1', '0.0', '0.50', '1.0', '0', '3', 'n'];
    const ige = rows.reduce((m, r) => Math.max(m, parseInt(r[0], 10) || 0), 0) + 1;
    rows.push([String(ige)].concat(last.slice(1)));
    state.soil.edited = true;
    buildSoil();
    recalculate();
  }
  function addLayer() {
    const rows = state.column.block.rows;
    const last = rows.length ? rows[rows.length - 1] : ['1', '150.0'];
    const bottom = parseFloat(last[1]);
    rows.push([last[0], isFinite(bottom) ? (bottom - 5).toFixed(1) : '']);
    state.column.edited = true;
    buildColumn();
    recalculate();
  }

  // The pile as an engineer names it, kept in step with values 1 and 6 to 8.
  function showPile() {
    const kind = inputValue(1);
    $('pile-kind').value = ['1', '2', '3', '4'].includes(kind) ? kind : '';
    const s1 = parseFloat(inputValue(6)), s2 = parseFloat(inputValue(7)), d = parseFloat(inputValue(8));
    const shape = d > 0 && !(s1 > 0) ? 'round' : s1 === s2 ? 'square' : 'rectangle';
    $('section-shape').value = shape;
    $('section-side').value = K.byteStringToTyped(inputValue(6) || '');
    $('section-side2').value = K.byteStringToTyped(inputValue(7) || '');
    $('section-diameter').value = K.byteStringToTyped(inputValue(8) || '');
    $('section-side-label').hidden = shape === 'round';
    $('section-side2-label').hidden = shape !== 'rectangle';
    $('section-diameter-label').hidden = shape !== 'round';
  }

  function pileControls() {
    $('pile-kind').addEventListener('change', () => {
      setValue(1, $('pile-kind').value);
      recalculate();
    });
    $('section-shape').addEventListener('change', () => {
      const shape = $('section-shape').value;
      const typed = (n) => K.byteStringToTyped(inputValue(n));
      const side = parseFloat(typed(6)) > 0 ? typed(6) : parseFloat(typed(8)) > 0 ? typed(8) : '0.35';
      if (shape === 'round') {
        setValue(8, parseFloat(typed(8)) > 0 ? typed(8) : side);
        setValue(6, '0');
        setValue(7, '0');
      } else {
        setValue(6, side);
        setValue(7, shape === 'square' || !(parseFloat(typed(7)) > 0) ? side : typed(7));
        setValue(8, '0');
      }
      showPile();
      recalculate();
    });
    $('section-side').addEventListener('input', () => {
      const v = $('section-side').value;
      const square = $('section-shape').value === 'square';
      setValue(6, v);
      if (square) setValue(7, v);
      recalculate();
    });
    $('section-side2').addEventListener('input', () => {
      setValue(7, $('section-side2').value);
      recalculate();
    });
    $('section-diameter').addEventListener('input', () => {
      setValue(8, $('section-diameter').value);
      recalculate();
    });
  }

  function buildForm() {
    buildInputRows();
    buildSoil();
    buildColumn();
    columnMoved();
    showPile();
  }

  // ---- Calculating.
  const calc = { busy: false, queued: false, editedAt: 0, serial: 0, waiters: [] };
  window.kestrolanTimings = [];

  function recalculate() {
    calc.queued = true;
    if (!calc.editedAt) calc.editedAt = performance.now();
    if (!calc.busy) pump();
  }

  function setStatus(text, kind) {
    const s = $('status');
    s.textContent = text;
    s.className = 'status' + (kind ? ' ' + kind : '');
  }

  // A run that has not answered within workingAfterMs says so in the status
  // line, with a button that stops it; the line it replaced comes back after.
  function whileWorking(promise, what) {
    const status = $('status');
    let before = null;
    const timer = setTimeout(() => {
      before = { text: status.textContent, className: status.className };
      setStatus(`Calculating ${what}… `, 'working');
      const stop = cell('button', 'Stop');
      stop.type = 'button';
      stop.id = 'stop';
      stop.addEventListener('click', () => engine.restart('stopped before it ended'));
      status.appendChild(stop);
    }, workingAfterMs);
    return promise.finally(() => {
      clearTimeout(timer);
      if (before && $('stop')) {
        status.textContent = before.text;
        status.className = before.className;
      }
    });
  }

  async function pump() {
    if (!calc.queued) return settled();
    calc.queued = false;
    calc.busy = true;
    const editedAt = calc.editedAt;
    calc.editedAt = 0;
    const serial = ++calc.serial;
    const files = currentFiles();
    try {
      const [run] = await whileWorking(engine.request([{ program: 'kestrolan', args: ['-c'], files }]),
                                       'the pile');
      showCalculation(run, files);
      window.kestrolanTimings.push({ serial, ms: performance.now() - editedAt, engineMs: run.ms });
      if (!calc.queued) await makeSheet(files);
      if (!calc.queued && !$('tab-length').hidden) await sweep(files);
    } catch (e) {
      setStatus('The calculation did not end: ' + e.message + '. Change the input to calculate again.', 'failed');
    } finally {
      calc.busy = false;
      pump();
    }
  }

  function idle() {
    return calc.serial > 0 && !calc.busy && !calc.queued;
  }
  function settled() {
    const waiting = calc.waiters;
    calc.waiters = waiting.filter((w) => state.loads < w.loads);
    for (const w of waiting) if (state.loads >= w.loads) w.resolve();
  }

  const isError = (line) => /^(ERROR|Error|File .* not found|Can't open)/.test(line);
  const isWarning = (line) => /^WARNING/.test(line);

  function consoleLines(run) {
    const text = K.koi8rToText(run.stdout) + new TextDecoder().decode(run.stderr);
    return text.split('\n').filter((l, i, all) => l !== '' || i + 1 < all.length);
  }

  function showConsole(lines) {
    const pre = $('console');
    pre.textContent = '';
    for (const line of lines) {
      const span = cell('span', line + '\n', isError(line) ? 'error' : isWarning(line) ? 'warning' : '');
      pre.appendChild(span);
    }
  }

  // The result row of the report's side table: its last row of 22 cells.
  function resultRow(report) {
    if (!report) return null;
    const lines = K.bytesToString(report).split('\n');
    for (let i = lines.length - 1; i >= 0; --i) {
      const cells = lines[i].split('\t');
      if (cells.length >= 22 && cells.slice(1).every((c) => /^\s*-?\d+(\.\d+)?\s*$/.test(c)))
        return cells.map((c) => c.trim());
    }
    return null;
  }

  function showCalculation(run, files) {
    const lines = consoleLines(run);
    showConsole(lines);
    const reportName = K.byteStringToTyped(inputValue(5) || '');
    const report = run.files[reportName.replace(/^(\.\/)+/, '')] || null;
    state.last = { run, report, reportName, files };
    const fd = (re) => {
      for (const l of lines) { const m = re.exec(l); if (m) return m[1]; }
      return '–';
    };
    const ok = run.status === 0;
    const row = ok ? resultRow(report) : null;
    $('fd-snip').textContent = ok ? fd(/^Pile bearing resistance by SNiP 2\.02\.03-85, kN: (\S+)/) : '–';
    $('fd-coulomb').textContent = ok ? fd(/^Pile bearing resistance by Kylon, kN: (\S+)/) : '–';
    $('n-snip').textContent = row ? row[20] : '–';
    $('n-coulomb').textContent = row ? row[21] : '–';
    if (ok) setStatus(`Calculated (${run.ms.toFixed(1)} ms).`);
    else setStatus('The calculation failed: the console says why.', 'failed');
    $('save-report').disabled = !report;
    markFields(lines.filter(isError));
  }

  // ---- The fields a message names.
  function markFields(errors) {
    for (const e of document.querySelectorAll('.marked')) e.classList.remove('marked');
    const mark = (el) => el && el.classList.add('marked');
    const markValue = (n) => mark($('value-' + n));
    const markCell = (table, r, c) => {
      for (const input of $(table).querySelectorAll(`input[data-row="${r}"]` + (c ? `[data-col="${c}"]` : '')))
        mark(input);
    };
    for (const line of errors) {
      let m;
      if ((m = /dan[\\/]inpdata\.txt: value (\d+)/.exec(line))) markValue(m[1]);
      if ((m = /geolch1\.txt: record (\d+) \(IGE [^)]*\), token (\d+)/.exec(line))) markCell('soil-table', m[1], m[2]);
      else if ((m = /geolch1\.txt: record (\d+)/.exec(line))) markCell('soil-table', m[1]);
      if ((m = /: layer (\d+)/.exec(line))) markCell('column-table', m[1]);
      if ((m = /IGE (\d+) of the geological column has no record/.exec(line))) {
        state.column.block.rows.forEach((r, i) => { if (r[0] === m[1]) markCell('column-table', i + 1, 1); });
      }
      if (/Pile length must be longer than 3/.test(line)) { markValue(10); markValue(13); }
      if (/Thickness of i-layer/.test(line) || /elementary layer does not lower/.test(line)) markValue(9);
      if (/Pile bottom is lower than geology depth/.test(line)) { markValue(11); markCell('column-table', state.column.block.rows.length, 2); }
      if (/^ERROR creating file|report file .* is an input file|^ERROR: The report/.test(line)) markValue(5);
      if (/Bok_f constructor/.test(line)) { markValue(6); markValue(7); markValue(8); }
    }
  }

  // ---- The calculation sheet, the UTF-8 report and the JSON: kestrolan-report.
  async function makeSheet(files) {
    const [run] = await whileWorking(engine.request([{
      program: 'kestrolan-report',
      args: ['--html', sheetFiles.html, '--json', sheetFiles.json, '--text', sheetFiles.text],
      files,
    }]), 'the calculation sheet');
    state.sheet = run;
    const html = run.files[sheetFiles.html];
    const frame = $('sheet');
    frame.srcdoc = html ? new TextDecoder().decode(html) : '<p>No calculation sheet: ' +
      new TextDecoder().decode(run.stderr).replace(/[<&]/g, (c) => (c === '<' ? '&lt;' : '&amp;')) + '</p>';
    const text = run.files[sheetFiles.text];
    $('report-text').textContent = text ? new TextDecoder().decode(text) : '';
    const json = run.files[sheetFiles.json];
    if (json) explain(JSON.parse(new TextDecoder().decode(json)).messages || []);
  }

  // Under each console line, kestrolan-report's plain explanation of it.
  function explain(messages) {
    const lines = Array.from($('console').children);
    for (const m of messages) {
      if (!m || !m.explanation) continue;
      const line = lines.find((l) => l.textContent === m.text + '\n' && !l.dataset.explained);
      if (!line) continue;
      line.dataset.explained = '1';
      line.after(cell('span', m.explanation + '\n', 'explanation'));
    }
  }

  // ---- The Length view: kestrolan-sweep over the same files.
  function sweepArgs() {
    const args = [];
    const add = (option, id) => {
      const v = $(id).value.trim();
      if (v !== '') args.push(option, v);
    };
    add('--from', 'sweep-from');
    add('--to', 'sweep-to');
    add('--step', 'sweep-step');
    add('--load', 'sweep-load');
    const series = $('sweep-series').value;
    if (series) add('--' + series, 'sweep-sizes');
    return args.concat(['--svg', 'kestrolan-sweep.svg']);
  }

  let plotUrl = null;
  async function sweep(files) {
    $('sweep-messages').textContent = 'Calculating the levels…';
    const [run] = await whileWorking(engine.request([{ program: 'kestrolan-sweep', args: sweepArgs(), files }]),
                                     'the levels of the Length view');
    const utf8 = new TextDecoder();
    const table = utf8.decode(run.stdout);
    $('sweep-table').textContent = table;
    const pre = $('sweep-messages');
    pre.textContent = '';
    for (const line of utf8.decode(run.stderr).split('\n').filter(Boolean))
      pre.appendChild(cell('span', line + '\n', /^kestrolan-sweep:|ERROR|Error/.test(line) ? 'error' : ''));
    // The summary under the table (the levels counted, the answers to the
    // load), shown above the plot as well.
    const lines = table.split('\n');
    const counted = lines.findIndex((l) => / levels? calculated\.$/.test(l));
    if (counted >= 0) pre.appendChild(cell('span', lines.slice(counted).filter(Boolean).join('\n') + '\n'));
    pre.appendChild(cell('span', `(${run.ms.toFixed(0)} ms)`));
    const svg = run.files['kestrolan-sweep.svg'];
    if (plotUrl) URL.revokeObjectURL(plotUrl);
    plotUrl = null;
    if (svg) {
      plotUrl = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
      $('sweep-plot').src = plotUrl;
    } else {
      $('sweep-plot').removeAttribute('src');
    }
  }

  function sweepNow() {
    if (calc.busy) return recalculate();
    calc.busy = true;
    sweep(currentFiles())
      .catch((e) => { $('sweep-messages').textContent = 'The sweep did not end: ' + e.message; })
      .finally(() => { calc.busy = false; pump(); });
  }

  // ---- Tabs.
  function tabs() {
    for (const b of document.querySelectorAll('.tabs button')) {
      b.addEventListener('click', () => {
        for (const o of document.querySelectorAll('.tabs button')) o.classList.toggle('active', o === b);
        for (const t of document.querySelectorAll('.tab')) t.hidden = t.id !== 'tab-' + b.dataset.tab;
        if (b.dataset.tab === 'length') sweepNow();
      });
    }
    $('sweep-run').addEventListener('click', sweepNow);
    $('print-sheet').addEventListener('click', () => $('sheet').contentWindow.print());
  }

  // ---- Saving.
  const baseName = (p) => p.replace(/\\/g, '/').split('/').pop() || p;
  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  function save(what) {
    const files = currentFiles();
    const sheet = state.sheet ? state.sheet.files : {};
    const choices = {
      inpdata: () => ['inpdata.txt', files[inpPath]],
      soil: () => files[soilPath] && ['geolch1.txt', files[soilPath]],
      column: () => present(state.column) &&
        [baseName(state.columnPath), K.stringToBytes(tableText(state.column, K.columnWidths))],
      report: () => state.last && state.last.report && [baseName(state.last.reportName), state.last.report],
      text: () => sheet[sheetFiles.text] && ['report-utf8.txt', sheet[sheetFiles.text], 'text/plain;charset=utf-8'],
      json: () => sheet[sheetFiles.json] && ['report.json', sheet[sheetFiles.json], 'application/json'],
      sheet: () => sheet[sheetFiles.html] && ['kestrolan-report.html', sheet[sheetFiles.html], 'text/html;charset=utf-8'],
    };
    const chosen = choices[what] && choices[what]();
    if (chosen) download(chosen[0], chosen[1], chosen[2]);
    else setStatus('Nothing to save yet: the calculation has not given it.', 'failed');
  }

  // ---- Opening a working directory: its dan/ files, chosen or dropped.
  // Each file by its name; of a chosen folder, the file nearest its top
  // wins (the working directory's own dan/, not an example's below it).
  function readChosen(list) {
    const depth = (f) => (f.webkitRelativePath || f.name).split('/').length;
    const files = Array.from(list).sort((a, b) => depth(b) - depth(a));
    return Promise.all(files.map((f) =>
      f.arrayBuffer().then((b) => [f.name, K.bytesToString(new Uint8Array(b))])));
  }
  function open(named) {
    const byName = Object.fromEntries(named);
    if (!(('inpdata.txt') in byName)) {
      setStatus('Opened files hold no inpdata.txt: give the three files of dan/ (inpdata.txt, geolch1.txt and the column file).', 'failed');
      return;
    }
    const files = { [inpPath]: byName['inpdata.txt'], [soilPath]: byName['geolch1.txt'] };
    const columnValue = K.inputValues(byName['inpdata.txt'])[3];
    const wanted = columnValue ? baseName(columnValue.text) : 'geolvert.txt';
    const others = named.filter(([n]) => n !== 'inpdata.txt' && n !== 'geolch1.txt' && !/report/i.test(n));
    const column = byName[wanted] !== undefined ? byName[wanted] :
      byName['geolvert.txt'] !== undefined ? byName['geolvert.txt'] : others.length === 1 ? others[0][1] : undefined;
    files[(columnValue && columnPathOf(columnValue.text)) || 'dan/geolvert.txt'] = column;
    load(files);
  }
  function openControls() {
    const opening = (list) => readChosen(list).then(open, (e) =>
      setStatus('The files could not be read: ' + e.message, 'failed'));
    for (const id of ['open-files', 'open-folder'])
      $(id).addEventListener('change', (e) => opening(e.target.files));
    document.addEventListener('dragover', (e) => {
      e.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      document.body.classList.remove('dragging');
      opening(e.dataTransfer.files);
    });
  }

  // ---- Start: the notes of kestrolan-init's example, then the root example.
  const rootExample = JSON.parse($('root-example').textContent);
  function start() {
    pileControls();
    tabs();
    openControls();
    $('soil-add').addEventListener('click', addSoil);
    $('column-add').addEventListener('click', addLayer);
    $('reset').addEventListener('click', () => load(rootExample));
    for (const b of document.querySelectorAll('[data-save]')) b.addEventListener('click', () => save(b.dataset.save));
    const notes = engine.request([{ program: 'kestrolan-init-example', args: [], files: { 'dan/.site': '' } }])
      .then(([run]) => { state.notes = K.initNotes(new TextDecoder().decode(run.files[inpPath] || new Uint8Array())); })
      .catch(() => {});
    notes.then(() => load(rootExample));
  }

  // For the page's tests: settled() resolves once every edit so far is
  // calculated and shown; settled(n) waits first for the n-th working
  // directory to be loaded (the root example is the first).
  window.kestrolanPage = {
    settled: (loads) => new Promise((resolve) => {
      const wanted = loads || 1;
      if (idle() && state.loads >= wanted) resolve();
      else calc.waiters.push({ loads: wanted, resolve });
    }),
    inWorker: () => engine.inWorker(),
  };
  start();
})();
