// The page's own builds against orvella-tree's: for every list and setting,
// orvella.build gives the lines the program prints, character for
// character, and the document its --json prints; a list or setting the
// program refuses, the page refuses with the same message. Not one request.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { launch, open } from "./browser.mjs";
import { Lists, compoundWords, cp1252, dictionaryWords } from "./lists.mjs";

const skip = process.env.ORVELLA_CORE !== "1" && "the page was built without its core (no emcc)";

let browser, lists, page;
before(async () => {
  if (skip) return;
  browser = await launch();
  lists = new Lists();
  page = await open(browser, lists.page([], [], "empty").url);
});
after(async () => {
  if (skip) return;
  assert.deepEqual(page.requests, []);
  assert.deepEqual(page.errors, []);
  await browser.close();
  lists.remove();
});

// A list's bytes as the program reads them: UTF-8 where they are that and
// hold a character beyond ASCII, else Windows-1252.
function textOf(bytes) {
  try {
    const text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    if ([...bytes].some((b) => b > 0x7f)) return { text, utf8: true };
  } catch (e) {
    // not UTF-8
  }
  return { text: cp1252.decode(bytes), utf8: false };
}

const ARGS = {
  misses: (v) => ["--misses", String(v)],
  goal: (v) => ["--goal", v],
  ask: (v) => ["--ask", v],
  avoid: (v) => ["--avoid", v],
  slip: (v) => ["--slip", v],
  variants: (v) => (v ? ["--variants"] : []),
  weights: (v) => (v ? ["--weights"] : []),
  fixed: (v) => (v ? ["--fixed"] : []),
};
const argsOf = (settings) => Object.entries(settings).flatMap(([k, v]) => ARGS[k](v));

// What orvella-tree makes of a list: {lines, json}, or {error}.
function program(words, settings) {
  const file = path.join(lists.dir, "core.txt");
  const bytes = Buffer.concat(words.map((w) => Buffer.concat([Buffer.isBuffer(w) ? w : Buffer.from(w, "latin1"), Buffer.from("\n")])));
  fs.writeFileSync(file, bytes);
  const { text, utf8 } = textOf(bytes);
  const run = (more) => spawnSync(lists.tree, [...argsOf(settings), ...more, file]);
  const plain = run([]);
  if (plain.status !== 0) return { text, error: plain.stderr.toString("utf8").replace(/^orvella-tree: /, "").trim() };
  const out = utf8 ? plain.stdout.toString("utf8") : cp1252.decode(plain.stdout);
  const lines = out === "" ? [] : out.replace(/\n$/, "").split("\n");
  return { text, lines, json: JSON.parse(run(["--json"]).stdout.toString("utf8")) };
}

const build = (text, settings) =>
  page.evaluate((t, s) => {
    try {
      return orvella.build(t, s);
    } catch (e) {
      return { error: e.message };
    }
  }, text, settings);

async function same(words, settings) {
  const expected = program(words, settings);
  const got = await build(expected.text, settings);
  if (expected.error) assert.deepEqual(got, { error: expected.error });
  else assert.deepEqual(got, { lines: expected.lines, json: expected.json });
  return got;
}

const ZODIAC = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn",
  "Aquarius", "Pisces"];
// Four words that hold every byte but NUL, CR and LF between them.
const bytes = [...Array(256).keys()].filter((b) => b !== 0 && b !== 10 && b !== 13);
const quarter = Math.ceil(bytes.length / 4);
const EVERY = [0, 1, 2, 3].map((i) => Buffer.from(bytes.slice(i * quarter, (i + 1) * quarter)));

const LISTS = {
  zodiac: ZODIAC,
  markup: ["<b>&amp;", "</script>", "<img src=x>", "&amp;", "<b>&\"'", "<!--"],
  "every Windows-1252 character": EVERY,
  "UTF-8": ["Stra\u00dfe", "Caf\u00e9", "\u20ac uro"].map((w) => Buffer.from(w, "utf8")),
  empty: [],
  "one word": ["Leo"],
  "one empty word": [""],
  "same letters": ["NO", "ON", "CAT"],
  "40 compound words": compoundWords(40, 4242),
  "150 dictionary words": dictionaryWords(150, 99),
  variants: ["Sagittarius|Sagitarius", "Capricorn|Capricon|Capricorne", "Aries", "Taurus|Torus", "Gemini", "Leo"],
  weights: ["Ace of Spades *25", "Blue *12.5", "Red", "Green *2", "Seven of Hearts *0.125", "Queen *3"],
};

const SETTINGS = [
  {},
  { misses: 0 },
  { misses: 1 },
  { misses: 3, goal: "fewest-misses" },
  { misses: 4, goal: "fewest-questions" },
  { misses: 5 },
  { goal: "early-hits" },
  { ask: "contains,first" },
  { ask: "first,last,second,double", misses: 3 },
  { avoid: "BD" },
  { avoid: "aeiou\u00e9" },
  { slip: "overlooked" },
  { slip: "any", misses: 1 },
  { variants: true },
  { weights: true, goal: "fewest-questions" },
  { variants: true, weights: true, ask: "contains,last" },
  { fixed: true },
  { fixed: true, misses: 3, goal: "fewest-questions", ask: "contains,first" },
];

describe("the page's builds", { skip }, () => {
  for (const [name, words] of Object.entries(LISTS)) {
    test(name + ", every setting", async () => {
      for (const settings of SETTINGS) {
        await same(words, settings).catch((e) => {
          e.message = JSON.stringify(settings) + ": " + e.message;
          throw e;
        });
      }
    });
  }

  test("lists the program refuses", async () => {
    const refused = [
      { words: ["Ace *x", "Blue"], settings: { weights: true } },
      { words: ["Ace *0", "Blue"], settings: { weights: true } },
      { words: ["A|B", "B"], settings: { variants: true } },
    ];
    for (const { words, settings } of refused) {
      const got = await same(words, settings);
      assert.ok(got.error, JSON.stringify(words));
    }
  });

  test("settings it cannot take", async () => {
    const cases = [
      [{ misses: 6 }, "misses: a whole number from 0 to 5"],
      [{ misses: 1.5 }, "misses: a whole number from 0 to 5"],
      [{ goal: "best" }, "goal: not in {first,fewest-misses,fewest-questions,early-hits}"],
      [{ slip: "some" }, "slip: not in {none,overlooked,any}"],
      [{ ask: "contains,,first" }, "ask: an empty name not in {contains,first,last,second,double}"],
      [{ ask: "middle" }, "ask: middle not in {contains,first,last,second,double}"],
      [{ avoid: "\u0100" }, "avoid: letters of Windows-1252"],
      [{ variants: "yes" }, "variants: true or false"],
      [{ fixed: true, slip: "any" }, "fixed: a fixed sequence cannot allow for a slip"],
      [{ colour: "red" }, "colour: no such setting"],
    ];
    for (const [settings, error] of cases) assert.deepEqual(await build("Leo\nVirgo\n", settings), { error });
  });

  test("a script's call answers at once, as a function does, and throws what the program refuses", async () => {
    const expected = program(["Leo", "Virgo"], {});
    const got = await page.evaluate(() => {
      const answer = orvella.build("Leo\nVirgo\n");
      let refusal;
      try {
        orvella.build("Leo\n", { misses: 6 });
      } catch (e) {
        refusal = { isError: e instanceof Error, message: e.message };
      }
      return { promise: answer instanceof Promise, keys: Object.keys(answer), lines: answer.lines, refusal };
    });
    assert.deepEqual(got, {
      promise: false,
      keys: ["lines", "json"],
      lines: expected.lines,
      refusal: { isError: true, message: "misses: a whole number from 0 to 5" },
    });
  });
});
