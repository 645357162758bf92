// The Words tab in Chromium, at phone and at desktop size: a list typed in
// or opened from a file, every setting set by its control, Build, and the
// lines, notes and words to drop the program gives; Walk, Quiz, Perform
// and Chart on the new tree; list and settings kept across a reload; the
// list and the result saved as the program writes them; Cancel. Not one
// request.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { PHONE, launch, open, state, tap } from "./browser.mjs";
import { Lists, cp1252, dictionaryWords } from "./lists.mjs";

const skip = process.env.ORVELLA_CORE !== "1" && "the page was built without its core (no emcc)";
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

let browser, lists, empty;
before(async () => {
  if (skip) return;
  browser = await launch();
  lists = new Lists();
  empty = lists.page([], [], "empty");
});
after(async () => {
  if (skip) return;
  await browser.close();
  lists.remove();
});

// The program on a list (Windows-1252 text): its output and what it tells.
function program(words, args) {
  const file = path.join(lists.dir, "words.txt");
  fs.writeFileSync(file, Buffer.from(words.map((w) => w + "\n").join(""), "latin1"));
  const run = (more) => spawnSync(lists.tree, [...args, ...more, file]);
  const plain = run(["--stats"]);
  return {
    file,
    lines: cp1252.decode(plain.stdout).replace(/\n$/, ""),
    notes: plain.stderr.toString("utf8").trim().split("\n").join(" "),
    doc: JSON.parse(run(["--json"]).stdout.toString("utf8")),
    drop: cp1252.decode(spawnSync(lists.tree, [...args.filter((a, i) => !["--goal"].includes(a) && args[i - 1] !== "--goal"), "--suggest", file]).stdout).split("\n").filter(Boolean),
  };
}

// A fresh page of no list at a size, with the browser's storage emptied.
async function wordsPage(viewport) {
  const page = await open(browser, empty.url);
  await page.setViewport(viewport);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  return page;
}

const shown = (page) => page.evaluate(() => ({
  list: document.getElementById("word-list").value,
  lines: document.getElementById("lines").textContent,
  status: document.getElementById("build-status").textContent,
  drop: document.getElementById("drop").textContent,
}));

// Taps Build and waits for the build to end.
async function build(page, how) {
  if (how === "keys") {
    await page.focus("#word-list");
    await page.keyboard.down("Control");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Control");
  } else {
    await tap(page, "#build");
  }
  await page.waitForFunction(() => !document.getElementById("build").disabled &&
    !document.getElementById("build-status").textContent.startsWith("Building"));
}

// The first question as Walk asks it.
const question = (node) => ({
  contains: `Does your word contain ${node.ask}?`,
  first: `Does your word start with ${node.ask}?`,
  last: `Does your word end with ${node.ask}?`,
  second: `Does your word have ${node.ask} as its second letter?`,
  double: `Does your word have a double ${node.ask}?`,
})[node.kind || "contains"];

const ZODIAC = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn",
  "Aquarius", "Pisces"];

// Each setting by its control, and the program's options for it.
const CASES = [
  { name: "defaults", words: ZODIAC, args: [], set: async () => {} },
  { name: "misses and goal", words: ZODIAC, args: ["--misses", "1", "--goal", "fewest-questions"], set: async (page) => {
    await page.select("#set-misses", "1");
    await page.select("#set-goal", "fewest-questions");
  } },
  { name: "early hits", words: ZODIAC, args: ["--goal", "early-hits"], set: (page) => page.select("#set-goal", "early-hits") },
  { name: "kinds of question", words: ZODIAC, args: ["--ask", "contains,first,double"], set: async (page) => {
    await tap(page, "#ask-first");
    await tap(page, "#ask-double");
  } },
  { name: "avoided letters", words: ZODIAC, args: ["--avoid", "ri"], set: (page) => page.type("#set-avoid", "ri") },
  { name: "a slip", words: ZODIAC, args: ["--slip", "overlooked"], set: (page) => page.select("#set-slip", "overlooked") },
  { name: "variants", words: ["Sagittarius|Sagitarius", "Libra|Lybra", "Leo", "Aries", "Taurus|Torus"], args: ["--variants"],
    set: (page) => tap(page, "#set-variants") },
  { name: "weights", words: ["Ace of Spades *25", "Blue *12.5", "Red", "Green *2"], args: ["--weights", "--goal", "fewest-misses"],
    set: async (page) => {
      await tap(page, "#set-weights");
      await page.select("#set-goal", "fewest-misses");
    } },
  { name: "a fixed sequence", words: ZODIAC, args: ["--fixed", "--misses", "3"], set: async (page) => {
    await tap(page, "#set-fixed");
    await page.select("#set-misses", "3");
  } },
  { name: "no fixed sequence", words: ZODIAC, args: ["--fixed", "--misses", "0"], set: async (page) => {
    await tap(page, "#set-fixed");
    await page.select("#set-misses", "0");
  } },
  { name: "no tree", words: ["NO", "ON", "CAT", "ACT", "Leo"], args: [], set: async () => {} },
  { name: "no tree with a slip", words: ["NO", "ON", "CAT"], args: ["--slip", "any"], set: (page) => page.select("#set-slip", "any") },
];

describe("words", { skip }, () => {
  for (const [size, viewport] of [["phone", PHONE], ["desktop", DESKTOP]]) {
    test(`a page of no list opens on Words; each setting builds what the program prints (${size})`, async () => {
      for (const [i, c] of CASES.entries()) {
        const page = await wordsPage(viewport);
        assert.equal((await state(page)).mode, "words");
        await page.type("#word-list", c.words.join("\n"));
        await c.set(page);
        await build(page, i % 2 ? "keys" : "taps");
        const expected = program(c.words, c.args);
        const got = await shown(page);
        assert.equal(got.lines, expected.lines, c.name);
        assert.equal(got.status, expected.notes, c.name);
        // A fixed sequence's sentence says why there is none: no words to drop.
        const drops = !expected.doc.found && !c.args.includes("--fixed");
        assert.equal(got.drop, drops ? "Words to drop: " + expected.drop.join(", ") : "", c.name);
        // The other modes follow the new tree.
        await tap(page, "#tab-walk");
        assert.equal((await state(page)).question, expected.doc.found ? question(expected.doc.tree) : "No Solution found!");
        await tap(page, "#tab-chart");
        const boxes = await page.$$eval("#chart-view svg g text", (t) => t.length);
        assert.ok(boxes > 0);
        await tap(page, "#tab-quiz");
        if (!expected.doc.found) assert.equal((await state(page)).quizWord, "No Solution found!");
        assert.deepEqual(page.requests, [], c.name);
        assert.deepEqual(page.errors, [], c.name);
        await page.close();
      }
    });
  }

  test("the list and the settings stay across a reload", async () => {
    const page = await wordsPage(PHONE);
    await page.type("#word-list", "Leo\nVirgo\n\u00c9t\u00e9");
    await page.select("#set-misses", "3");
    await page.select("#set-slip", "any");
    await tap(page, "#ask-last");
    await tap(page, "#ask-contains");  // the last kind left cannot be unticked
    await tap(page, "#ask-last");
    await page.type("#set-avoid", "XY");
    await tap(page, "#set-weights");
    await page.reload();
    const kept = await page.evaluate(() => ({
      list: document.getElementById("word-list").value,
      misses: document.getElementById("set-misses").value,
      slip: document.getElementById("set-slip").value,
      ask: [...document.querySelectorAll("input[name=ask]:checked")].map((b) => b.id),
      avoid: document.getElementById("set-avoid").value,
      weights: document.getElementById("set-weights").checked,
      variants: document.getElementById("set-variants").checked,
    }));
    assert.deepEqual(kept, { list: "Leo\nVirgo\n\u00c9t\u00e9", misses: "3", slip: "any", ask: ["ask-last"], avoid: "XY",
      weights: true, variants: false });
    assert.deepEqual(page.requests, []);
    await page.close();
  });

  test("opens a list file and saves the list and the result as the program writes them", async () => {
    const downloads = fs.mkdtempSync(path.join(lists.dir, "downloads-"));
    const page = await wordsPage(DESKTOP);
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const saved = async (button, name) => {
      await tap(page, button);
      const file = path.join(downloads, name);
      for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
      const bytes = fs.readFileSync(file);
      fs.rmSync(file);
      return bytes;
    };
    const words = ["Caf\u00e9", "\u20acuro", "Na\u00efve", "<b>&amp;", "Stra\u00dfe"];
    for (const encoding of ["latin1", "utf8"]) {
      const file = path.join(lists.dir, "open-" + encoding + ".txt");
      // The Euro sign is 0x80 in Windows-1252.
      const bytes = encoding === "utf8" ? Buffer.from(words.join("\r\n"), "utf8")
        : Buffer.from(words.join("\n").replace("\u20ac", "\x80"), "latin1");
      fs.writeFileSync(file, bytes);
      const input = await page.$("#list-file");
      await input.uploadFile(file);
      await page.waitForFunction(() => document.getElementById("build-status").textContent.startsWith("Opened"));
      assert.equal((await shown(page)).list, words.join("\n") + "\n");
      const list = await saved("#save-list", "words.txt");
      assert.deepEqual(list, Buffer.from(words.map((w) => w + "\r\n").join("").replace("\u20ac", "\x80"), "latin1"));
      await build(page, "taps");
      const result = path.join(lists.dir, "result-expected.txt");
      spawnSync(lists.tree, ["--encoding", "windows-1252", "-o", result, file.replace(/utf8\.txt$/, "latin1.txt")]);
      assert.deepEqual(await saved("#save-result", "result.txt"), fs.readFileSync(result));
    }
    assert.deepEqual(page.requests.filter((u) => !u.startsWith("blob:")), []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("Cancel ends a long build at once; the next build runs", async () => {
    const page = await wordsPage(PHONE);
    const words = dictionaryWords(20000, 5);
    await page.evaluate((text) => {
      document.getElementById("word-list").value = text;
    }, words.join("\n"));
    await page.select("#set-slip", "any");
    await page.select("#set-goal", "fewest-questions");
    await tap(page, "#build");
    await page.waitForFunction(() => document.getElementById("build-status").textContent.startsWith("Building"));
    assert.equal(await page.$eval("#cancel", (b) => b.hidden), false);
    await tap(page, "#cancel");
    await page.waitForFunction(() => document.getElementById("build-status").textContent === "Cancelled.");
    assert.equal(await page.$eval("#cancel", (b) => b.hidden), true);
    await page.evaluate(() => {
      document.getElementById("word-list").value = "Leo\nVirgo\n";
    });
    await page.select("#set-slip", "none");
    await page.select("#set-goal", "first");
    await build(page, "taps");
    assert.equal((await shown(page)).lines, program(["Leo", "Virgo"], []).lines);
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
