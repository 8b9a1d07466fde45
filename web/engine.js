// The programs of the WebAssembly build, run as from a shell in a working
// directory of their own: the same in node (the tests, the benchmark) and in
// the page's worker. Each run gets a fresh directory with the files given and
// the shipped tables (unless the files bring their own), and gives back the
// exit status, every byte of standard output and error, and every file the
// directory holds at the end.
'use strict';

function kestrolanEngine(createModule) {
  const sink = { out: [], err: [] };
  const collect = (list) => (c) => {
    if (c !== null && c !== undefined) list.push(c & 255);
  };
  const settings = {
    noInitialRun: true,
    print: () => {},
    printErr: () => {},
    preRun: [(m) => m.FS.init(() => null, collect(sink.out), collect(sink.err))],
  };
  return createModule(settings).then((Module) => makeEngine(Module, sink));
}

function makeEngine(Module, sink) {
  const FS = Module.FS;
  let runs = 0;

  function makeParents(path) {
    const parts = path.split('/');
    let at = '';
    for (let i = 0; i + 1 < parts.length; ++i) {
      at += (i ? '/' : '') + parts[i];
      if (at === '' || FS.analyzePath(at).exists) continue;
      FS.mkdir(at);
    }
  }

  function writeFiles(dir, files) {
    for (const [name, bytes] of Object.entries(files)) {
      makeParents(dir + '/' + name);
      FS.writeFile(dir + '/' + name, bytes);
    }
  }

  // Every regular file under dir, by its path relative to dir; links (the
  // shared tables) are not followed.
  function readFiles(dir, prefix, found) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      const mode = FS.lstat(path).mode;
      if (FS.isDir(mode)) readFiles(path, prefix + name + '/', found);
      else if (FS.isFile(mode)) found[prefix + name] = readIgnoringMode(path);
    }
    return found;
  }

  // A program may leave its output with the mode the umask gives it (none at
  // all in this file system): the page takes every file's bytes all the same.
  function readIgnoringMode(path) {
    const before = FS.ignorePermissions;
    FS.ignorePermissions = true;
    try {
      return FS.readFile(path);
    } finally {
      FS.ignorePermissions = before;
    }
  }

  function removeTree(path) {
    const mode = FS.lstat(path).mode;
    if (FS.isDir(mode)) {
      for (const name of FS.readdir(path))
        if (name !== '.' && name !== '..') removeTree(path + '/' + name);
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  }

  // run({program, args, files, ownTables}): program 'kestrolan',
  // 'kestrolan-report', 'kestrolan-sweep' or 'kestrolan-init'; files maps a
  // relative path to its bytes (Uint8Array or string); ownTables: the files
  // hold the tables/ directory of the run (else the shipped tables are there).
  function run(request) {
    const dir = '/run' + ++runs;
    FS.mkdir(dir);
    try {
      writeFiles(dir, request.files || {});
      if (!request.ownTables && !FS.analyzePath(dir + '/tables').exists)
        FS.symlink('/tables', dir + '/tables');
      FS.chdir(dir);
      sink.out.length = 0;
      sink.err.length = 0;
      const status = Module.ccall('kestrolan_web_run', 'number', ['string', 'string'],
                                  [request.program, (request.args || []).join('\n')]);
      return {
        status,
        stdout: Uint8Array.from(sink.out),
        stderr: Uint8Array.from(sink.err),
        files: readFiles(dir, '', {}),
      };
    } finally {
      FS.chdir('/');
      removeTree(dir);
    }
  }

  return { run, tables: () => readFiles('/tables', '', {}) };
}

if (typeof module !== 'undefined' && module.exports) module.exports = { kestrolanEngine };
