// A working directory on disk as the web tests hand it to the engine: every
// regular file by its path relative to the directory, and back.
'use strict';

const fs = require('fs');
const path = require('path');

// Every regular file under dir. followLinks: a link to a directory or a file
// counts as what it leads to (as the program opens it); else links are left
// out (the shared tables a test links in).
function readTree(dir, followLinks) {
  const found = {};
  const walk = (at, prefix) => {
    for (const name of fs.readdirSync(at).sort()) {
      const full = path.join(at, name);
      let st;
      try {
        st = followLinks ? fs.statSync(full) : fs.lstatSync(full);
      } catch (e) {
        continue;  // a link that leads nowhere
      }
      if (st.isDirectory()) walk(full, prefix + name + '/');
      else if (st.isFile()) found[prefix + name] = fs.readFileSync(full);
    }
  };
  walk(dir, '');
  return found;
}

function writeTree(dir, files) {
  for (const [name, bytes] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), bytes);
  }
}

module.exports = { readTree, writeTree };
