#pragma once

#include <array>
#include <compare>
#include <cstddef>

namespace orvella {

// Arrays compared element by element, as a defaulted <=> over a std::array
// member would, for the standard libraries (WebAssembly's among them) whose
// std::array has no <=> of its own.
template <class T, std::size_t N>
constexpr std::strong_ordering CompareArrays(const std::array<T, N>& a, const std::array<T, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? std::strong_ordering::less : std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

}  // namespace orvella
