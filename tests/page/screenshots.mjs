// Takes the README's pictures of the phone page: the zodiac signs' tree in
// Walk mode after two answers, and in Perform mode; with one overlooked
// letter, Walk at a word only a slip reaches; the Words tab after Build, at
// phone and at desktop size.
//   ORVELLA_TREE=build/bin/orvella-tree node tests/page/screenshots.mjs docs
import path from "node:path";

import { launch, open, tap } from "./browser.mjs";
import { Lists } from "./lists.mjs";

const out = process.argv[2] || "docs";
const zodiac = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius", "Capricorn",
  "Aquarius", "Pisces"];
const lists = new Lists();
const browser = await launch();
try {
  const { url } = lists.page(zodiac, [], "zodiac");
  const page = await open(browser, url);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await tap(page, "#yes");
  await tap(page, "#no");
  await page.screenshot({ path: path.join(out, "page-walk.png") });
  await tap(page, "#tab-perform");
  await page.touchscreen.tap(300, 400);
  await page.screenshot({ path: path.join(out, "page-perform.png") });

  const slips = lists.page(zodiac, ["--slip", "overlooked"], "zodiac-slips");
  const walk = await open(browser, slips.url);
  await walk.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  let node = slips.doc.tree;
  for (const yes of [true, false, true, false]) {  // then no to the end: a word only a slip reaches
    await tap(walk, yes ? "#yes" : "#no");
    node = yes ? node.yes : node.no;
  }
  while (!("word" in node)) {
    await tap(walk, "#no");
    node = node.no;
  }
  await walk.screenshot({ path: path.join(out, "page-slip.png") });

  // Words, on the page of no list the install ships: the zodiac built with
  // three misses and the fewest questions, at phone and at desktop size.
  const shipped = "file://" + path.resolve(path.dirname(lists.tree), "..", "share", "orvella.html");
  for (const [name, viewport] of [
    ["page-words.png", { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true }],
    ["page-words-desktop.png", { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false }],
  ]) {
    const words = await open(browser, shipped);
    await words.setViewport(viewport);
    await words.evaluate(() => localStorage.clear());
    await words.reload();
    await words.type("#word-list", zodiac.join("\n"));
    await words.select("#set-misses", "3");
    await words.select("#set-goal", "fewest-questions");
    await words.click("#build");
    await words.waitForFunction(() => document.getElementById("lines").textContent !== "");
    await words.evaluate(() => document.getElementById("settings").scrollIntoView());  // and the lines under them
    await words.screenshot({ path: path.join(out, name) });
  }
} finally {
  await browser.close();
  lists.remove();
}
