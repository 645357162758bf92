// The page's builds beside the program's, in one run: the zodiac and a list
// of 10,000 words (which has no tree, with two misses or with five), and
// those of its words that have one,
// each built by orvella-tree (the whole process, as a user
// waits for it) and by window.orvella.build in Chromium (the core compiled
// once before). Medians of several runs.
//   ORVELLA_TREE=build/bin/orvella-tree node bench/page_bench.mjs [RUNS]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { performance } from "node:perf_hooks";

import { launch, open } from "../tests/page/browser.mjs";
import { Lists, compoundWords } from "../tests/page/lists.mjs";

const runs = Number(process.argv[2] || 7);
const median = (times) => times.slice().sort((a, b) => a - b)[Math.floor(times.length / 2)];
const ZODIAC = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn",
  "Aquarius", "Pisces"];

const lists = new Lists();
const browser = await launch();
try {
  const empty = lists.page([], [], "bench");
  const page = await open(browser, empty.url);
  const started = performance.now();
  await page.evaluate(() => orvella.build("Leo\n", {}));
  console.log(`page: first build, with the core's compiling: ${(performance.now() - started).toFixed(1)} ms`);
  console.log(`page: ${(fs.statSync(empty.file).size / 1024).toFixed(0)} KB with its core`);
  const many = compoundWords(10000, 2026);
  const tree = lists.solvable(many, 5);
  const cases = [
    ["zodiac", ZODIAC, []],
    ["10,000 words", many, []],
    ["10,000 words, 5 misses", many, ["--misses", "5"]],
    [`the ${tree.length} of them that have a tree with 5 misses, fewest questions`, tree,
      ["--misses", "5", "--goal", "fewest-questions"]],
  ];
  for (const [name, words, args] of cases) {
    const text = words.join("\n") + "\n";
    // --misses 5 as {misses: 5}
    const settings = {};
    for (let i = 0; i < args.length; i += 2) settings[args[i].slice(2)] = args[i] === "--misses" ? Number(args[i + 1]) : args[i + 1];
    const file = path.join(lists.dir, "bench.txt");
    fs.writeFileSync(file, text, "latin1");
    const program = [];
    let lines = 0;
    for (let i = 0; i < runs; ++i) {
      const t = performance.now();
      const run = spawnSync(lists.tree, [...args, file], { maxBuffer: 1 << 28 });
      program.push(performance.now() - t);
      lines = run.stdout.toString("latin1").split("\n").length - 1;
    }
    const inPage = await page.evaluate((text, settings, runs) => {
      const times = [];
      let lines = 0;
      for (let i = 0; i < runs; ++i) {
        const t = performance.now();
        lines = orvella.build(text, settings).lines.length;
        times.push(performance.now() - t);
      }
      return { times, lines };
    }, text, settings, runs);
    if (inPage.lines !== lines) throw new Error(`${name}: the page gave ${inPage.lines} lines, the program ${lines}`);
    const p = median(program), q = median(inPage.times);
    console.log(`${name} (${lines} lines): program ${p.toFixed(1)} ms, page ${q.toFixed(1)} ms, page/program ${(q / p).toFixed(2)}`);
  }
  if (page.requests.length) throw new Error("the page made requests: " + page.requests.join(" "));
} finally {
  await browser.close();
  lists.remove();
}
