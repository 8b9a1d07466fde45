// The WebAssembly programs against the native kestrolan, on every working
// directory the repository ships (the root example, examples/, the fuzzers'
// working directories) and on the refused ones of the robustness tests (each
// a good one spoiled by one bad input): the exit status, every byte of
// standard output and error, and every file of the directory after the run
// (the report among them) must be the same.
//
//   node tests/web/workdirs_test.js ENGINE_JS NATIVE_KESTROLAN
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const { kestrolanEngine } = require(path.join(root, 'web', 'engine.js'));
const inputs = require(path.join(root, 'web', 'inputs.js'));
const { readTree, writeTree } = require('./file_tree.js');

const [enginePath, nativeArg] = process.argv.slice(2);
const nativePath = nativeArg && path.resolve(nativeArg);
if (!enginePath || !nativePath) {
  console.error('usage: node workdirs_test.js ENGINE_JS NATIVE_KESTROLAN');
  process.exit(2);
}

// The files under dir/dan (a report left by an earlier run aside), by their
// path in the working directory.
function danFiles(dir) {
  const files = {};
  for (const name of fs.readdirSync(path.join(dir, 'dan')).sort()) {
    const full = path.join(dir, 'dan', name);
    if (name !== 'report.txt' && fs.statSync(full).isFile()) files['dan/' + name] = fs.readFileSync(full);
  }
  return files;
}

function shippedTables() {
  const tables = {};
  for (const name of fs.readdirSync(path.join(root, 'tables')))
    tables['tables/' + name] = fs.readFileSync(path.join(root, 'tables', name));
  return tables;
}

// A fixture: the files of a working directory; ownTables when they hold its
// tables/ (a spoiled table), else the run has the shipped ones.
function fixture(name, files, ownTables) {
  return { name, files, ownTables: !!ownTables };
}

function shippedWorkdirs() {
  const list = [fixture('root', danFiles(root))];
  for (const base of ['examples', 'fuzz/workdirs']) {
    for (const name of fs.readdirSync(path.join(root, base)).sort())
      list.push(fixture(base + '/' + name, danFiles(path.join(root, base, name))));
  }
  return list;
}

const soilTitle = 'Soil characteristics, one IGE per line:\n' +
  'IGE gamma,kN/m3 phi,deg c,kPa IL xi gamma_cf dense_sand soil_kind f,kPa\n';
const soil1 = '1   19.2   21   22   0.35   0.70   1.0   0   7   n\n';
const soil2 = '2   19.8   33   1    0.0    0.50   1.0   0   3   n\n';
const soil3 = '3   20.1   19   45   0.20   0.75   1.0   0   7   n\n';

function binaryBytes(n) {
  const bytes = Buffer.alloc(n);
  let x = 12345;
  for (let i = 0; i < n; ++i) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    bytes[i] = (x >>> 16) & 0xff;
  }
  return bytes;
}

// The robustness tests' bad inputs: a base of fuzz/workdirs and one change.
function spoiled() {
  const setValue = (n, v) => (f) => {
    f['dan/inpdata.txt'] = Buffer.from(
      inputs.withInputValue(f['dan/inpdata.txt'].toString('latin1'), n, v), 'latin1');
  };
  const put = (p, text) => (f) => { f[p] = Buffer.from(text, 'latin1'); };
  const drop = (p) => (f) => { delete f[p]; };
  const cases = [
    ['missing_inpdata', 'driven-clay', drop('dan/inpdata.txt')],
    ['missing_geolch1', 'driven-clay', drop('dan/geolch1.txt')],
    ['missing_column', 'driven-clay', drop('dan/geolvert.txt')],
    ['missing_tabl2_f', 'driven-clay', drop('tables/tabl2_f.txt')],
    ['missing_tabl1svp', 'driven-sand', drop('tables/tabl1svp.txt')],
    ['missing_tabl6', 'bored-sand', drop('tables/tabl6.txt')],
    ['missing_tabl7', 'bored-clay', drop('tables/tabl7.txt')],
    ['empty_inpdata', 'driven-clay', put('dan/inpdata.txt', '')],
    ['empty_geolch1', 'driven-clay', put('dan/geolch1.txt', '')],
    ['empty_column', 'driven-clay', put('dan/geolvert.txt', '')],
    ['empty_tabl2_f', 'driven-clay', put('tables/tabl2_f.txt', '')],
    ['empty_tabl1svg', 'driven-clay', put('tables/tabl1svg.txt', '')],
    ['empty_tabl6', 'bored-sand', put('tables/tabl6.txt', '')],
    ['empty_tabl7_clay_tip', 'bored-clay', put('tables/tabl7.txt', '')],
    ['truncated_soil_block', 'driven-clay', put('dan/geolch1.txt', soilTitle + '{\n' + soil1 + '2   19.8   33   1\n')],
    ['repeated_ige', 'driven-clay', put('dan/geolch1.txt', soilTitle + '{\n' + soil1 + soil2 + soil1 + '}\n')],
    ['inf_in_soil_record', 'driven-clay', put('dan/geolch1.txt', soilTitle + '{\n1 19.2 inf 22 0.35 0.70 1.0 0 7 n\n' + soil2 + soil3 + '}\n')],
    ['negative_unit_weight', 'driven-clay', put('dan/geolch1.txt', soilTitle + '{\n1 -19.2 21 22 0.35 0.70 1.0 0 7 n\n' + soil2 + soil3 + '}\n')],
    ['decimal_comma_in_soil', 'driven-clay', put('dan/geolch1.txt', soilTitle + '{\n1 19,2 21 22 0.35 0.70 1.0 0 7 n\n' + soil2 + soil3 + '}\n')],
    ['unknown_ige_in_column', 'driven-clay', put('dan/geolvert.txt', '{\n1 146.5\n9 142.0\n3 130.0\n}\n')],
    ['layers_not_falling', 'driven-clay', put('dan/geolvert.txt', '{\n1 146.5\n2 148.0\n3 130.0\n}\n')],
    ['level_word_in_column', 'driven-clay', put('dan/geolvert.txt', '{\n1 146.5\n2 142.0\n3 bottom\n}\n')],
    ['level_word_in_input_data', 'driven-clay', setValue(10, 'high')],
    ['decimal_comma_in_input_data', 'driven-clay', setValue(6, '0,35')],
    ['nan_level', 'driven-clay', setValue(10, 'nan')],
    ['dz_0', 'driven-clay', setValue(9, '0')],
    ['negative_diameter', 'bored-sand', setValue(8, '-0.6')],
    ['gamma_k_0', 'driven-clay', setValue(16, '0')],
    ['short_pile', 'driven-clay', setValue(10, '148')],
    ['token_of_1000_in_inpdata', 'driven-clay', setValue(10, '1'.repeat(1000))],
    ['binary_inpdata', 'driven-clay', (f) => { f['dan/inpdata.txt'] = binaryBytes(4096); }],
    ['binary_geolch1', 'driven-clay', (f) => { f['dan/geolch1.txt'] = binaryBytes(4096); }],
    ['binary_tabl2_f', 'driven-clay', (f) => { f['tables/tabl2_f.txt'] = binaryBytes(4096); }],
    ['report_in_missing_directory', 'driven-clay', setValue(5, 'nodir/report.txt')],
    ['report_names_the_column', 'driven-clay', setValue(5, 'dan/geolvert.txt')],
    ['unread_soil_file_named', 'driven-clay', setValue(2, 'dan/mysoil.txt')],
  ];
  return cases.map(([name, base, spoil]) => {
    const files = Object.assign(danFiles(path.join(root, 'fuzz/workdirs', base)), shippedTables());
    spoil(files);
    return fixture('spoiled/' + name, files, true);
  });
}

function runNative(fx, scratch) {
  const dir = fs.mkdtempSync(path.join(scratch, 'native-'));
  writeTree(dir, fx.files);
  if (!fx.ownTables) fs.symlinkSync(path.join(root, 'tables'), path.join(dir, 'tables'));
  if (fx.ownTables) fs.mkdirSync(path.join(dir, 'tables'), { recursive: true });
  const r = spawnSync(nativePath, ['-c'], { cwd: dir, input: '' });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr, files: readTree(dir, false) };
}

function differences(web, native) {
  const found = [];
  if (web.status !== native.status) found.push(`status ${web.status}, native ${native.status}`);
  for (const stream of ['stdout', 'stderr'])
    if (!Buffer.from(web[stream]).equals(native[stream]))
      found.push(`${stream} differs:\n--- web\n${Buffer.from(web[stream]).toString('latin1')}\n--- native\n${native[stream].toString('latin1')}`);
  const names = new Set([...Object.keys(web.files), ...Object.keys(native.files)]);
  for (const name of [...names].sort()) {
    const a = web.files[name];
    const b = native.files[name];
    if (!a || !b) found.push(`${name} only in the ${a ? 'web' : 'native'} run`);
    else if (!Buffer.from(a).equals(b)) found.push(`${name} differs (${a.length} and ${b.length} bytes)`);
  }
  return found;
}

async function main() {
  const engine = await kestrolanEngine(require(path.resolve(enginePath)));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrolan-web-test-'));
  const fixtures = shippedWorkdirs().concat(spoiled());
  let failed = 0;
  try {
    for (const fx of fixtures) {
      const native = runNative(fx, scratch);
      const web = engine.run({ program: 'kestrolan', args: ['-c'], files: fx.files, ownTables: fx.ownTables });
      if (fx.ownTables && !Object.keys(web.files).some((n) => n.startsWith('tables/')))
        native.files = Object.fromEntries(Object.entries(native.files).filter(([n]) => !n.startsWith('tables/')));
      const found = differences(web, native);
      if (found.length) {
        ++failed;
        console.log(`not ok ${fx.name}\n  ${found.join('\n  ')}`);
      } else {
        console.log(`ok ${fx.name} (status ${web.status}, ${web.stdout.length} console bytes, ` +
                    `${(web.files['dan/report.txt'] || []).length} report bytes)`);
      }
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`${fixtures.length - failed} of ${fixtures.length} working directories the same as the native kestrolan -c`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
