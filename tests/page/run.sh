#!/bin/sh
# Runs the phone page's tests in Chromium. Exits 77 (skipped) only where node
# or Chromium is not installed; scripts/deps installs both.
dir=$(dirname "$0")
if ! command -v node >/dev/null 2>&1; then
  echo "node is not installed: the page's browser tests are skipped"
  exit 77
fi
if [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "${CHROMIUM:-/usr/bin/chromium} is not installed: the page's browser tests are skipped"
  exit 77
fi
if [ ! -d "$dir/node_modules/puppeteer-core" ]; then
  echo "puppeteer-core is missing: run scripts/deps (npm ci in $dir)"
  exit 1
fi
exec node --test "$dir/page.test.mjs" "$dir/core.test.mjs" "$dir/words.test.mjs"
