#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "listfile/linelist.h"

namespace orvella {

// Lists performers use, for the figures the manual gives.
inline const LineList kZodiac{"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                              "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
inline const LineList kMonths{"January", "February", "March", "April", "May", "June",
                              "July", "August", "September", "October", "November", "December"};

// The words but those at the indices in `drop`, which are ascending.
inline LineList Without(const LineList& words, const std::vector<std::size_t>& drop) {
  LineList kept;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (!std::binary_search(drop.begin(), drop.end(), i)) kept.push_back(words[i]);
  return kept;
}

// The words in brackets, for a failure's message.
inline std::string Show(const LineList& words) {
  std::string s;
  for (const auto& w : words) s += "[" + w + "] ";
  return s;
}

}  // namespace orvella
