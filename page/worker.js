"use strict";
// The page's worker: the core (OrvellaCore, the script before this one)
// builds trees here, off the page's thread. The first message brings the
// core's WebAssembly; each next one a call {id, call, args}, answered with
// {id, answer} in order.
(() => {
  let core = null;
  const waiting = [];

  // A string in the core's memory for the length of `use`.
  function withText(text, use) {
    const size = core.lengthBytesUTF8(text) + 1;
    const at = core._malloc(size);
    core.stringToUTF8(text, at, size);
    try {
      return use(at);
    } finally {
      core._free(at);
    }
  }
  const answer = (at) => JSON.parse(core.UTF8ToString(at));

  const CALLS = {
    // {lines, json, notes, drop?} or {error}; `stats` as orvella-tree's --stats.
    build: (text, settings, stats) =>
      withText(text, (t) => withText(JSON.stringify(settings || {}), (s) => answer(core._orvella_build(t, s, stats)))),
    // A file's bytes as the program reads them: {text, encoding} or {error}.
    read: (bytes) => {
      const at = core._malloc(bytes.length || 1);
      core.HEAPU8.set(bytes, at);
      try {
        return answer(core._orvella_read(at, bytes.length));
      } finally {
        core._free(at);
      }
    },
    // Text as the program writes a file: {bytes} (Windows-1252, CR LF) or {error}.
    write: (text) =>
      withText(text, (t) => {
        const at = core._orvella_write(t);
        if (!at) return { error: answer(core._orvella_answer()).error };
        return { bytes: core.HEAPU8.slice(at, at + core._orvella_size()) };
      }),
  };

  function run({ id, call, args }) {
    let result;
    try {
      result = CALLS[call](...args);
    } catch (e) {
      result = { error: String(e && e.message ? e.message : e) };
    }
    postMessage({ id, answer: result });
  }

  onmessage = (e) => {
    if (e.data.wasm) {
      OrvellaCore({ wasmBinary: e.data.wasm }).then((m) => {
        core = m;
        waiting.splice(0).forEach(run);
      }, (e) => postMessage({ failed: String(e) }));
    } else if (core) run(e.data);
    else waiting.push(e.data);
  };
})();
