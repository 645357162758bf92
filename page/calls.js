// The calls the page makes of a started core (a module of OrvellaCore, the
// script before this one), the same on the page's thread and in its worker.
// Each answers as the core does: an object, {error} when it refuses.
function orvellaCalls(core) {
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

  return {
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
}
