#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tree/order.h"
#include "tree/work.h"

namespace orvella {

// A set of questions, each by its place (see QuestionSet). A word's own
// signature is the set of "contains" questions it answers yes to, its
// distinct upper-case-folded letters: whether a word answers yes to a letter
// depends on nothing else, so two words with the same signature can never be
// told apart.
class Signature {
 public:
  Signature() = default;
  explicit Signature(std::string_view word);

  bool Has(unsigned char letter) const { return (bits_[letter >> 6] >> (letter & 63)) & 1U; }
  void Add(unsigned char letter) { bits_[letter >> 6] |= std::uint64_t{1} << (letter & 63); }
  Signature& operator&=(const Signature& other) {
    for (int w = 0; w < 4; ++w) bits_[w] &= other.bits_[w];
    return *this;
  }
  Signature& operator|=(const Signature& other) {
    for (int w = 0; w < 4; ++w) bits_[w] |= other.bits_[w];
    return *this;
  }

  // Calls f(letter) for every letter of the set, in ascending byte order.
  template <class F>
  void ForEach(F&& f) const {
    for (int w = 0; w < 4; ++w)
      for (std::uint64_t b = bits_[w]; b != 0; b &= b - 1)
        f(static_cast<unsigned char>(w * 64 + std::countr_zero(b)));
  }

  friend bool operator==(const Signature&, const Signature&) = default;
  friend std::strong_ordering operator<=>(const Signature& a, const Signature& b) {
    return CompareArrays(a.bits_, b.bits_);
  }

 private:
  std::array<std::uint64_t, 4> bits_{};
};

// How many words can at most have a tree when k letters split them: a word is
// identified by the set of letters it answered no to, at most `allowance` of
// k. Past a very large number, that number.
std::uint64_t Capacity(int k, int allowance);

// Whether `words` words whose letters split them `splitting` ways (letters
// some but not all of them hold) are too many for any tree with `allowance`
// no answers: each word is told by the letters it answers no to.
bool BeyondCapacity(std::size_t words, int splitting, int allowance);

// Whether a set of words, given by their signatures, has a letter tree in
// which no path meets more than `allowance` no answers. Order does not matter.
// The steps go to `work`, if given; once it is exhausted the answer is false
// and means nothing.
//
// With `words`, the signatures are spellings and words[i] tells whose: a
// leaf may then hold several spellings of one word, and every word's
// spellings must stand together in the set.
bool Solvable(std::span<const Signature> set, int allowance, Work* work = nullptr,
              std::span<const std::uint32_t> words = {});

// The same for a set known to hold no two equal signatures of different words.
bool SolvableDistinct(std::span<const Signature> set, int allowance, Work* work = nullptr,
                      std::span<const std::uint32_t> words = {});

}  // namespace orvella
