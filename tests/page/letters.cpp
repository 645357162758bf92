// The program's own answers to the page's quiz: for every Windows-1252
// character from 0x20 to 0xFF typed, the letters a question may ask that it
// counts as, and which kind chosen counts as which kind asked. The page's
// test in Chromium holds the page's JavaScript to them (page.test.mjs).
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "listfile/cp1252.h"
#include "tree/questions.h"
#include "tree/quiz.h"

int main() {
  using orvella::Kind;
  nlohmann::ordered_json letters = nlohmann::ordered_json::array();
  std::string every;
  for (int a = 0x20; a <= 0xFF; ++a) every += static_cast<char>(a);
  for (int t = 0x20; t <= 0xFF; ++t) {
    std::string asks;
    for (const char a : every)
      if (orvella::Matches(static_cast<unsigned char>(t), {{Kind::Contains, static_cast<unsigned char>(a)}, true}))
        asks += a;
    letters.push_back({{"typed", orvella::Cp1252ToUtf8(std::string(1, static_cast<char>(t)))},
                       {"asks", orvella::Cp1252ToUtf8(asks)}});
  }
  std::cout << nlohmann::ordered_json{{"every", orvella::Cp1252ToUtf8(every)}, {"letters", letters}}.dump() << '\n';
  return std::cout.flush() ? 0 : 1;
}
