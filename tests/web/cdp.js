// Headless Chromium driven through its DevTools protocol over a pipe
// (--remote-debugging-pipe: messages as JSON, each ended by a NUL byte, on
// file descriptors 3 and 4), so that no port, no WebSocket and no package is
// needed. The system's browser only.
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function findChromium() {
  if (process.env.KESTROLAN_CHROMIUM) return process.env.KESTROLAN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // not this one
    }
  }
  return null;
}

class Browser {
  constructor(executable, windowSize) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrolan-chromium-'));
    const args = ['--headless', '--disable-gpu', '--remote-debugging-pipe', '--no-first-run',
                  '--no-default-browser-check', '--disable-extensions', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', `--user-data-dir=${this.profile}`,
                  `--window-size=${windowSize || '1400,1100'}`, 'about:blank'];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    this.child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.stderr = '';
    this.child.stderr.on('data', (d) => { this.stderr += d; });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = Buffer.alloc(0);
    this.child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        const message = JSON.parse(buffered.subarray(0, end).toString());
        buffered = buffered.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => this.child.on('exit', resolve));
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const p = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!p) return;
      if (message.error) p.reject(new Error(`${p.method}: ${message.error.message}`));
      else p.resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message);
  }

  send(method, params, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params: params || {} };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // A new page with its own session: send(method, params) talks to it.
  async page() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return {
      sessionId,
      send: (method, params) => this.send(method, params, sessionId),
    };
  }

  // The first event of the session that satisfies test.
  waitFor(sessionId, test) {
    return new Promise((resolve) => {
      const l = (m) => {
        if (m.sessionId === sessionId && test(m)) {
          this.listeners.splice(this.listeners.indexOf(l), 1);
          resolve(m);
        }
      };
      this.listeners.push(l);
    });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), this.exited]);
    } catch (e) {
      this.child.kill('SIGKILL');
    }
    await this.exited;
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { findChromium, Browser };
