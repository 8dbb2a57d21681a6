#pragma once
// Damaged copies of a reader's seed files, made the same way on every run,
// and the judgement of what an import made of one: refused with a box, come
// in whole, or come in short with a box that counts at least what is
// missing.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zoltest {

enum class MutantKind { kCut, kFlip, kRepeat, kWord };

inline const char* MutantKindName(MutantKind kind) {
  switch (kind) {
    case MutantKind::kCut: return "cut";
    case MutantKind::kFlip: return "bits flipped";
    case MutantKind::kRepeat: return "bytes repeated";
    case MutantKind::kWord: return "word set to an extreme";
  }
  return "?";
}

// A reader's seed files: name and bytes.
using SeedFiles = std::vector<std::pair<std::string, std::string>>;

struct Mutant {
  std::string seedName;
  MutantKind kind = MutantKind::kCut;
  std::uint32_t seed = 0;
  std::string what;  // where and how the bytes were changed
  std::string bytes;

  std::string Describe() const {
    return seedName + ", " + MutantKindName(kind) + ", seed " + std::to_string(seed) + ": " + what;
  }
};

// Text when no byte of the start is 0 and nearly all are printable or white.
inline bool LooksLikeText(const std::string& bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), 4096);
  std::size_t odd = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return false;
    if (c < 0x20 && !std::isspace(c)) ++odd;
  }
  return n > 0 && odd * 50 <= n;
}

// The four extremes a word is set to: 0, -1, 2^31-1 and 2^31.
inline constexpr std::uint32_t kExtremeWords[] = {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u};
inline constexpr const char* kExtremeNumbers[] = {"0", "-1", "2147483647", "2147483648"};

// The decimal numbers of a text: [start, end) of each.
inline std::vector<std::pair<std::size_t, std::size_t>> NumbersOf(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    if ((text[i] == '-' || text[i] == '+') && i + 1 < text.size()) ++i;
    if (!std::isdigit(static_cast<unsigned char>(text[i])) ||
        (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '.'))) {
      i = start + 1;
      continue;
    }
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    out.emplace_back(start, i);
  }
  return out;
}

// One damaged copy of bytes; the same kind and seed give the same copy.
inline Mutant Mutate(const std::pair<std::string, std::string>& file, MutantKind kind, std::uint32_t seed) {
  Mutant m;
  m.seedName = file.first;
  m.kind = kind;
  m.seed = seed;
  std::mt19937 random(seed);
  const auto below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
  std::string b = file.second;
  const std::size_t size = b.size();
  switch (kind) {
    case MutantKind::kCut: {
      const std::size_t at = size > 1 ? 1 + below(size - 1) : 0;
      b.resize(at);
      m.what = "cut to " + std::to_string(at) + " of " + std::to_string(size) + " bytes";
      break;
    }
    case MutantKind::kFlip: {
      const std::size_t flips = 1 + below(8);
      m.what = "bits flipped at";
      for (std::size_t i = 0; i < flips && size > 0; ++i) {
        const std::size_t at = below(size);
        const int bit = static_cast<int>(below(8));
        b[at] = static_cast<char>(static_cast<unsigned char>(b[at]) ^ (1u << bit));
        m.what += " " + std::to_string(at) + "." + std::to_string(bit);
      }
      break;
    }
    case MutantKind::kRepeat: {
      const std::size_t length = 1 + below(std::min<std::size_t>(size, 64));
      const std::size_t at = below(size - std::min(size, length) + 1);
      b.insert(at + length, b.substr(at, length));
      m.what = std::to_string(length) + " bytes from " + std::to_string(at) + " repeated";
      break;
    }
    case MutantKind::kWord: {
      const std::size_t which = below(4);
      const std::vector<std::pair<std::size_t, std::size_t>> numbers =
          LooksLikeText(b) ? NumbersOf(b) : std::vector<std::pair<std::size_t, std::size_t>>{};
      if (!numbers.empty()) {
        const auto [start, end] = numbers[below(numbers.size())];
        m.what = "the number at " + std::to_string(start) + " (" + b.substr(start, end - start) + ") set to " +
                 kExtremeNumbers[which];
        b.replace(start, end - start, kExtremeNumbers[which]);
      } else if (size >= 4) {
        const std::size_t at = below(size - 3);
        const bool big = below(2) == 1;
        const std::uint32_t v = kExtremeWords[which];
        for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * (big ? 3 - k : k))) & 0xFF);
        m.what = std::string("the word at ") + std::to_string(at) + " set to " + kExtremeNumbers[which] +
                 (big ? " (big-endian)" : " (little-endian)");
      }
      break;
    }
  }
  m.bytes = std::move(b);
  return m;
}

// Mutant number index of the seeds: the kinds in turn, and the files in turn
// within each kind, with the seed firstSeed + index.
inline Mutant MutantAt(const SeedFiles& seeds, int index, std::uint32_t firstSeed) {
  constexpr MutantKind kinds[] = {MutantKind::kCut, MutantKind::kFlip, MutantKind::kRepeat, MutantKind::kWord};
  const auto& file = seeds[static_cast<std::size_t>(index / 4) % seeds.size()];
  return Mutate(file, kinds[index % 4], firstSeed + static_cast<std::uint32_t>(index));
}

// The first count mutants of the seeds and those of the numbers kept: the
// ones that once failed beyond the first count.
inline std::vector<Mutant> MakeMutants(const SeedFiles& seeds, int count, std::uint32_t firstSeed,
                                       const std::vector<int>& kept = {}) {
  std::vector<Mutant> out;
  if (seeds.empty()) return out;
  for (int i = 0; i < count; ++i) out.push_back(MutantAt(seeds, i, firstSeed));
  for (const int i : kept)
    if (i >= count) out.push_back(MutantAt(seeds, i, firstSeed));
  return out;
}

// Whether the mutant of a text seed is a text file as sound as the seed, of
// other content: cut at a line end, or its bits flipped into other plain
// characters. A format that holds no count of its lines cannot tell it from
// one written so.
inline bool IsOtherPlainText(const std::string& seed, const Mutant& m) {
  const auto plain = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (u >= 0x20 || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v' || u == 0x1A);
  };
  if (m.kind == MutantKind::kCut)
    return !m.bytes.empty() && (m.bytes.back() == '\n' || m.bytes.back() == '\r');
  if (m.kind != MutantKind::kFlip || m.bytes.size() != seed.size()) return false;
  for (std::size_t i = 0; i < seed.size(); ++i)
    if (seed[i] != m.bytes[i] && !plain(m.bytes[i])) return false;
  return true;
}

// What one import made: the entities of each kind that came in and the
// boxes it showed.
struct ImportOutcome {
  std::map<std::string, int> byKind;
  std::vector<std::string> boxes;

  int Total() const {
    int total = 0;
    for (const auto& [kind, count] : byKind) total += count;
    return total;
  }
};

// The number of items a box says were left out; -1 when it gives none,
// LONG_MAX when it says the rest of the file cannot be counted.
using LeftOutCount = std::function<long(const std::string& box)>;

// The number after the first "left out: " of a box.
inline long LeftOutAfterColon(const std::string& box) {
  const std::string key = "left out: ";
  const std::size_t at = box.find(key);
  if (at == std::string::npos) return -1;
  long n = 0;
  std::size_t i = at + key.size();
  if (i >= box.size() || !std::isdigit(static_cast<unsigned char>(box[i]))) return -1;
  for (; i < box.size() && std::isdigit(static_cast<unsigned char>(box[i])); ++i)
    n = n > (LONG_MAX - 9) / 10 ? LONG_MAX : n * 10 + (box[i] - '0');
  return n;
}

// Empty when the mutant's import is sound against the whole file's: refused
// with a box, every kind as many as the whole file's, or short by no more
// than its boxes count; else what is wrong.
inline std::string MutantVerdict(const ImportOutcome& whole, const ImportOutcome& got, const LeftOutCount& leftOut) {
  long missing = 0;
  std::string short_;
  for (const auto& [kind, count] : whole.byKind) {
    const auto it = got.byKind.find(kind);
    const int have = it == got.byKind.end() ? 0 : it->second;
    if (have < count) {
      missing += count - have;
      short_ += " " + kind + " " + std::to_string(have) + " of " + std::to_string(count) + ";";
    }
  }
  if (missing == 0) return {};
  if (got.Total() == 0) return got.boxes.empty() ? "nothing came in and no box said why" : std::string();
  long told = 0;
  for (const std::string& box : got.boxes)
    if (const long n = leftOut(box); n > 0) told = n == LONG_MAX || told > LONG_MAX - n ? LONG_MAX : told + n;
  if (told >= missing) return {};
  std::string boxes;
  for (const std::string& box : got.boxes) boxes += "\n  box: " + box;
  boxes += "\n  came in:";
  for (const auto& [kind, count] : got.byKind) boxes += " " + kind + " " + std::to_string(count) + ";";
  return "came in short by " + std::to_string(missing) + " (" + short_ + " ) but the boxes count " +
         std::to_string(told) + (boxes.empty() ? " (no box)" : boxes);
}

}  // namespace zoltest

namespace zoltest {

// The mutants with the first bytes of their seeds put back: a format told
// by its first bytes (a DWG file's version) reaches its reader's road
// however the copy was damaged. A cut shorter than the head is left as cut.
inline void KeepHeads(std::vector<Mutant>& mutants, const SeedFiles& seeds, std::size_t head) {
  for (Mutant& m : mutants)
    for (const auto& [name, bytes] : seeds)
      if (name == m.seedName)
        m.bytes.replace(0, std::min({head, m.bytes.size(), bytes.size()}), bytes.substr(0, std::min({head, m.bytes.size(), bytes.size()})));
}

}  // namespace zoltest
