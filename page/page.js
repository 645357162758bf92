"use strict";
// The phone page of a letter tree: Walk, Quiz, Perform and Chart, as the
// rehearsal window has them. Everything it shows of the list goes in as text
// (textContent), never as markup.
(() => {
  let doc = JSON.parse(document.getElementById("tree").textContent);
  const $ = (id) => document.getElementById(id);

  // ---- The core: orvella-tree's build, in a worker -----------------------

  // The core's scripts and WebAssembly ride in the page; a worker is made of
  // them at the first call. Cancel ends the worker, and the next call starts
  // another.
  const coreScript = $("core").textContent + "\n" + $("worker").textContent;
  const coreBinary = $("core-binary").textContent;
  const hasCore = $("core").textContent !== "" && coreBinary !== "";
  const core = { worker: null, calls: new Map(), next: 0, wasm: null, here: null };

  const wasmOf = () => (core.wasm ||= Uint8Array.from(atob(coreBinary), (c) => c.charCodeAt(0)));

  function failCalls(why) {
    for (const { reject } of core.calls.values()) reject(new Error(why));
    core.calls.clear();
  }
  function startCore() {
    const url = URL.createObjectURL(new Blob([coreScript], { type: "text/javascript" }));
    const worker = new Worker(url);
    worker.onmessage = (e) => {
      URL.revokeObjectURL(url);
      if (e.data.failed) {
        worker.terminate();
        core.worker = null;  // the next call tries a new one
        failCalls("The core did not start: " + e.data.failed);
        return;
      }
      const waiting = core.calls.get(e.data.id);
      core.calls.delete(e.data.id);
      if (e.data.answer.error !== undefined) waiting.reject(new Error(e.data.answer.error));
      else waiting.resolve(e.data.answer);
    };
    worker.onerror = (e) => {
      e.preventDefault();
      failCalls("The core failed: " + e.message);
    };
    const bytes = wasmOf().slice().buffer;  // each worker its own copy, handed over
    worker.postMessage({ wasm: bytes }, [bytes]);
    core.worker = worker;
  }
  // Calls the core: a promise of its answer, rejected with the reason the
  // core gives.
  function callCore(call, ...args) {
    if (!hasCore) return Promise.reject(new Error("This page has no core to build with."));
    if (!core.worker) startCore();
    return new Promise((resolve, reject) => {
      const id = core.next++;
      core.calls.set(id, { resolve, reject });
      core.worker.postMessage({ id, call, args });
    });
  }
  // Ends the work under way: its calls are rejected with "Cancelled."
  function cancelCore() {
    if (!core.worker) return;
    core.worker.terminate();
    core.worker = null;
    failCalls("Cancelled.");
  }

  // The core on the page's own thread, made at a script's first call: a
  // script's build answers at once, as a function call does, while the
  // page's own work stays in the worker, where Cancel can end it.
  function coreHere() {
    if (!core.here) {
      const module = new WebAssembly.Module(wasmOf());
      const made = {
        instantiateWasm: (imports, take) => {
          const instance = new WebAssembly.Instance(module, imports);
          take(instance);
          return instance.exports;
        },
      };
      OrvellaCore(made);  // ready on return: nothing left to wait for
      core.here = orvellaCalls(made);
    }
    return core.here;
  }

  // For scripts: orvella-tree's build of a list (one word a line) with the
  // command line's settings by name, {misses: 3, goal: "fewest-questions",
  // ask: "contains,first", variants: true, avoid: "BD", slip: "any",
  // weights: true}. Returns {lines, json}: the lines orvella-tree prints,
  // without their ends, and the document --json prints; throws an Error
  // with the program's message for what it refuses.
  window.orvella = {
    build: (text, settings) => {
      if (!hasCore) throw new Error("This page has no core to build with.");
      const answer = coreHere().build(String(text), settings || {}, false);
      if (answer.error !== undefined) throw new Error(answer.error);
      return { lines: answer.lines, json: answer.json };
    },
  };

  // What every mode says when there is nothing to walk, empty when there
  // is; the tree's first question or word. Set by takeTree.
  let nothing = "", root = null;

  const isLeaf = (node) => "word" in node;

  // A word as the performer names it, with the other spellings that reach it,
  // or the answer that slipped on the way to a leaf only a slip reaches:
  // "Taurus (slip: G)", as the lines have it.
  const wordLabel = (leaf) => {
    if (slipped(leaf)) return leaf.word + " (slip: " + slipped(leaf) + ")";
    return leaf.spellings && leaf.spellings.length ? leaf.word + " (" + leaf.spellings.join(", ") + ")" : leaf.word;
  };

  const QUESTIONS = {
    contains: (s) => "Does your word contain " + s + "?",
    first: (s) => "Does your word start with " + s + "?",
    last: (s) => "Does your word end with " + s + "?",
    second: (s) => "Does your word have " + s + " as its second letter?",
    double: (s) => "Does your word have a double " + s + "?",
  };
  // A question in short, where the answers so far, the stage and the chart show it.
  const SHORT = {
    contains: (s) => s,
    first: (s) => s + "\u2026",
    last: (s) => "\u2026" + s,
    second: (s) => "_" + s,
    double: (s) => s + s,
  };
  const kindOf = (node) => (node.kind && node.kind in QUESTIONS ? node.kind : "contains");
  const questionText = (node) => QUESTIONS[kindOf(node)](node.ask);
  const shortText = (node) => SHORT[kindOf(node)](node.ask);

  // ---- Slips and the fixed sequence --------------------------------------

  // The question that slipped on the way to a leaf only a slip reaches, in
  // short; "" at every other leaf.
  function slipped(leaf) {
    return leaf.slip && leaf.slipped ? shortText(leaf.slipped) : "";
  }
  // Walk and Perform show the word, and under it which answer was wrong.
  function showSlipNote(leaf) {
    const note = leaf && slipped(leaf) ? "one answer was wrong: " + slipped(leaf) : "";
    for (const id of ["slip-note", "stage-note"]) {
      $(id).textContent = note;
      $(id).hidden = !note;
    }
  }
  // A fixed sequence's questions in order, above the chart: every spectator
  // is asked them, each until the answers leave one word.
  function showSequence() {
    const questions = Array.isArray(doc.sequence) ? doc.sequence : [];
    $("sequence").textContent = questions.length ? "Asked in one order: " + questions.map(shortText).join(", ") : "";
    $("sequence").hidden = !questions.length;
  }

  // "I yes · R no"
  const pathText = (steps) => steps.map((s) => shortText(s.node) + (s.yes ? " yes" : " no")).join(" \u00b7 ");

  // Every leaf that honest answers reach, with its path, no-branch first as
  // the lines show them: a leaf only a slip reaches is no word to drill.
  function leavesOf(root) {
    const leaves = [];
    const stack = root ? [{ node: root, path: [] }] : [];
    while (stack.length) {
      const { node, path } = stack.pop();
      if (isLeaf(node)) {
        if (!node.slip) leaves.push({ leaf: node, path });
      } else {
        stack.push({ node: node.yes, path: path.concat([{ node, yes: true }]) });
        stack.push({ node: node.no, path: path.concat([{ node, yes: false }]) });
      }
    }
    return leaves;
  }

  // ---- Walk, and Perform on the same walk --------------------------------

  const walk = { nodes: [], steps: [] };
  const here = () => walk.nodes[walk.nodes.length - 1];
  const atWord = () => root !== null && isLeaf(here());

  function answer(yes) {
    if (!root || atWord()) return;
    const node = here();
    walk.steps.push({ node, yes });
    walk.nodes.push(yes ? node.yes : node.no);
    showWalk();
  }
  function takeBack() {
    if (!walk.steps.length) return;
    walk.steps.pop();
    walk.nodes.pop();
    showWalk();
  }
  function startAgain() {
    if (!root) return;
    walk.nodes = [root];
    walk.steps = [];
    showWalk();
  }

  function showWalk() {
    const word = atWord();
    const asking = root !== null && !word;
    // A word only a slip reaches shows plain, its note under it.
    const shown = nothing || (word ? (slipped(here()) ? here().word : wordLabel(here())) : questionText(here()));
    $("question").textContent = shown;
    showSlipNote(word ? here() : null);
    $("question").classList.toggle("word", word);
    $("path").textContent = pathText(walk.steps);
    $("yes").disabled = !asking;
    $("no").disabled = !asking;
    $("back").disabled = walk.steps.length === 0;
    $("again").disabled = !word;
    setStage(asking ? shortText(here()) : shown);
  }

  // ---- Perform -----------------------------------------------------------

  const stage = $("stage");
  const stageText = $("stage-text");

  // A letter as tall as most of the screen; a word as wide as fits.
  function fitStage() {
    if (mode !== "perform") return;
    const w = stage.clientWidth, h = stage.clientHeight;
    let size = Math.max(8, Math.floor(Math.min(w, h) * 0.6));
    stageText.style.fontSize = size + "px";
    const wide = stageText.offsetWidth;
    if (wide > w * 0.9) stageText.style.fontSize = Math.max(8, Math.floor((size * w * 0.9) / wide)) + "px";
  }
  function setStage(text) {
    stageText.textContent = text;
    fitStage();
  }

  stage.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    if (atWord()) startAgain();
    else answer(e.clientX >= stage.clientWidth / 2);
  });
  $("leave").addEventListener("pointerdown", (e) => e.stopPropagation());
  $("leave").addEventListener("click", () => choose("walk"));

  // Keeps the screen on while performing, where the browser allows it.
  let wakeLock = null;
  function keepAwake() {
    if (!navigator.wakeLock || wakeLock) return;
    Promise.resolve().then(() => navigator.wakeLock.request("screen")).then(
      (lock) => {
        wakeLock = lock;
        lock.addEventListener("release", () => {
          wakeLock = null;
        });
      },
      () => {}
    );
  }
  function letSleep() {
    if (wakeLock) wakeLock.release().catch(() => {});
    wakeLock = null;
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible" && mode === "perform") keepAwake();
  });
  window.addEventListener("resize", fitStage);

  // ---- Quiz: Leitner boxes -----------------------------------------------

  const BOXES = 5;
  // Each word's own path: a leaf that only other spellings reach names its
  // spellings, and is no word of its own to drill. Set by takeTree, as are
  // the words, where their boxes are kept, and the kinds asked.
  let drilled = [], quizWords = [], storageKey = "", KINDS = [], asksKinds = false;

  // The boxes are kept for this list, whatever its order, in the browser.
  function listKey() {
    const text = quizWords.slice().sort().join("\n");
    const hash = (seed) => {
      let h = seed >>> 0;
      for (let i = 0; i < text.length; ++i) h = Math.imul(h ^ text.charCodeAt(i), 16777619) >>> 0;
      return h.toString(16).padStart(8, "0");
    };
    return "orvella-boxes-" + hash(2166136261) + hash(0x9e3779b9);
  }

  function loadBoxes() {
    let kept = {};
    try {
      kept = JSON.parse(localStorage.getItem(storageKey) || "{}") || {};
    } catch (e) {
      kept = {};
    }
    return quizWords.map((w) => {
      const b = Number(kept[w]);
      return Number.isInteger(b) ? Math.min(BOXES, Math.max(1, b)) : 1;
    });
  }
  function saveBoxes() {
    const kept = {};
    quizWords.forEach((w, i) => {
      kept[w] = quiz.boxes[i];
    });
    try {
      localStorage.setItem(storageKey, JSON.stringify(kept));
    } catch (e) {
      // A browser that keeps nothing still quizzes; the boxes last until the page closes.
    }
  }

  // The next word: every box that holds a word other than `last` is drawn
  // with the weight 2^(5 - box), then one of its words, each alike; `last`
  // comes again only when it is the only word.
  function pickWord(last) {
    const candidate = (w) => quiz.boxes.length === 1 || w !== last;
    const count = new Array(BOXES + 1).fill(0);
    quiz.boxes.forEach((b, w) => {
      if (candidate(w)) ++count[b];
    });
    const weight = (box) => 1 << (BOXES - box);
    let total = 0;
    for (let b = 1; b <= BOXES; ++b) if (count[b] > 0) total += weight(b);
    let r = Math.floor(Math.random() * total);
    let box = 1;
    while (count[box] === 0 || r >= weight(box)) {
      if (count[box] > 0) r -= weight(box);
      ++box;
    }
    let k = Math.floor(Math.random() * count[box]);
    for (let w = 0; ; ++w) if (candidate(w) && quiz.boxes[w] === box && k-- === 0) return w;
  }

  // `kind`: the kind chosen for the question now, while the quiz asks kinds.
  const quiz = { boxes: [], word: 0, marks: [], kind: null };
  const quizPath = () => drilled[quiz.word].path;
  const quizDone = () => quiz.marks.length === quizPath().length;
  const quizMissed = () => quiz.marks.includes(false);

  // Whether a typed character is the letter a question asks, as the program's
  // quiz has it: ASCII letters in either case, any other character only as
  // it is, as the tree's letters are folded. tests/page holds it to the
  // program's own answers on every Windows-1252 character.
  const sameLetter = (typed, ask) => (typed >= "a" && typed <= "z" ? typed.toUpperCase() : typed) === ask;
  window.orvellaSameLetter = sameLetter;

  // A tree that asks more than one kind of question is drilled kind and
  // letter: each question's kind first, by its key or its button, then its
  // letter. Kinds in the program's order, each with its key.
  const ALL_KINDS = [
    { kind: "contains", key: "c", name: "Contains" },
    { kind: "first", key: "f", name: "First" },
    { kind: "last", key: "l", name: "Last" },
    { kind: "second", key: "s", name: "Second" },
    { kind: "double", key: "d", name: "Double" },
  ];

  function chooseKind(kind) {
    if (!drilled.length || quizDone() || !asksKinds || quiz.kind) return;
    quiz.kind = kind;
    showQuiz();
  }

  function typed(c) {
    if (!drilled.length || quizDone()) return;
    if (asksKinds && !quiz.kind) {
      const chosen = KINDS.find((k) => k.key === c.toLowerCase());
      if (chosen) chooseKind(chosen.kind);
      return;
    }
    const node = quizPath()[quiz.marks.length].node;
    quiz.marks.push((!asksKinds || quiz.kind === kindOf(node)) && sameLetter(c, node.ask));
    quiz.kind = null;
    if (quizDone()) {
      const w = quiz.word;
      quiz.boxes[w] = quizMissed() ? 1 : Math.min(quiz.boxes[w] + 1, BOXES);
      saveBoxes();
    }
    showQuiz();
  }
  function nextWord() {
    if (!drilled.length) return;
    quiz.marks = [];
    quiz.kind = null;
    quiz.word = pickWord(quiz.word);
    showQuiz();
  }
  function resetBoxes() {
    if (!drilled.length) return;
    quiz.boxes.fill(1);
    quiz.marks = [];
    quiz.kind = null;
    saveBoxes();
    showQuiz();
  }

  // The kinds and the letters the tree asks, for tapping.
  const padButton = (text, pad, click) => {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.addEventListener("click", click);
    $(pad).appendChild(b);
    return b;
  };

  // A new tree's words to drill, their boxes, and the pads of its kinds and letters.
  function setUpQuiz(leaves) {
    drilled = leaves.filter((l) => !l.leaf.spellings);
    quizWords = drilled.map((l) => l.leaf.word);
    storageKey = listKey();
    KINDS = ALL_KINDS.filter((k) => drilled.some((l) => l.path.some((s) => kindOf(s.node) === k.kind)));
    asksKinds = KINDS.length > 1;
    quiz.boxes = loadBoxes();
    quiz.marks = [];
    quiz.kind = null;
    quiz.word = drilled.length ? pickWord(-1) : 0;
    $("quiz-kinds").replaceChildren();
    $("quiz-pad").replaceChildren();
    if (asksKinds) for (const k of KINDS) padButton(k.name, "quiz-kinds", () => chooseKind(k.kind)).dataset.kind = k.kind;
    const padLetters = [...new Set(drilled.flatMap((l) => l.path.map((s) => s.node.ask)))].sort();
    for (const letter of padLetters) padButton(letter, "quiz-pad", () => typed(letter));
  }

  function showQuiz() {
    const has = drilled.length > 0;
    $("next").disabled = !(has && quizDone());
    $("reset").disabled = !has;
    const steps = $("quiz-steps");
    steps.replaceChildren();
    if (!has) {
      $("quiz-word").textContent = nothing;
      $("quiz-prompt").textContent = "";
      $("quiz-boxes").textContent = "";
      $("quiz-input").hidden = true;
      $("quiz-pad").hidden = true;
      $("quiz-kinds").hidden = true;
      return;
    }
    const leaf = drilled[quiz.word].leaf;
    const word = wordLabel(leaf);
    $("quiz-word").textContent = word;
    const path = quizPath();
    quiz.marks.forEach((right, i) => {
      const s = path[i];
      const li = document.createElement("li");
      const said = shortText(s.node) + ", " + (s.yes ? "yes" : "no");
      li.textContent = right ? "\u2713 " + said.replace(", ", " ") : "\u2717 wrong: ask " + said;
      li.className = right ? "right" : "wrong";
      steps.appendChild(li);
    });
    const box = quiz.boxes[quiz.word];
    let prompt;
    const question = "question " + (quiz.marks.length + 1) + " of " + path.length;
    const keys = KINDS.map((k) => k.key.toUpperCase() + " " + k.kind).join(" \u00b7 ");
    if (!quizDone() && asksKinds && !quiz.kind) prompt = "Choose the kind of " + question + " (" + keys + "), then its letter.";
    else if (!quizDone() && asksKinds) prompt = "Type the letter of " + question + ", " + quiz.kind + ".";
    else if (!quizDone() && KINDS[0].kind !== "contains") prompt = "Type the letter of " + question + ", " + KINDS[0].kind + ".";  // one kind, named all the same
    else if (!quizDone()) prompt = "Type the letter of " + question + ".";
    else if (!path.length) prompt = "The only word needs no question. Space or Enter: next word.";
    else if (quizMissed()) prompt = "Missed: " + word + " goes back to box 1. Space or Enter: next word.";
    else prompt = "Right: " + word + " is in box " + box + " now. Space or Enter: next word.";
    $("quiz-prompt").textContent = prompt;
    const count = new Array(BOXES).fill(0);
    for (const b of quiz.boxes) ++count[b - 1];
    $("quiz-boxes").textContent =
      "Box " + box + " of " + BOXES + " \u00b7 words in boxes 1\u2013" + BOXES + ": " + count.join(", ");
    const kindNow = asksKinds && !quizDone() && !quiz.kind;
    $("quiz-kinds").hidden = !asksKinds;
    $("quiz-kinds").querySelectorAll("button").forEach((b) => {
      b.disabled = !kindNow;
      b.setAttribute("aria-pressed", String(b.dataset.kind === quiz.kind));
    });
    $("quiz-pad").querySelectorAll("button").forEach((b) => {
      b.disabled = quizDone() || kindNow;
    });
  }

  // The phone's own keyboard types into the field; each character is one answer.
  const input = $("quiz-input");
  input.addEventListener("input", () => {
    const text = input.value;
    input.value = "";
    for (const c of text) typed(c);
  });

  // ---- Chart -------------------------------------------------------------

  const SVG = "http://www.w3.org/2000/svg";
  const FONT = 15, LABEL = 11, PAD = 6;
  const chart = { built: false, scale: 1, width: 0, height: 0, svg: null };

  function measure() {
    const ctx = document.createElement("canvas").getContext("2d");
    const family = getComputedStyle(document.body).fontFamily;
    return (text, bold) => {
      ctx.font = (bold ? "700 " : "400 ") + FONT + "px " + family;
      return ctx.measureText(text).width;
    };
  }

  function svgElement(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
    if (parent) parent.appendChild(e);
    return e;
  }

  // The flowchart as the desktop draws it: the first question at the top
  // left, yes straight down on a solid line, no one column to the right on a
  // dashed one; a subtree starts as high as it can without meeting another.
  function buildChart() {
    const width = measure();
    const boxHeight = Math.round(FONT * 1.3) + 2 * PAD;
    const rowGap = LABEL + 10;
    const pitch = boxHeight + rowGap;
    const columnGap = width("no", false) + 24;
    const minColumn = 2 * (width("yes", false) + 6);
    const boxes = [];

    // Each subtree's rows in each column, counted from its root's row: the
    // profile lets the yes-branch start as high as the no-branch allows.
    const profile = (node) => {
      if (isLeaf(node)) return { columns: [{ top: 0, bottom: 0 }] };
      const no = profile(node.no).columns, yes = profile(node.yes).columns;
      let shift = 1;
      for (let d = 1; d < yes.length && d - 1 < no.length; ++d) shift = Math.max(shift, no[d - 1].bottom - yes[d].top + 1);
      node.shift = shift;
      const columns = [];
      columns.push({ top: 0, bottom: shift + yes[0].bottom });
      for (let d = 1; d < Math.max(no.length + 1, yes.length); ++d) {
        const hasNo = d - 1 < no.length, hasYes = d < yes.length;
        if (hasNo && hasYes) columns.push({ top: no[d - 1].top, bottom: shift + yes[d].bottom });
        else if (hasNo) columns.push(no[d - 1]);
        else columns.push({ top: shift + yes[d].top, bottom: shift + yes[d].bottom });
      }
      return { columns };
    };
    const place = (node, column, row, parent, yes) => {
      const leaf = !node || isLeaf(node);
      const text = !node ? nothing : leaf ? wordLabel(node) : shortText(node) + "?";
      const kind = !node ? "note" : leaf ? "word" : "question";
      const box = { kind, text, column, row, parent, yes, width: width(text, !leaf) + 2 * PAD };
      if (node && leaf && slipped(node)) box.kind += " slip";  // drawn quieter
      boxes.push(box);
      if (!leaf) {
        place(node.no, column + 1, row, box, false);
        place(node.yes, column, row + node.shift, box, true);
      }
    };
    if (root) profile(root);
    place(root, 0, 0, null, false);

    const widths = [];
    for (const b of boxes) widths[b.column] = Math.max(widths[b.column] || minColumn, b.width);
    const lefts = [0];
    for (let c = 1; c < widths.length; ++c) lefts[c] = lefts[c - 1] + widths[c - 1] + columnGap;
    let rows = 0;
    for (const b of boxes) {
      b.x = lefts[b.column] + (widths[b.column] - b.width) / 2;
      b.y = b.row * pitch;
      rows = Math.max(rows, b.row + 1);
    }
    const margin = 12;
    chart.width = lefts[lefts.length - 1] + widths[widths.length - 1] + 2 * margin;
    chart.height = rows * pitch - rowGap + 2 * margin;

    const svg = svgElement("svg", { viewBox: "0 0 " + chart.width + " " + chart.height, role: "img" });
    svgElement("title", {}, svg).textContent = document.title;
    const g = svgElement("g", { transform: "translate(" + margin + " " + margin + ")" }, svg);
    const arrow = (x, y, dx, dy) => {
      // A small head pointing along (dx, dy), its tip at (x, y).
      const px = -dy, py = dx;
      svgElement("polygon", {
        class: "head",
        points: [x, y, x - 7 * dx + 4 * px, y - 7 * dy + 4 * py, x - 7 * dx - 4 * px, y - 7 * dy - 4 * py].join(" "),
      }, g);
    };
    for (const b of boxes) {
      const p = b.parent;
      if (!p) continue;
      if (b.yes) {
        const x = p.x + p.width / 2, y0 = p.y + boxHeight, y1 = b.y;
        svgElement("line", { class: "link", x1: x, y1: y0, x2: x, y2: y1 - 1, "stroke-width": 1.5 }, g);
        arrow(x, y1, 0, 1);
        const t = svgElement("text", { class: "label", x: x + 4, y: y0 + LABEL + 2 }, g);
        t.textContent = "yes";
      } else {
        const y = p.y + boxHeight / 2, x0 = p.x + p.width, x1 = b.x;
        svgElement("line", { class: "link", x1: x0, y1: y, x2: x1 - 1, y2: y, "stroke-width": 1.5, "stroke-dasharray": "5 4" }, g);
        arrow(x1, y, 1, 0);
        const t = svgElement("text", { class: "label", x: (x0 + x1) / 2, y: y - 4, "text-anchor": "middle" }, g);
        t.textContent = "no";
      }
    }
    for (const b of boxes) {
      const box = svgElement("g", { class: b.kind }, g);
      svgElement("rect", { x: b.x, y: b.y, width: b.width, height: boxHeight, rx: b.kind === "question" ? 8 : 3, "stroke-width": 1.2 }, box);
      const t = svgElement("text", {
        x: b.x + b.width / 2,
        y: b.y + boxHeight / 2,
        "text-anchor": "middle",
        "dominant-baseline": "central",
        "font-size": FONT,
      }, box);
      t.textContent = b.text;
    }
    chart.svg = svg;
    $("chart-view").replaceChildren(svg);
    chart.built = true;
    fitChart();
  }

  // Zooms about a point of the view (its own pixels), keeping what is under it in place.
  function zoomTo(scale, cx, cy) {
    const view = $("chart-view");
    const next = Math.min(8, Math.max(0.1, scale));
    if (cx === undefined) {
      cx = view.clientWidth / 2;
      cy = view.clientHeight / 2;
    }
    const x = (view.scrollLeft + cx) / chart.scale, y = (view.scrollTop + cy) / chart.scale;
    chart.scale = next;
    chart.svg.setAttribute("width", String(chart.width * next));
    chart.svg.setAttribute("height", String(chart.height * next));
    view.scrollLeft = x * next - cx;
    view.scrollTop = y * next - cy;
  }
  function fitChart() {
    const view = $("chart-view");
    const scale = Math.min(1.5, (view.clientWidth - 2) / chart.width);
    zoomTo(scale > 0 ? scale : 1, 0, 0);
  }

  // Two fingers zoom; one scrolls, as the browser does by itself.
  const view = $("chart-view");
  let pinch = null;
  const spread = (t) => Math.hypot(t[0].clientX - t[1].clientX, t[0].clientY - t[1].clientY);
  view.addEventListener("touchstart", (e) => {
    if (e.touches.length !== 2 || !chart.built) return;
    const r = view.getBoundingClientRect();
    pinch = {
      distance: spread(e.touches) || 1,
      scale: chart.scale,
      cx: (e.touches[0].clientX + e.touches[1].clientX) / 2 - r.left,
      cy: (e.touches[0].clientY + e.touches[1].clientY) / 2 - r.top,
    };
  }, { passive: true });
  view.addEventListener("touchmove", (e) => {
    if (!pinch || e.touches.length !== 2) return;
    e.preventDefault();
    zoomTo((pinch.scale * spread(e.touches)) / pinch.distance, pinch.cx, pinch.cy);
  }, { passive: false });
  view.addEventListener("touchend", (e) => {
    if (e.touches.length < 2) pinch = null;
  });
  view.addEventListener("wheel", (e) => {
    if (!e.ctrlKey || !chart.built) return;
    e.preventDefault();
    const r = view.getBoundingClientRect();
    zoomTo(chart.scale * (e.deltaY < 0 ? 1.25 : 0.8), e.clientX - r.left, e.clientY - r.top);
  }, { passive: false });
  $("zoom-in").addEventListener("click", () => zoomTo(chart.scale * 1.25));
  $("zoom-out").addEventListener("click", () => zoomTo(chart.scale * 0.8));
  $("zoom-fit").addEventListener("click", fitChart);

  // ---- Words: the list, its settings, Build ------------------------------

  const list = $("word-list");
  const KIND_NAMES = ALL_KINDS.map((k) => k.kind);
  const WORDS_KEY = "orvella-words";

  // The settings as the controls have them, by the command line's names.
  function settingsOf() {
    return {
      misses: Number($("set-misses").value),
      goal: $("set-goal").value,
      ask: KIND_NAMES.filter((k) => $("ask-" + k).checked).join(","),
      variants: $("set-variants").checked,
      avoid: $("set-avoid").value,
      slip: $("set-slip").value,
      weights: $("set-weights").checked,
      fixed: $("set-fixed").checked,
    };
  }
  // Settings kept from an earlier visit; any that no longer fit are left as they are.
  function showSettings(s) {
    const choose = (id, value) => {
      const select = $(id);
      if ([...select.options].some((o) => o.value === String(value))) select.value = String(value);
    };
    choose("set-misses", s.misses);
    choose("set-goal", s.goal);
    choose("set-slip", s.slip);
    if (typeof s.ask === "string") {
      const asked = s.ask.split(",").filter((k) => KIND_NAMES.includes(k));
      if (asked.length) for (const k of KIND_NAMES) $("ask-" + k).checked = asked.includes(k);
    }
    $("set-variants").checked = s.variants === true;
    $("set-weights").checked = s.weights === true;
    $("set-fixed").checked = s.fixed === true;
    $("set-avoid").value = typeof s.avoid === "string" ? s.avoid : "";
  }
  // The list and the settings stay in the browser between visits.
  function keepWords() {
    try {
      localStorage.setItem(WORDS_KEY, JSON.stringify({ text: list.value, settings: settingsOf() }));
    } catch (e) {
      // A browser that keeps nothing still builds.
    }
  }
  function restoreWords() {
    try {
      const kept = JSON.parse(localStorage.getItem(WORDS_KEY) || "null");
      if (!kept) return;
      list.value = typeof kept.text === "string" ? kept.text : "";
      showSettings(kept.settings || {});
    } catch (e) {
      // Nothing kept that can be read: the defaults.
    }
  }

  const tell = (text) => {
    $("build-status").textContent = text;
  };
  let result = null;  // the lines of the last build
  let building = false;

  function build() {
    if (!hasCore || building) return;
    building = true;
    keepWords();
    const started = performance.now();
    const tick = () => tell("Building\u2026 " + ((performance.now() - started) / 1000).toFixed(1) + " s");
    tick();
    const timer = setInterval(tick, 100);
    $("build").disabled = true;
    $("cancel").hidden = false;
    $("progress").hidden = false;
    callCore("build", list.value, settingsOf(), true).then(showBuilt, (e) => tell(e.message)).finally(() => {
      clearInterval(timer);
      building = false;
      $("build").disabled = false;
      $("cancel").hidden = true;
      $("progress").hidden = true;
    });
  }
  function showBuilt(a) {
    result = a.lines;
    $("lines").textContent = a.lines.join("\n");
    tell(a.notes.join(" "));
    $("drop").textContent = a.drop && a.drop.length ? "Words to drop: " + a.drop.join(", ") : "";
    $("drop").hidden = !$("drop").textContent;
    $("save-result").disabled = false;
    takeTree(a.json);
  }

  // Files as the program writes them: Windows-1252, each line ended by CR LF.
  function save(text, name) {
    callCore("write", text).then(({ bytes }) => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, (e) => tell(e.message));
  }
  // A list file from the device, read as the program reads it.
  function openList(file) {
    file.arrayBuffer()
      .then((bytes) => callCore("read", new Uint8Array(bytes)))
      .then((a) => {
        list.value = a.text;
        keepWords();
        tell("Opened " + file.name + " (" + (a.encoding === "utf-8" ? "UTF-8" : "Windows-1252") + ").");
      }, (e) => tell(e.message));
  }

  $("build").addEventListener("click", build);
  $("cancel").addEventListener("click", cancelCore);
  $("open-list").addEventListener("click", () => $("list-file").click());
  $("list-file").addEventListener("change", () => {
    const file = $("list-file").files[0];
    $("list-file").value = "";
    if (file) openList(file);
  });
  $("save-list").addEventListener("click", () => save(list.value, "words.txt"));
  $("save-result").addEventListener("click", () => {
    if (result) save(result.join("\n"), "result.txt");
  });
  list.addEventListener("input", keepWords);
  list.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      build();
    }
  });
  $("settings").addEventListener("change", (e) => {
    // One kind of question at least.
    if (e.target.name === "ask" && !KIND_NAMES.some((k) => $("ask-" + k).checked)) e.target.checked = true;
    keepWords();
  });
  $("tab-words").hidden = !hasCore;
  restoreWords();

  // ---- Modes and keys ----------------------------------------------------

  const MODES = ["words", "walk", "quiz", "perform", "chart"];
  let mode = "";

  function choose(next) {
    if (next === mode) return;
    const leaving = mode;
    mode = next;
    for (const m of MODES) {
      $(m).hidden = m !== mode;
      $("tab-" + m).setAttribute("aria-selected", String(m === mode));
    }
    if (mode === "perform") {
      // Each performance starts from the first question.
      startAgain();
      fitStage();
      keepAwake();
      const full = document.documentElement.requestFullscreen;
      if (full && !document.fullscreenElement) full.call(document.documentElement).catch(() => {});
    } else if (leaving === "perform") {
      letSleep();
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
    }
    if (mode === "chart" && !chart.built) buildChart();
    if (mode !== "quiz") input.blur();
  }
  for (const m of MODES) $("tab-" + m).addEventListener("click", () => choose(m));

  $("yes").addEventListener("click", () => answer(true));
  $("no").addEventListener("click", () => answer(false));
  $("back").addEventListener("click", takeBack);
  $("again").addEventListener("click", startAgain);
  $("next").addEventListener("click", nextWord);
  $("reset").addEventListener("click", resetBoxes);

  // Buttons never keep the focus, as in the rehearsal window: Space and Enter
  // stay the page's keys rather than a press of the button last tapped.
  document.addEventListener("mousedown", (e) => {
    if (e.target instanceof Element && e.target.closest("button")) e.preventDefault();
  });

  document.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || mode === "words") return;
    const key = e.key;
    const enter = key === "Enter" || key === " ";
    if (mode === "quiz") {
      if (enter && drilled.length && quizDone()) nextWord();
      else if (key === "Backspace" && quiz.kind) {
        quiz.kind = null;  // the kind chosen, taken back
        showQuiz();
      }
      else if (e.target === input) return;  // its text arrives as input
      else if (key.length === 1 || [...key].length === 1) typed(key);
      else return;
      e.preventDefault();
      return;
    }
    if (mode === "chart") {
      if (!chart.built) return;
      if (key === "+" || key === "=") zoomTo(chart.scale * 1.25);
      else if (key === "-") zoomTo(chart.scale * 0.8);
      else if (key === "0") fitChart();
      else return;
      e.preventDefault();
      return;
    }
    if (key === "y" || key === "Y" || key === "j" || key === "J" || key === "ArrowRight") answer(true);
    else if (key === "n" || key === "N" || key === "ArrowLeft") answer(false);
    else if (key === "Backspace") takeBack();
    else if (enter && atWord()) startAgain();
    else if (key === "Escape" && mode === "perform") choose("walk");
    else return;
    e.preventDefault();
  });

  // Walk, Quiz, Perform and Chart on a tree's document: the page's own, or
  // one Build made.
  function takeTree(next) {
    doc = next;
    // A search that gave up has settled nothing: no tree is not proven.
    nothing = !doc.found ? (doc.optimal ? "No Solution found!" : "Too hard to settle within the work allowed.")
      : doc.tree === null ? "The word list is empty." : "";
    root = nothing ? null : doc.tree;
    walk.nodes = root ? [root] : [];
    walk.steps = [];
    setUpQuiz(leavesOf(root));
    chart.built = false;
    $("chart-view").replaceChildren();
    if (mode === "chart") buildChart();
    showSequence();
    showWalk();
    showQuiz();
  }

  $("title").textContent = document.title;
  takeTree(doc);
  // A page of no list opens where one is written.
  choose(hasCore && doc.words === 0 ? "words" : "walk");
})();
