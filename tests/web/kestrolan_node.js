// kestrolan as a console program, run by the page's WebAssembly under node:
// the working directory's files go into the engine, the run's output comes
// out on this process's standard output and error, and what the run changed
// in the directory (the report written, an old report deleted) is done on
// disk. With it bench/compare sets the page's calculation against the native
// program on thousands of generated working directories:
//
//   bench/compare build/kestrolan tests/web/kestrolan-node 3000
//
// The engine is build-web/web/kestrolan-engine.js, or KESTROLAN_ENGINE.
'use strict';

const fs = require('fs');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const { kestrolanEngine } = require(path.join(root, 'web', 'engine.js'));
const { readTree } = require('./file_tree.js');
const enginePath = process.env.KESTROLAN_ENGINE || path.join(root, 'build-web', 'web', 'kestrolan-engine.js');

function applyChanges(before, after) {
  for (const name of Object.keys(before))
    if (!(name in after)) fs.rmSync(name, { force: true });
  for (const [name, bytes] of Object.entries(after)) {
    if (before[name] && Buffer.from(bytes).equals(before[name])) continue;
    fs.mkdirSync(path.dirname(name), { recursive: true });
    fs.writeFileSync(name, bytes);
  }
}

kestrolanEngine(require(enginePath)).then((engine) => {
  const before = readTree('.', true);
  const r = engine.run({ program: 'kestrolan', args: process.argv.slice(2), files: before, ownTables: true });
  applyChanges(before, r.files);
  fs.writeSync(1, r.stdout);
  fs.writeSync(2, r.stderr);
  process.exitCode = r.status;
}, (e) => {
  console.error(`kestrolan-node: ${e.message}`);
  process.exitCode = 1;
});
