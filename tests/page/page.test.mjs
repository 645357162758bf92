// The phone page in a real browser: every path of seeded lists walked with
// keys and with taps, the quiz's boxes across a reload, Perform's halves, the
// chart, and not one request beyond the page itself.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import { execFileSync } from "node:child_process";

import { launch, open, state, tap } from "./browser.mjs";
import { Lists, compoundWords, cp1252, leaves } from "./lists.mjs";

let browser, lists;
before(async () => {
  browser = await launch();
  lists = new Lists();
});
after(async () => {
  await browser.close();
  lists.remove();
});

const ask = (node) => "Does your word contain " + node.ask + "?";
const said = (steps) => steps.map((s) => s.node.ask + (s.yes ? " yes" : " no")).join(" \u00b7 ");

// ASCII letters in either case, as the tree folds them.
const holds = (word, letter) => [...word].some((c) => (c >= "a" && c <= "z" ? c.toUpperCase() : c) === letter);

// Seeded lists of 1 to 40 words under several settings; where the settings
// leave no tree, the words --suggest names are dropped first.
const SETTINGS = [
  { args: [], misses: 2 },
  { args: ["--goal", "fewest-questions"], misses: 2 },
  { args: ["--misses", "3", "--goal", "fewest-misses"], misses: 3 },
  { args: ["--misses", "1"], misses: 1 },
  { args: ["--misses", "4", "--goal", "fewest-questions"], misses: 4 },
];
const CASES = [1, 2, 3, 5, 8, 13, 20, 27, 34, 40].map((n, i) => ({ n, seed: 1000 + 17 * i, ...SETTINGS[i % SETTINGS.length] }));

// Walks every path to its word, answering with keys (each spelling in turn)
// or with taps on Yes and No; on the way takes an answer back now and then.
async function walkEveryPath(page, doc, by) {
  const yesKeys = ["y", "J", "ArrowRight", "Y", "j"], noKeys = ["n", "ArrowLeft", "N"];
  let turn = 0;
  const reached = [];
  for (const { leaf, steps } of leaves(doc)) {
    for (let i = 0; i < steps.length; ++i) {
      const now = await state(page);
      assert.equal(now.question, ask(steps[i].node));
      assert.equal(now.path, said(steps.slice(0, i)));
      const answer = async (yes) => {
        if (by === "keys") await page.keyboard.press(yes ? yesKeys[turn++ % 5] : noKeys[turn++ % 3]);
        else await tap(page, yes ? "#yes" : "#no");
      };
      if (i === 1 && turn % 3 === 0) {
        // The wrong way, then back.
        await answer(!steps[i].yes);
        assert.equal((await state(page)).path, said([...steps.slice(0, i), { node: steps[i].node, yes: !steps[i].yes }]));
        if (by === "keys") await page.keyboard.press("Backspace");
        else await tap(page, "#back");
        assert.equal((await state(page)).question, ask(steps[i].node));
      }
      await answer(steps[i].yes);
    }
    const end = await state(page);
    assert.equal(end.question, leaf.word);
    assert.equal(end.path, said(steps));
    assert.equal(end.markup, 0);
    for (const s of steps) assert.equal(holds(leaf.word, s.node.ask), s.yes, leaf.word + " " + s.node.ask);
    reached.push(end.question);
    if (by === "keys") await page.keyboard.press(turn++ % 2 ? "Enter" : " ");
    else await tap(page, "#again");
    assert.equal((await state(page)).path, "");
  }
  return reached;
}

describe("walk", () => {
  for (const c of CASES) {
    test(`${c.n} words, seed ${c.seed}, ${c.args.join(" ") || "defaults"}`, async () => {
      const words = lists.solvable(compoundWords(c.n, c.seed), c.misses);
      const { url, doc } = lists.page(words, c.args);
      assert.ok(doc.found);
      const page = await open(browser, url);
      const keys = await walkEveryPath(page, doc, "keys");
      assert.deepEqual(keys.sort(), words.slice().sort());
      const taps = await walkEveryPath(page, doc, "taps");
      assert.deepEqual(taps.sort(), words.slice().sort());
      assert.deepEqual(page.requests, []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test("words with markup and every Windows-1252 character show as text", async () => {
    // Four words that hold every byte but NUL, CR and LF between them.
    const bytes = [...Array(256).keys()].filter((b) => b !== 0 && b !== 10 && b !== 13);
    const quarter = Math.ceil(bytes.length / 4);
    const every = [0, 1, 2, 3].map((i) => Buffer.from(bytes.slice(i * quarter, (i + 1) * quarter)));
    const markup = ["<b>&\"'", "</script>", "<img src=x>", "&amp;"].map((w) => Buffer.from(w, "latin1"));
    for (const words of [every, markup]) {
      const { url, doc } = lists.page(words);
      assert.ok(doc.found);
      const page = await open(browser, url);
      const reached = await walkEveryPath(page, doc, "keys");
      assert.deepEqual(reached.sort(), words.map((w) => cp1252.decode(w)).sort());
      assert.deepEqual(page.requests, []);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
});

// Asked every kind with five misses, more questions than a search can hold
// (tests/support/wordgen.h): a search that gives up at once, unsettled.
function moreQuestionsThanPlaces() {
  const every = [];
  for (let b = 0x21; b <= 0xff; ++b)
    if ((b < 0x61 || b > 0x7a) && ![0x81, 0x8d, 0x8f, 0x90, 0x9d].includes(b)) every.push(b);
  const words = [Buffer.from(every)];
  for (let i = 0, code = 1; i < 21; ++i, ++code) {
    if (code === 0b00111) ++code;  // A, B and C: the pair's letters
    const w = [0xc0 + 3 * i, 0xc1 + 3 * i];
    for (let bit = 0; bit < 5; ++bit) if ((code >> bit) & 1) w.push(0x41 + bit);
    words.push(Buffer.from([...w, 0xc2 + 3 * i]));
  }
  return [...words, "ABBCA", "ABCBA"];
}

describe("no tree", () => {
  test("every mode says so", async () => {
    const cases = [
      { words: ["A", "B"], args: ["--misses", "0"], says: "No Solution found!" },
      { words: ["NO", "ON", "CAT"], args: [], says: "No Solution found!" },
      {
        words: moreQuestionsThanPlaces(),
        args: ["--misses", "5", "--ask", "contains,first,last,second,double"],
        says: "Too hard to settle within the work allowed.",
      },
      { words: [], args: [], says: "The word list is empty." },
    ];
    for (const c of cases) {
      const { url } = lists.page(c.words, c.args);
      const page = await open(browser, url);
      // A page of no list opens where one is written, where it can build.
      const opened = (await state(page)).mode;
      assert.equal(opened, !c.words.length && process.env.ORVELLA_CORE === "1" ? "words" : "walk");
      if (opened !== "walk") await tap(page, "#tab-walk");
      const walk = await state(page);
      assert.equal(walk.question, c.says);
      for (const id of ["#yes", "#no", "#back", "#again"])
        assert.ok(await page.$eval(id, (b) => b.disabled), id);
      await tap(page, "#tab-quiz");
      assert.equal((await state(page)).quizWord, c.says);
      await tap(page, "#tab-perform");
      assert.equal((await state(page)).stage, c.says);
      await page.keyboard.press("Escape");
      await tap(page, "#tab-chart");
      assert.deepEqual(await page.$$eval("#chart-view svg text", (t) => t.map((e) => e.textContent).filter((s) => s !== "")),
        c.words.length ? [c.says] : [c.says]);
      assert.deepEqual(page.requests, []);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
});

describe("perform", () => {
  test("a tap on the right half is yes, on the left half no; at the word a tap starts again", async () => {
    const words = lists.solvable(compoundWords(13, 77), 2);
    const { url, doc } = lists.page(words);
    const page = await open(browser, url);
    await tap(page, "#tab-perform");
    const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    for (const { leaf, steps } of leaves(doc)) {
      for (const s of steps) {
        assert.equal((await state(page)).stage, s.node.ask);
        // Well inside each half, at different heights.
        await page.touchscreen.tap(s.yes ? width * 0.8 : width * 0.2, height * (0.2 + 0.6 * Math.random()));
      }
      assert.equal((await state(page)).stage, leaf.word);
      await page.touchscreen.tap(width * 0.3, height / 2);
      assert.equal((await state(page)).stage, doc.tree.ask);
    }
    // The stage covers the screen: the tabs are out of reach.
    const cover = await page.evaluate(() => document.elementFromPoint(innerWidth / 2, 20).id);
    assert.equal(cover, "stage");
    // Escape, or the corner's button, goes back to Walk; Perform starts from the first question again.
    await page.touchscreen.tap(width * 0.8, height / 2);
    await page.keyboard.press("Escape");
    assert.equal((await state(page)).mode, "walk");
    await tap(page, "#tab-perform");
    assert.equal((await state(page)).stage, doc.tree.ask);
    await tap(page, "#leave");
    const back = await state(page);
    assert.equal(back.mode, "walk");
    assert.equal(back.path, "");
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("keeping the screen on", () => {
  test("Perform asks for it and lets it go when it ends; a browser without it performs all the same", async () => {
    const { url, doc } = lists.page(["CAT", "COW", "DOG"], [], "awake");
    const fake = () => {
      window.wakeLog = [];
      const wakeLock = {
        request: (type) => {
          window.wakeLog.push("request " + type);
          const lock = new EventTarget();
          lock.release = () => {
            window.wakeLog.push("release");
            lock.dispatchEvent(new Event("release"));
            return Promise.resolve();
          };
          return Promise.resolve(lock);
        },
      };
      Object.defineProperty(Navigator.prototype, "wakeLock", { get: () => wakeLock, configurable: true });
    };
    const page = await open(browser, url, fake);
    const log = () => page.evaluate(() => new Promise((done) => setTimeout(() => done(window.wakeLog), 50)));
    assert.deepEqual(await log(), []);
    await tap(page, "#tab-perform");
    assert.deepEqual(await log(), ["request screen"]);
    await page.keyboard.press("Escape");
    assert.deepEqual(await log(), ["request screen", "release"]);
    assert.deepEqual(page.errors, []);
    await page.close();

    const without = await open(browser, url, () => {
      delete Navigator.prototype.wakeLock;
    });
    await tap(without, "#tab-perform");
    await without.keyboard.press("y");
    assert.equal((await state(without)).stage, doc.tree.yes.ask || doc.tree.yes.word);
    assert.deepEqual(without.errors, []);
    await without.close();
  });
});

describe("quiz", () => {
  // The path of the word the quiz names now.
  const pathOf = (doc, label) => leaves(doc).find((l) => l.leaf.word === label).steps;
  const counts = (text) => text.replace(/.*: /, "").split(", ").map(Number);

  test("boxes move as in the rehearsal window and survive a reload", async () => {
    const words = lists.solvable(compoundWords(8, 4242), 2);
    const { url, doc } = lists.page(words, [], "quiz");
    const page = await open(browser, url);
    await tap(page, "#tab-quiz");
    let now = await state(page);
    assert.deepEqual(counts(now.quizBoxes), [words.length, 0, 0, 0, 0]);

    // Right, by typing in lower case: up a box.
    let steps = pathOf(doc, now.quizWord);
    assert.equal(now.quizPrompt, `Type the letter of question 1 of ${steps.length}.`);
    for (const s of steps) await page.keyboard.type(s.node.ask.toLowerCase());
    now = await state(page);
    assert.deepEqual(now.quizSteps, steps.map((s) => "\u2713 " + s.node.ask + (s.yes ? " yes" : " no")));
    assert.equal(now.quizPrompt, `Right: ${now.quizWord} is in box 2 now. Space or Enter: next word.`);
    assert.deepEqual(counts(now.quizBoxes), [words.length - 1, 1, 0, 0, 0]);
    const first = now.quizWord;

    // Never the same word twice in a row.
    await page.keyboard.press("Enter");
    now = await state(page);
    assert.notEqual(now.quizWord, first);
    assert.deepEqual(now.quizSteps, []);

    // Right again by taps on the letters, then a reload.
    steps = pathOf(doc, now.quizWord);
    for (const s of steps) {
      const letters = await page.$$("#quiz-pad button");
      for (const b of letters) if ((await b.evaluate((e) => e.textContent)) === s.node.ask) {
        const box = await b.boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        break;
      }
    }
    assert.deepEqual(counts((await state(page)).quizBoxes), [words.length - 2, 2, 0, 0, 0]);
    await page.reload();
    await tap(page, "#tab-quiz");
    assert.deepEqual(counts((await state(page)).quizBoxes), [words.length - 2, 2, 0, 0, 0]);

    // Answered wrong, a word goes back to box 1. Whatever word comes, one
    // wrong letter marks it with the right one.
    for (let round = 0; round < 2; ++round) {
      now = await state(page);
      steps = pathOf(doc, now.quizWord);
      const wrong = steps[0].node.ask === "#" ? "%" : "#";
      await page.keyboard.type(wrong);
      for (const s of steps.slice(1)) await page.keyboard.type(s.node.ask);
      now = await state(page);
      const s0 = steps[0];
      assert.equal(now.quizSteps[0], `\u2717 wrong: ask ${s0.node.ask}, ${s0.yes ? "yes" : "no"}`);
      assert.equal(now.quizPrompt, `Missed: ${now.quizWord} goes back to box 1. Space or Enter: next word.`);
      const missed = now.quizWord;
      await page.keyboard.press(" ");
      assert.notEqual((await state(page)).quizWord, missed);
    }
    const moved = counts((await state(page)).quizBoxes);
    assert.equal(moved.reduce((a, b) => a + b), words.length);

    await tap(page, "#reset");
    assert.deepEqual(counts((await state(page)).quizBoxes), [words.length, 0, 0, 0, 0]);
    await page.reload();
    await tap(page, "#tab-quiz");
    assert.deepEqual(counts((await state(page)).quizBoxes), [words.length, 0, 0, 0, 0]);
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the boxes belong to the list, whatever its order", async () => {
    const words = ["CAT", "COW", "DOG"];
    const a = lists.page(words, [], "order-a"), b = lists.page(words.slice().reverse(), [], "order-b");
    const other = lists.page(["CAT", "COW", "DOG", "EMU"], [], "order-c");
    const page = await open(browser, a.url);
    await tap(page, "#tab-quiz");
    const now = await state(page);
    for (const s of pathOf(a.doc, now.quizWord)) await page.keyboard.type(s.node.ask);
    assert.deepEqual(counts((await state(page)).quizBoxes), [2, 1, 0, 0, 0]);
    await page.close();
    for (const [url, expected] of [[b.url, [2, 1, 0, 0, 0]], [other.url, [4, 0, 0, 0, 0]]]) {
      const next = await open(browser, url);
      await tap(next, "#tab-quiz");
      assert.deepEqual(counts((await state(next)).quizBoxes), expected);
      await next.close();
    }
  });

  test("box 1 comes far more often than box 5", async () => {
    // ANT in box 5, the others in box 1: the first word drawn is ANT one time
    // in 17 (weights 1 and 16), where each word alike would be one in 3.
    const { url } = lists.page(["ANT", "BEE", "ELK"], [], "weights");
    const page = await open(browser, url);
    await tap(page, "#tab-quiz");
    await tap(page, "#reset");
    const key = await page.evaluate(() => Object.keys(localStorage).find((k) => {
      const kept = JSON.parse(localStorage.getItem(k));
      return Object.keys(kept).sort().join() === "ANT,BEE,ELK";
    }));
    await page.evaluate((k) => localStorage.setItem(k, JSON.stringify({ ANT: 5, BEE: 1, ELK: 1 })), key);
    const tally = { ANT: 0, BEE: 0, ELK: 0 };
    for (let i = 0; i < 60; ++i) {
      await page.reload();
      ++tally[(await state(page)).quizWord];
    }
    assert.equal(tally.ANT + tally.BEE + tally.ELK, 60);
    assert.ok(tally.ANT <= 12, JSON.stringify(tally));
    assert.deepEqual(counts((await state(page)).quizBoxes), [2, 0, 0, 0, 1]);
    await page.close();
  });
});

describe("quiz with kinds and variants", () => {
  // NO and ON part on "first N"; AB's other spelling AC has a leaf of its own.
  const WORDS = ["NO", "ON", "AB|AC", "ABC"];
  const ARGS = ["--variants", "--ask", "contains,first"];
  const SHORT = { contains: (s) => s, first: (s) => s + "\u2026" };
  const kindOf = (node) => node.kind || "contains";
  const counts = (text) => text.replace(/.*: /, "").split(", ").map(Number);

  test("each word's own path only, its kind with its letter, by keys and by taps", async () => {
    const { url, doc } = lists.page(WORDS, ARGS, "kinds-quiz");
    const own = leaves(doc).filter((l) => !l.leaf.spellings);
    assert.equal(own.length, 4);
    assert.equal(leaves(doc).length, 5);
    const pathOf = (word) => own.find((l) => l.leaf.word === word).steps;
    const page = await open(browser, url);
    await tap(page, "#tab-quiz");
    let now = await state(page);
    assert.deepEqual(counts(now.quizBoxes), [4, 0, 0, 0, 0]);
    assert.deepEqual(await page.$$eval("#quiz-kinds button", (b) => b.map((e) => e.textContent)), ["Contains", "First"]);

    // Every word named is a word of the list, never a leaf of other spellings.
    const named = new Set();
    for (let i = 0; i < 40 && named.size < 4; ++i) {
      const word = (await state(page)).quizWord;
      named.add(word);
      for (const s of pathOf(word)) await page.keyboard.type(kindOf(s.node)[0] + s.node.ask);
      assert.ok((await state(page)).quizPrompt.startsWith("Right: " + word), word);
      await page.keyboard.press("Enter");
    }
    assert.deepEqual([...named].sort(), ["AB", "ABC", "NO", "ON"]);
    assert.equal(counts((await state(page)).quizBoxes).reduce((a, b) => a + b), 4);

    // A word asked "first N": the kind comes first; only the kind's key counts there.
    while (!["NO", "ON"].includes((await state(page)).quizWord)) {
      for (const s of pathOf((await state(page)).quizWord)) await page.keyboard.type(kindOf(s.node)[0] + s.node.ask);
      await page.keyboard.press("Enter");
    }
    const word = (await state(page)).quizWord;
    const steps = pathOf(word);
    assert.equal(steps.length, 2);
    assert.equal(kindOf(steps[1].node), "first");
    now = await state(page);
    assert.equal(now.quizPrompt, "Choose the kind of question 1 of 2 (C contains \u00b7 F first), then its letter.");
    await page.keyboard.type("x");  // no kind's key: nothing happens
    assert.deepEqual((await state(page)).quizSteps, []);
    await page.keyboard.type("c");
    assert.equal((await state(page)).quizPrompt, "Type the letter of question 1 of 2, contains.");
    await page.keyboard.type(steps[0].node.ask);
    // The right letter with the wrong kind is wrong: "N" is not "first N".
    await tap(page, '#quiz-kinds button[data-kind="contains"]');
    for (const b of await page.$$("#quiz-pad button"))
      if ((await b.evaluate((e) => e.textContent)) === "N") {
        const box = await b.boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      }
    now = await state(page);
    assert.deepEqual(now.quizSteps, [
      "\u2713 " + steps[0].node.ask + (steps[0].yes ? " yes" : " no"),
      "\u2717 wrong: ask N\u2026, " + (steps[1].yes ? "yes" : "no"),
    ]);
    assert.equal(now.quizPrompt, `Missed: ${word} goes back to box 1. Space or Enter: next word.`);
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a tree of one kind asks the letter alone", async () => {
    const { url } = lists.page(["CAT", "COW", "DOG"], [], "one-kind");
    const page = await open(browser, url);
    await tap(page, "#tab-quiz");
    assert.ok(await page.$eval("#quiz-kinds", (e) => e.hidden && getComputedStyle(e).display === "none"));
    assert.match((await state(page)).quizPrompt, /^Type the letter of question 1 of \d\.$/);
    await page.close();
  });

  test("Walk, Perform and the chart show each question's kind, and the spellings of a leaf", async () => {
    const { url, doc } = lists.page(WORDS, ARGS, "kinds-walk");
    const sentence = { contains: (s) => "Does your word contain " + s + "?", first: (s) => "Does your word start with " + s + "?" };
    const page = await open(browser, url);
    const reached = [];
    for (const { leaf, steps } of leaves(doc)) {
      for (let i = 0; i < steps.length; ++i) {
        const now = await state(page);
        assert.equal(now.question, sentence[kindOf(steps[i].node)](steps[i].node.ask));
        assert.equal(now.path, steps.slice(0, i).map((s) => SHORT[kindOf(s.node)](s.node.ask) + (s.yes ? " yes" : " no")).join(" \u00b7 "));
        await page.keyboard.press(steps[i].yes ? "y" : "n");
      }
      reached.push((await state(page)).question);
      await page.keyboard.press("Enter");
    }
    assert.deepEqual(reached.sort(), ["AB", "AB (AC)", "ABC", "NO", "ON"]);
    assert.ok(JSON.stringify(doc).includes('"kind":"first"'));

    await tap(page, "#tab-perform");
    const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    const stages = [];
    for (let node = doc.tree; !("word" in node); node = node.no) {
      stages.push((await state(page)).stage);
      await page.touchscreen.tap(width * 0.2, height / 2);
    }
    assert.deepEqual(stages, ["A", "N\u2026"]);
    await page.keyboard.press("Escape");
    await tap(page, "#tab-chart");
    const texts = await page.$$eval("#chart-view g text", (t) => t.map((e) => e.textContent));
    for (const label of ["A?", "N\u2026?", "AB (AC)"]) assert.ok(texts.includes(label), label + " in " + texts);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The page keeps its own rule for a typed letter; it is the program's on
  // every Windows-1252 character, in either case.
  test("a typed character counts as the letters the program's quiz counts it as", async () => {
    const table = JSON.parse(execFileSync(process.env.ORVELLA_LETTERS).toString("utf8"));
    assert.equal([...table.every].length, 224);
    assert.equal(table.letters.length, 224);
    const { url } = lists.page(["CAT", "COW", "DOG"], [], "letters");
    const page = await open(browser, url);
    const differ = await page.evaluate(({ every, letters }) => letters.flatMap(({ typed, asks }) =>
      [...every].filter((a) => window.orvellaSameLetter(typed, a) !== asks.includes(a)).map((a) => typed + " as " + a)), table);
    assert.deepEqual(differ, []);
    // Both cases of A to Z count, and no other character stands for another.
    const matched = table.letters.filter((l) => l.asks !== "").length;
    assert.ok(matched >= 26 * 2, String(matched));
    await page.close();
  });
});

describe("chart", () => {
  test("yes straight down and solid, no one column right and dashed; fingers zoom", async () => {
    const words = lists.solvable(compoundWords(20, 555), 2);
    const { url, doc } = lists.page(words);
    const page = await open(browser, url);
    await tap(page, "#tab-chart");
    const chart = await page.evaluate(() => {
      const boxes = [...document.querySelectorAll("#chart-view g.word, #chart-view g.question")].map((g) => {
        const r = g.querySelector("rect");
        return { kind: g.getAttribute("class"), text: g.querySelector("text").textContent,
                 x: +r.getAttribute("x") + +r.getAttribute("width") / 2, y: +r.getAttribute("y") };
      });
      const lines = [...document.querySelectorAll("#chart-view line")].map((l) => ({
        dashed: l.hasAttribute("stroke-dasharray"),
        vertical: l.getAttribute("x1") === l.getAttribute("x2"),
        horizontal: l.getAttribute("y1") === l.getAttribute("y2"),
      }));
      return { boxes, lines };
    });
    assert.deepEqual(chart.boxes.filter((b) => b.kind === "word").map((b) => b.text).sort(), words.slice().sort());
    assert.equal(chart.lines.length, chart.boxes.length - 1);
    for (const l of chart.lines) assert.ok(l.dashed ? l.horizontal && !l.vertical : l.vertical, JSON.stringify(l));
    // Each word's column is its number of no answers.
    const columns = [...new Set(chart.boxes.map((b) => b.x))].length;
    assert.ok(columns >= 2);
    for (const { leaf, steps } of leaves(doc)) {
      const box = chart.boxes.find((b) => b.text === leaf.word);
      const first = chart.boxes[0];
      const misses = steps.filter((s) => !s.yes).length;
      assert.ok(misses === 0 ? Math.abs(box.x - first.x) < 1 : box.x > first.x, leaf.word);
    }

    // Two fingers spread apart: bigger, and the view scrolls.
    const before = await page.$eval("#chart-view svg", (s) => +s.getAttribute("width"));
    const view = await (await page.$("#chart-view")).boundingBox();
    const cx = view.x + view.width / 2, cy = view.y + view.height / 2;
    const cdp = await page.createCDPSession();
    const touch = (type, d) => cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }],
    });
    await touch("touchStart", 20);
    for (const d of [40, 60, 80]) await touch("touchMove", d);
    await touch("touchEnd", 0);
    const after = await page.$eval("#chart-view svg", (s) => +s.getAttribute("width"));
    assert.ok(Math.abs(after / before - 4) < 0.2, `${before} -> ${after}`);
    const scrolls = await page.$eval("#chart-view", (v) => v.scrollWidth > v.clientWidth && v.scrollLeft > 0);
    assert.ok(scrolls);
    await tap(page, "#zoom-fit");
    assert.equal(await page.$eval("#chart-view svg", (s) => +s.getAttribute("width")), before);
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("slips", () => {
  test("a leaf only a slip reaches: the word with its note in Walk and Perform, quieter on the chart, never quizzed", async () => {
    const { url, doc } = lists.page(["CAT", "DOG", "COW"], ["--slip", "overlooked"], "slips");
    const page = await open(browser, url);
    const note = () => page.evaluate(() => {
      const shown = (id) => (document.getElementById(id).hidden ? null : document.getElementById(id).textContent);
      return { walk: shown("slip-note"), stage: shown("stage-note") };
    });
    const honest = new Map();
    let slips = 0;
    for (const { leaf, steps } of leaves(doc)) {
      for (const s of steps) await page.keyboard.press(s.yes ? "y" : "n");
      assert.equal((await state(page)).question, leaf.word);
      if (leaf.slip) {
        ++slips;
        const said = "one answer was wrong: " + leaf.slipped.ask;
        assert.deepEqual(await note(), { walk: said, stage: said });
      } else {
        honest.set(leaf.word, steps.length);
        assert.deepEqual(await note(), { walk: null, stage: null });
      }
      await page.keyboard.press("Enter");
      assert.deepEqual(await note(), { walk: null, stage: null });
    }
    assert.ok(slips > 0);
    assert.deepEqual([...honest.keys()].sort(), ["CAT", "COW", "DOG"]);

    // Perform shows the note under the word.
    const slip = leaves(doc).find((l) => l.leaf.slip);
    await tap(page, "#tab-perform");
    const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    for (const s of slip.steps) await page.touchscreen.tap(width * (s.yes ? 0.8 : 0.2), height / 2);
    assert.equal((await state(page)).stage, slip.leaf.word);
    assert.equal((await note()).stage, "one answer was wrong: " + slip.leaf.slipped.ask);
    await page.keyboard.press("Escape");

    // The quiz names each word with its honest path.
    await tap(page, "#tab-quiz");
    for (let i = 0; i < 9; ++i) {
      const now = await state(page);
      assert.equal(now.quizPrompt, "Type the letter of question 1 of " + honest.get(now.quizWord) + ".");
      while (!(await state(page)).quizPrompt.includes("next word")) await page.keyboard.press("#");
      await page.keyboard.press("Enter");
    }

    await tap(page, "#tab-chart");
    const boxes = await page.$$eval("#chart-view g.word", (gs) =>
      gs.map((g) => ({ text: g.querySelector("text").textContent, slip: g.classList.contains("slip"),
                       stroke: getComputedStyle(g.querySelector("rect")).stroke })));
    for (const { leaf } of leaves(doc)) {
      const label = leaf.slip ? leaf.word + " (slip: " + leaf.slipped.ask + ")" : leaf.word;
      const box = boxes.find((b) => b.text === label);
      assert.ok(box, label + " in " + boxes.map((b) => b.text));
      assert.equal(box.slip, Boolean(leaf.slip));
    }
    const strokes = new Set(boxes.map((b) => b.slip + " " + b.stroke));
    assert.equal(strokes.size, 2, [...strokes].join());
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("fixed sequence", () => {
  test("the chart shows the questions in their order above the tree; other trees show no line", async () => {
    const zodiac = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
                    "Capricorn", "Aquarius", "Pisces"];
    const line = async (args, name) => {
      const { url, doc } = lists.page(zodiac, args, name);
      const page = await open(browser, url);
      await tap(page, "#tab-chart");
      const shown = await page.$eval("#sequence", (p) => (p.hidden ? null : p.textContent));
      const above = await page.evaluate(() =>
        document.getElementById("sequence").getBoundingClientRect().bottom <=
        document.getElementById("chart-view").getBoundingClientRect().top);
      assert.deepEqual(page.errors, []);
      await page.close();
      return { doc, shown, above };
    };
    const fixed = await line(["--fixed", "--misses", "5", "--goal", "fewest-misses"], "fixed");
    assert.deepEqual(fixed.doc.sequence.map((q) => q.ask), ["I", "S", "C", "E", "G"]);
    assert.equal(fixed.shown, "Asked in one order: I, S, C, E, G");
    assert.ok(fixed.above);
    assert.equal((await line([], "plain")).shown, null);
  });
});

describe("the page", () => {
  test("question kinds and spellings", async () => {
    // The document as it will be once trees ask more than "contains".
    const doc = {
      found: true, misses: 2, goal: "first", optimal: true, words: 6,
      tree: {
        ask: "L", kind: "first",
        yes: { ask: "B", kind: "last", yes: { word: "Lamb" }, no: { word: "Libra", spellings: ["Lybra", "Leebra"] } },
        no: { ask: "S", kind: "second", yes: { word: "Asp" },
          no: { ask: "O", kind: "double", yes: { word: "Moon" }, no: { ask: "X", yes: { word: "Ox" }, no: { word: "Cat" } } } },
      },
      stats: null,
    };
    const { file } = lists.page(["CAT"], [], "kinds");
    const json = JSON.stringify(doc).replace(/[<>&]/g, (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0"));
    const html = fs.readFileSync(file, "utf8").replace(/(<script type="application\/json" id="tree">)[^<]*/, (_, open) => open + json);
    fs.writeFileSync(file, html);
    const page = await open(browser, "file://" + file);
    const questions = [];
    for (const key of ["n", "n", "n", "n"]) {
      questions.push((await state(page)).question);
      await page.keyboard.press(key);
    }
    assert.deepEqual(questions, [
      "Does your word start with L?",
      "Does your word have S as its second letter?",
      "Does your word have a double O?",
      "Does your word contain X?",
    ]);
    assert.equal((await state(page)).question, "Cat");
    await page.keyboard.press("Enter");
    for (const key of ["y", "n"]) await page.keyboard.press(key);
    const libra = await state(page);
    assert.equal(libra.question, "Libra (Lybra, Leebra)");
    assert.equal(libra.path, "L\u2026 yes \u00b7 \u2026B no");
    await page.keyboard.press("Backspace");
    assert.equal((await state(page)).question, "Does your word end with B?");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("loads nothing: its policy allows only its own style and script, by their hashes, its core's WebAssembly and a worker made in the page", async () => {
    const { file, url } = lists.page(["CAT", "COW", "DOG"], [], "policy");
    const html = fs.readFileSync(file, "utf8");
    const policy = html.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
    const hash = (text) => "'sha256-" + crypto.createHash("sha256").update(text, "utf8").digest("base64") + "'";
    const style = html.match(/<style>([\s\S]*?)<\/style>/)[1];
    const script = html.match(/<script>([\s\S]*?)<\/script>/)[1];
    const core = process.env.ORVELLA_CORE === "1";
    const coreScript = html.match(/<script id="core">([\s\S]*?)<\/script>/)[1];
    const scripts = core
      ? `script-src ${hash(script)} ${hash(coreScript)} 'wasm-unsafe-eval'; worker-src blob:`
      : `script-src ${hash(script)}`;
    if (!core) assert.equal(coreScript, "");  // an empty script runs nothing, and needs no hash
    assert.equal(policy, `default-src 'none'; style-src ${hash(style)}; ${scripts}; base-uri 'none'; form-action 'none'`);
    assert.ok(Buffer.byteLength(html) < (core ? 1024 * 1024 : 150 * 1024), String(Buffer.byteLength(html)));

    // The counter sees what a page loads: the same page with an image and no policy asks for it.
    const control = file.replace(/\.html$/, "-control.html");
    fs.writeFileSync(control, html.replace(/<meta http-equiv[^>]*>/, "").replace("<main>", '<main><img src="pixel.png" alt="">'));
    const loose = await open(browser, "file://" + control);
    assert.equal(loose.requests.length, 1);
    await loose.close();

    const page = await open(browser, url);
    for (const tab of ["#tab-quiz", "#tab-perform", "#leave", "#tab-chart", "#tab-walk"]) await tap(page, tab);
    if (core) {
      const printed = execFileSync(lists.tree, [file.replace(/\.html$/, ".txt")]).toString("latin1").split("\n").slice(0, -1);
      assert.deepEqual((await page.evaluate(() => orvella.build("CAT\nCOW\nDOG\n"))).lines, printed);
    }
    await page.reload();
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("touch targets of 48 px at least, and the system's dark mode", async () => {
    const words = lists.solvable(compoundWords(13, 99), 2);
    const { url } = lists.page(words);
    const page = await open(browser, url);
    for (const tab of ["#tab-walk", "#tab-quiz", "#tab-chart"]) {
      await tap(page, tab);
      const small = await page.$$eval("button", (all) => all
        .filter((b) => b.offsetParent !== null)
        .map((b) => [b.id || b.textContent, b.getBoundingClientRect()])
        .filter(([, r]) => r.width < 48 || r.height < 48)
        .map(([name]) => name));
      assert.deepEqual(small, [], tab);
    }
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
    const light = await background();
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    const dark = await background();
    const luminance = (rgb) => rgb.match(/\d+/g).slice(0, 3).map(Number).reduce((a, b) => a + b);
    assert.ok(luminance(light) > 600 && luminance(dark) < 150, `${light} ${dark}`);
    await page.close();
  });
});
