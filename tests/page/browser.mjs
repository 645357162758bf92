// Chromium as a phone, driven by puppeteer-core.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orvella-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--user-data-dir=" + profile,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new tab on a phone-sized screen that records every request other than
// the page itself and every error, and turns each request away. `prepare`
// runs in the page before its own script.
export async function open(browser, url, prepare) {
  const page = await browser.newPage();
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.setViewport(PHONE);
  page.requests = [];
  page.errors = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url() === url && request.isNavigationRequest()) return request.continue();
    page.requests.push(request.url());
    return request.abort();
  });
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") page.errors.push(m.text());
  });
  await page.goto(url);
  return page;
}

// What the page shows now.
export function state(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const visible = [...document.querySelectorAll(".mode")].find((m) => !m.hidden);
    return {
      mode: visible && visible.id,
      question: text("question"),
      path: text("path"),
      stage: text("stage-text"),
      quizWord: text("quiz-word"),
      quizPrompt: text("quiz-prompt"),
      quizBoxes: text("quiz-boxes"),
      quizSteps: [...document.querySelectorAll("#quiz-steps li")].map((li) => li.textContent),
      markup: document.querySelectorAll("#question *, #path *, #stage-text *, #quiz-word *, #quiz-steps li *").length,
    };
  });
}

// A tap at the middle of an element, scrolled into view first as a finger
// would scroll to it.
export async function tap(page, selector) {
  const element = await page.$(selector);
  await element.evaluate((e) => e.scrollIntoView({ block: "nearest" }));
  const box = await element.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
