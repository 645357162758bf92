// Seeded word lists and the pages orvella-tree makes of them.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

// SplitMix64, as the C++ tests' generator, so a seed is the same list everywhere.
export function rng(seed) {
  let state = BigInt.asUintN(64, BigInt(seed));
  return (n) => {
    state = BigInt.asUintN(64, state + 0x9e3779b97f4a7c15n);
    let z = state;
    z = BigInt.asUintN(64, (z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n);
    z = BigInt.asUintN(64, (z ^ (z >> 27n)) * 0x94d049bb133111ebn);
    z = z ^ (z >> 31n);
    return Number(z % BigInt(n));
  };
}

const VOWELS = "EEEEEEEEEEEEAAAAAAAAOOOOOOOIIIIIIIUUUY";
const CONSONANTS = "TTTTTTTTTNNNNNNNSSSSSSHHHHHHRRRRRRDDDDLLLLCCCMMMWWFFGGPPBBVKJXQZ";

// n different words that look like English ones.
export function dictionaryWords(n, seed) {
  const below = rng(seed);
  const words = new Set();
  while (words.size < n) {
    const length = 3 + below(7);
    let vowel = below(3) === 0;
    let w = "";
    while (w.length < length) {
      const pool = vowel ? VOWELS : CONSONANTS;
      w += pool[below(pool.length)];
      if (below(5) !== 0) vowel = !vowel;
    }
    words.add(w);
  }
  return [...words];
}

// n words of two such words each: more letters, so long lists still have trees.
export function compoundWords(n, seed) {
  const parts = dictionaryWords(2 * n, seed);
  return parts.filter((_, i) => i % 2 === 0).map((w, i) => w + parts[2 * i + 1]);
}

// The Windows-1252 character of each byte, as the program converts them: the
// five bytes the code page leaves out stand for U+0081 and the like. Written
// out, since node's own decoder takes the name for ISO-8859-1.
const HIGH = "\u20ac\x81\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\x8d\u017d\x8f" +
  "\x90\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\x9d\u017e\u0178";
export const cp1252 = {
  decode: (bytes) => [...bytes].map((b) => (b >= 0x80 && b < 0xa0 ? HIGH[b - 0x80] : String.fromCharCode(b))).join(""),
};

export class Lists {
  constructor() {
    this.tree = process.env.ORVELLA_TREE;
    if (!this.tree) throw new Error("ORVELLA_TREE names the orvella-tree program to test");
    this.dir = fs.mkdtempSync(path.join(fs.realpathSync(process.env.TMPDIR || "/tmp"), "orvella-page-"));
    this.count = 0;
  }

  // Writes the words (strings, or Buffers of Windows-1252 bytes) as a list
  // file and makes its page with `args`; returns the page's file and the
  // document --json prints for the same list and settings.
  page(words, args = [], name) {
    const base = path.join(this.dir, name || "list" + ++this.count);
    const bytes = Buffer.concat(words.map((w) => Buffer.concat([Buffer.isBuffer(w) ? w : Buffer.from(w, "latin1"), Buffer.from("\n")])));
    fs.writeFileSync(base + ".txt", bytes);
    execFileSync(this.tree, [...args, "--html", base + ".html", base + ".txt"]);
    const doc = JSON.parse(execFileSync(this.tree, [...args, "--json", base + ".txt"]).toString("utf8"));
    return { file: base + ".html", url: "file://" + base + ".html", doc };
  }

  // The words less those --suggest would drop with `misses`: a list that has a tree.
  solvable(words, misses) {
    const file = path.join(this.dir, "suggest.txt");
    fs.writeFileSync(file, words.join("\n") + "\n");
    const drop = new Set(execFileSync(this.tree, ["--misses", String(misses), "--suggest", file], { stdio: ["ignore", "pipe", "ignore"] })
      .toString("latin1").split("\n").filter(Boolean));
    return words.filter((w) => !drop.has(w));
  }

  remove() {
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

// Every word of a document's tree with the questions on its path.
export function leaves(doc) {
  const found = [];
  const visit = (node, steps) => {
    if ("word" in node) found.push({ leaf: node, steps });
    else {
      visit(node.no, [...steps, { node, yes: false }]);
      visit(node.yes, [...steps, { node, yes: true }]);
    }
  };
  if (doc.tree) visit(doc.tree, []);
  return found;
}
