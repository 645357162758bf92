#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvella {

// A set of words of a fixed list, one bit per word; the bits ascend with the
// list's order. Splitting a set by a letter is a few word-wide operations.
class WordSet {
 public:
  explicit WordSet(std::size_t size = 0) : bits_((size + 63) / 64) {}

  // Every word of a list of `size`.
  static WordSet All(std::size_t size) {
    WordSet all(size);
    for (auto& b : all.bits_) b = ~std::uint64_t{0};
    if (size % 64) all.bits_.back() = (std::uint64_t{1} << (size % 64)) - 1;
    return all;
  }

  void Add(std::size_t id) { bits_[id / 64] |= std::uint64_t{1} << (id % 64); }
  bool Has(std::size_t id) const { return (bits_[id / 64] >> (id % 64)) & 1U; }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto b : bits_) n += static_cast<std::size_t>(std::popcount(b));
    return n;
  }
  bool Empty() const {
    for (auto b : bits_)
      if (b) return false;
    return true;
  }

  // The 64-bit blocks, for loops that combine several sets at once.
  std::size_t Blocks() const { return bits_.size(); }
  std::uint64_t* Data() { return bits_.data(); }
  const std::uint64_t* Data() const { return bits_.data(); }

  // Calls f(id) for every member, in ascending order.
  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t w = 0; w < bits_.size(); ++w)
      for (std::uint64_t b = bits_[w]; b != 0; b &= b - 1) f(w * 64 + static_cast<std::size_t>(std::countr_zero(b)));
  }
  // The first and the last member; the set must not be empty.
  std::size_t First() const {
    std::size_t w = 0;
    while (bits_[w] == 0) ++w;
    return w * 64 + static_cast<std::size_t>(std::countr_zero(bits_[w]));
  }
  std::size_t Last() const {
    std::size_t w = bits_.size() - 1;
    while (bits_[w] == 0) --w;
    return w * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits_[w]));
  }

  // The members that are (or, with `in` false, are not) in `other`.
  WordSet Within(const WordSet& other, bool in) const {
    WordSet r = *this;
    for (std::size_t w = 0; w < r.bits_.size(); ++w) r.bits_[w] &= in ? other.bits_[w] : ~other.bits_[w];
    return r;
  }
  std::size_t CountWithin(const WordSet& other) const {
    std::size_t n = 0;
    for (std::size_t w = 0; w < bits_.size(); ++w) n += static_cast<std::size_t>(std::popcount(bits_[w] & other.bits_[w]));
    return n;
  }
  std::size_t CountOutside(const WordSet& other) const {
    std::size_t n = 0;
    for (std::size_t w = 0; w < bits_.size(); ++w) n += static_cast<std::size_t>(std::popcount(bits_[w] & ~other.bits_[w]));
    return n;
  }
  WordSet& operator|=(const WordSet& other) {
    for (std::size_t w = 0; w < bits_.size(); ++w) bits_[w] |= other.bits_[w];
    return *this;
  }
  WordSet& operator-=(const WordSet& other) {
    for (std::size_t w = 0; w < bits_.size(); ++w) bits_[w] &= ~other.bits_[w];
    return *this;
  }

  // More words win; between equally many, the one that keeps the earliest
  // word where they differ.
  friend bool Better(const WordSet& a, const WordSet& b) {
    const std::size_t na = a.Count(), nb = b.Count();
    if (na != nb) return na > nb;
    for (std::size_t w = 0; w < a.bits_.size(); ++w)
      if (const auto diff = a.bits_[w] ^ b.bits_[w]) return (a.bits_[w] & diff & (~diff + 1)) != 0;
    return false;
  }

  friend bool operator==(const WordSet&, const WordSet&) = default;

  struct Hash {
    std::size_t operator()(const WordSet& s) const {
      std::uint64_t h = 0xcbf29ce484222325ULL;
      for (auto b : s.bits_) h = (h ^ b) * 0x100000001b3ULL;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };

 private:
  std::vector<std::uint64_t> bits_;
};

}  // namespace orvella
