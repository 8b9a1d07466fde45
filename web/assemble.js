// Puts kestrolan.html together: the page's markup with its styles, its
// scripts, the root example's input files and the WebAssembly programs (with
// the code tables inside) inline, so that the one file is all a browser needs.
//
//   node web/assemble.js SOURCE_DIR ENGINE_JS OUTPUT_HTML
'use strict';

const fs = require('fs');
const path = require('path');

const [sourceDir, enginePath, outputPath] = process.argv.slice(2);
if (!sourceDir || !enginePath || !outputPath) {
  console.error('usage: node assemble.js SOURCE_DIR ENGINE_JS OUTPUT_HTML');
  process.exit(2);
}
const web = path.join(sourceDir, 'web');
const read = (p) => fs.readFileSync(p, 'utf8');

// Script text inside a script element: nothing in it may end the element or
// open an HTML comment there. In JavaScript "<\/" and "<\!" read as "</" and
// "<!" within strings and regular expressions, the only places they occur.
function scriptText(js) {
  return js.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
}

// The root example's files as byte strings (one character per byte), in JSON
// that cannot end its script element.
function rootExample() {
  const files = {};
  for (const name of ['inpdata.txt', 'geolch1.txt', 'geolvert.txt'])
    files['dan/' + name] = fs.readFileSync(path.join(sourceDir, 'dan', name)).toString('latin1');
  return JSON.stringify(files).replace(/</g, '\\u003c');
}

const pieces = {
  STYLE: read(path.join(web, 'page.css')),
  ENGINE: scriptText(read(enginePath) + '\n' + read(path.join(web, 'engine.js')) + '\n' +
                     read(path.join(web, 'worker.js'))),
  EXAMPLE: rootExample(),
  SCRIPT: scriptText(read(path.join(web, 'inputs.js')) + '\n' + read(path.join(web, 'page.js'))),
};

let page = read(path.join(web, 'page.html'));
for (const [key, text] of Object.entries(pieces)) {
  const mark = `@${key}@`;
  if (!page.includes(mark)) {
    console.error(`assemble.js: page.html has no ${mark}`);
    process.exit(1);
  }
  // A function, so that "$" in the text is taken as it is.
  page = page.replace(mark, () => text);
}
// Written beside the target and renamed: a failed run leaves no half a page.
const temporary = outputPath + '.' + process.pid + '.tmp';
try {
  fs.writeFileSync(temporary, page);
  fs.renameSync(temporary, outputPath);
} catch (e) {
  fs.rmSync(temporary, { force: true });
  console.error(`assemble.js: cannot write ${outputPath}: ${e.message}`);
  process.exit(1);
}
