// The WebAssembly side of bench/web: kestrolan -c run by the page's engine
// under node on a working directory's dan/ files, again and again (after one
// run that warms it up); prints the median wall time of one run in ms.
//
//   node bench/web_node.js ENGINE_JS DIR RUNS
'use strict';

const fs = require('fs');
const path = require('path');
const { kestrolanEngine } = require(path.join(__dirname, '..', 'web', 'engine.js'));

const [enginePath, dir, runsArg] = process.argv.slice(2);
const runs = parseInt(runsArg, 10);
const files = {};
for (const name of ['inpdata.txt', 'geolch1.txt', 'geolvert.txt'])
  files['dan/' + name] = fs.readFileSync(path.join(dir, 'dan', name));

kestrolanEngine(require(path.resolve(enginePath))).then((engine) => {
  const run = () => engine.run({ program: 'kestrolan', args: ['-c'], files });
  if (run().status !== 0) {
    console.error(`web_node: the calculation failed in ${dir}`);
    process.exit(1);
  }
  const ms = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    run();
    ms.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  ms.sort((a, b) => a - b);
  console.log(ms[Math.floor(ms.length / 2)].toFixed(3));
});
