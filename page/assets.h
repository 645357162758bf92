#pragma once

#include <array>
#include <string_view>

namespace orvella::page {

// The page as the build made it from page.html, page.css and page.js: the
// text before the title, between the title and the tree's data, and after it.
extern const std::array<std::string_view, 3> kPageParts;

}  // namespace orvella::page
