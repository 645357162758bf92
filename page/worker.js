"use strict";
// The page's worker: the core (OrvellaCore and orvellaCalls, the scripts
// before this one) builds trees here, off the page's thread. The first
// message brings the core's WebAssembly; each next one a call {id, call,
// args}, answered with {id, answer} in order.
(() => {
  let calls = null;
  const waiting = [];

  function run({ id, call, args }) {
    let result;
    try {
      result = calls[call](...args);
    } catch (e) {
      result = { error: String(e && e.message ? e.message : e) };
    }
    postMessage({ id, answer: result });
  }

  onmessage = (e) => {
    if (e.data.wasm) {
      OrvellaCore({ wasmBinary: e.data.wasm }).then((m) => {
        calls = orvellaCalls(m);
        waiting.splice(0).forEach(run);
      }, (e) => postMessage({ failed: String(e) }));
    } else if (calls) run(e.data);
    else waiting.push(e.data);
  };
})();
