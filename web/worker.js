// The programs behind the page: each message asks for a list of runs (see
// engine.js) and is answered with their results, in order, or with the error
// that stopped the WebAssembly (after which the page starts a new one).
'use strict';

function kestrolanService(reply) {
  const ready = kestrolanEngine(createKestrolanEngine);
  return (message) =>
    ready
      .then((engine) => {
        const results = message.runs.map((run) => {
          const start = performance.now();
          const result = engine.run(run);
          result.ms = performance.now() - start;
          return result;
        });
        reply({ id: message.id, results });
      })
      .catch((e) => reply({ id: message.id, error: String((e && e.message) || e) }));
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  const handle = kestrolanService((m) => self.postMessage(m));
  self.onmessage = (e) => handle(e.data);
}
