#pragma once
// Damaged copies of a reader's seed files, made the same way on every run,
// and the judgement of what an import made of one: refused with a box, come
// in whole, or come in short with a box that counts at least what is
// missing.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zoltest {

enum class MutantKind {
  kCut, kFlip, kRepeat, kWord,
  // The wider kinds, made in a series of their own.
  kInsert, kDelete, kSwap, kDuplicate, kLength, kNumber, kLine
};

inline const char* MutantKindName(MutantKind kind) {
  switch (kind) {
    case MutantKind::kCut: return "cut";
    case MutantKind::kFlip: return "bits flipped";
    case MutantKind::kRepeat: return "bytes repeated";
    case MutantKind::kWord: return "word set to an extreme";
    case MutantKind::kInsert: return "bytes inserted";
    case MutantKind::kDelete: return "bytes deleted";
    case MutantKind::kSwap: return "records swapped";
    case MutantKind::kDuplicate: return "record duplicated";
    case MutantKind::kLength: return "length off";
    case MutantKind::kNumber: return "number replaced";
    case MutantKind::kLine: return "line duplicated or deleted";
  }
  return "?";
}

// The first four kinds, in the order the first series takes them, and the
// wider ones. The series are apart so that a mutant's number names the same
// mutant whatever kinds are added later.
inline constexpr MutantKind kFirstKinds[] = {MutantKind::kCut, MutantKind::kFlip, MutantKind::kRepeat,
                                             MutantKind::kWord};
inline constexpr MutantKind kWiderKinds[] = {MutantKind::kInsert, MutantKind::kDelete, MutantKind::kSwap,
                                             MutantKind::kDuplicate, MutantKind::kLength, MutantKind::kNumber,
                                             MutantKind::kLine};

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

// The lines of a text: [start, end) of each, its line end included.
inline std::vector<std::pair<std::size_t, std::size_t>> LinesOf(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      out.emplace_back(start, i + 1);
      start = i + 1;
    }
  if (start < text.size()) out.emplace_back(start, text.size());
  return out;
}

// The texts a number of a text file is replaced with: huge, negative, not a
// number, or nothing (the number's own negative is added by the caller).
inline constexpr const char* kReplacedNumbers[] = {"1e308", "184467440737095516160", "-2147483649", "nan", ""};

// The wider kinds. Records are the lines of a text and spans of 2 to 48
// bytes of other files; "the middle" is the file less its first and last
// tenth.
inline void MutateWider(std::string& b, MutantKind kind, std::mt19937& random, std::string& what) {
  const auto below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
  const std::size_t size = b.size();
  const auto middle = [&] { return size / 10 + below(size - size / 5 + 1); };
  const bool text = LooksLikeText(b);
  const auto lines = text ? LinesOf(b) : std::vector<std::pair<std::size_t, std::size_t>>{};
  const auto span = [&] { return 2 + below(47); };
  switch (kind) {
    case MutantKind::kInsert: {
      const std::size_t at = middle(), n = 1 + below(16);
      std::string bytes;
      for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(text && size > 0 ? b[below(size)] : static_cast<char>(below(256)));
      b.insert(std::min(at, size), bytes);
      what = std::to_string(n) + " bytes inserted at " + std::to_string(std::min(at, size));
      break;
    }
    case MutantKind::kDelete: {
      const std::size_t at = std::min(middle(), size), n = std::min(1 + below(16), size - at);
      b.erase(at, n);
      what = std::to_string(n) + " bytes deleted at " + std::to_string(at);
      break;
    }
    case MutantKind::kSwap: {
      if (lines.size() >= 3) {
        const std::size_t i = below(lines.size() - 1), j = std::min(lines.size() - 1, i + 1 + below(8));
        const auto [a0, a1] = lines[i];
        const auto [c0, c1] = lines[j];
        b = b.substr(0, a0) + b.substr(c0, c1 - c0) + b.substr(a1, c0 - a1) + b.substr(a0, a1 - a0) + b.substr(c1);
        what = "lines " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " swapped";
      } else if (size >= 8) {
        const std::size_t n1 = std::min(span(), size / 4), n2 = std::min(span(), size / 4);
        const std::size_t at = std::min(middle(), size - n1 - n2);
        b = b.substr(0, at) + b.substr(at + n1, n2) + b.substr(at, n1) + b.substr(at + n1 + n2);
        what = "the " + std::to_string(n1) + " bytes at " + std::to_string(at) + " swapped with the " +
               std::to_string(n2) + " after them";
      }
      break;
    }
    case MutantKind::kDuplicate: {
      if (lines.size() >= 3) {
        const std::size_t i = below(lines.size()), j = std::min(lines.size(), i + 1 + below(8));
        const std::size_t to = j == lines.size() ? size : lines[j].first;
        b.insert(to, b.substr(lines[i].first, lines[i].second - lines[i].first));
        what = "line " + std::to_string(i + 1) + " copied before line " + std::to_string(j + 1);
      } else if (size >= 4) {
        const std::size_t n = std::min(span(), size / 2), at = std::min(middle(), size - n);
        const std::size_t to = std::min(size, at + n + below(64));
        b.insert(to, b.substr(at, n));
        what = "the " + std::to_string(n) + " bytes at " + std::to_string(at) + " copied to " + std::to_string(to);
      }
      break;
    }
    case MutantKind::kLength: {
      const long off = static_cast<long>(1 + below(16)) * (below(2) == 1 ? -1 : 1);
      std::vector<std::pair<std::size_t, std::size_t>> counts;
      if (text)
        for (const auto& [start, end] : NumbersOf(b))
          if (b.find('.', start) >= end) counts.emplace_back(start, end);
      if (!counts.empty()) {
        const auto [start, end] = counts[below(counts.size())];
        const long was = std::atol(b.substr(start, end - start).c_str());
        const std::string now = std::to_string(was + off);
        what = "the whole number at " + std::to_string(start) + " (" + b.substr(start, end - start) + ") set to " + now;
        b.replace(start, end - start, now);
        break;
      }
      // A word whose value the file's size could be a length of: 4 bytes or
      // 2, little-endian or big, first from a place in the middle on.
      const std::size_t width = below(2) == 1 ? 2 : 4;
      const bool big = below(2) == 1;
      if (size < width) break;
      const auto read = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < width; ++k)
          v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * (big ? width - 1 - k : k));
        return v;
      };
      const std::size_t from = std::min(middle(), size - width);
      std::size_t at = from;
      for (std::size_t tried = 0; tried + width <= size; ++tried) {
        const std::size_t p = (from + tried) % (size - width + 1);
        const std::uint32_t v = read(p);
        if (v >= 1 && v <= size) {
          at = p;
          break;
        }
      }
      const std::uint32_t was = read(at);
      const std::uint32_t mask = width == 2 ? 0xFFFFu : 0xFFFFFFFFu;
      const std::uint32_t now = static_cast<std::uint32_t>(static_cast<long long>(was) + off) & mask;
      for (std::size_t k = 0; k < width; ++k)
        b[at + k] = static_cast<char>((now >> (8 * (big ? width - 1 - k : k))) & 0xFF);
      what = "the " + std::to_string(width * 8) + "-bit word at " + std::to_string(at) + (big ? " (big-endian, " : " (little-endian, ") +
             std::to_string(was) + ") set to " + std::to_string(now);
      break;
    }
    case MutantKind::kNumber: {
      const auto numbers = text ? NumbersOf(b) : std::vector<std::pair<std::size_t, std::size_t>>{};
      if (!numbers.empty()) {
        const auto [start, end] = numbers[below(numbers.size())];
        const std::size_t which = below(std::size(kReplacedNumbers) + 1);
        const std::string was = b.substr(start, end - start);
        const std::string now = which == std::size(kReplacedNumbers)
                                    ? (was[0] == '-' ? was.substr(1) : "-" + (was[0] == '+' ? was.substr(1) : was))
                                    : kReplacedNumbers[which];
        what = "the number at " + std::to_string(start) + " (" + was + ") replaced with \"" + now + "\"";
        b.replace(start, end - start, now);
      } else if (size >= 8) {
        // A real of 8 bytes or 4 made huge, negative or not a number.
        constexpr std::uint64_t kDoubles[] = {0x7FEFFFFFFFFFFFFFull, 0xFFEFFFFFFFFFFFFFull, 0x7FF8000000000000ull};
        constexpr std::uint32_t kFloats[] = {0x7F7FFFFFu, 0xFF7FFFFFu, 0x7FC00000u};
        const std::size_t which = below(3);
        const bool wide = below(2) == 1;
        const std::size_t width = wide ? 8 : 4, at = std::min(middle(), size - width);
        const std::uint64_t v = wide ? kDoubles[which] : kFloats[which];
        for (std::size_t k = 0; k < width; ++k) b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
        static constexpr const char* kNames[] = {"huge", "hugely negative", "not a number"};
        what = std::string("the ") + (wide ? "8" : "4") + "-byte real at " + std::to_string(at) + " made " + kNames[which];
      }
      break;
    }
    case MutantKind::kLine: {
      const bool drop = below(2) == 1;
      if (lines.size() >= 2) {
        const auto [start, end] = lines[below(lines.size())];
        if (drop)
          b.erase(start, end - start);
        else
          b.insert(end, b.substr(start, end - start));
        what = std::string("the line at ") + std::to_string(start) + (drop ? " deleted" : " duplicated");
      } else if (size >= 4) {
        const std::size_t n = std::min(span(), size / 2), at = std::min(middle(), size - n);
        if (drop)
          b.erase(at, n);
        else
          b.insert(at + n, b.substr(at, n));
        what = "the " + std::to_string(n) + " bytes at " + std::to_string(at) + (drop ? " deleted" : " duplicated");
      }
      break;
    }
    default: break;
  }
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
    case MutantKind::kInsert:
    case MutantKind::kDelete:
    case MutantKind::kSwap:
    case MutantKind::kDuplicate:
    case MutantKind::kLength:
    case MutantKind::kNumber:
    case MutantKind::kLine: MutateWider(b, kind, random, m.what); break;
  }
  m.bytes = std::move(b);
  return m;
}

// Mutant number index of the seeds: the kinds in turn, and the files in turn
// within each kind, with the seed firstSeed + index.
template <std::size_t N = std::size(kFirstKinds)>
inline Mutant MutantAt(const SeedFiles& seeds, int index, std::uint32_t firstSeed,
                       const MutantKind (&kinds)[N] = kFirstKinds) {
  const auto& file = seeds[static_cast<std::size_t>(index) / N % seeds.size()];
  return Mutate(file, kinds[static_cast<std::size_t>(index) % N], firstSeed + static_cast<std::uint32_t>(index));
}

// The first count mutants of the seeds and those of the numbers kept: the
// ones that once failed beyond the first count.
template <std::size_t N = std::size(kFirstKinds)>
inline std::vector<Mutant> MakeMutants(const SeedFiles& seeds, int count, std::uint32_t firstSeed,
                                       const std::vector<int>& kept = {}, const MutantKind (&kinds)[N] = kFirstKinds) {
  std::vector<Mutant> out;
  if (seeds.empty()) return out;
  for (int i = 0; i < count; ++i) out.push_back(MutantAt(seeds, i, firstSeed, kinds));
  for (const int i : kept)
    if (i >= count) out.push_back(MutantAt(seeds, i, firstSeed, kinds));
  return out;
}

// The seeds of the wider series are this far from the first series' own.
inline constexpr std::uint32_t kWiderSeedOffset = 50000;

// The first series' mutants and the wider series' (with their own kept
// numbers), one after the other.
inline std::vector<Mutant> MakeAllMutants(const SeedFiles& seeds, int count, int widerCount, std::uint32_t firstSeed,
                                          const std::vector<int>& kept = {}, const std::vector<int>& widerKept = {}) {
  std::vector<Mutant> out = MakeMutants(seeds, count, firstSeed, kept);
  for (Mutant& m : MakeMutants(seeds, widerCount, firstSeed + kWiderSeedOffset, widerKept, kWiderKinds))
    out.push_back(std::move(m));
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
  // Lines and bytes moved, copied, taken out or put in: plain text still,
  // when every byte is.
  if (m.kind == MutantKind::kInsert || m.kind == MutantKind::kDelete || m.kind == MutantKind::kSwap ||
      m.kind == MutantKind::kDuplicate || m.kind == MutantKind::kLine)
    return std::all_of(m.bytes.begin(), m.bytes.end(), plain);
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

// The number after the first "left out: " of a box; LONG_MAX for a box that
// says what followed a place of the file cannot be counted.
inline long LeftOutAfterColon(const std::string& box) {
  if (box.find("cannot be counted") != std::string::npos) return LONG_MAX;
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

// Empty when what a cut copy of a file brought is sound beside the cuts of
// the same file: a cut brings what came before it, so a longer cut never
// brings fewer entities than a shorter one, the file less its last byte
// brings all but the last of the whole file's entities, and less its last
// kLastBytes bytes one of them at least. cuts: the length of each cut copy
// and the entities it brought; lastByte, lastBytes: what the file less its
// last byte and less its last kLastBytes brought.
inline constexpr std::size_t kLastBytes = 16;
inline std::string CutsVerdict(std::vector<std::pair<std::size_t, int>> cuts, int whole, int lastByte, int lastBytes) {
  std::string out;
  if (lastByte < whole - 1)
    out += "less its last byte it brings " + std::to_string(lastByte) + " of " + std::to_string(whole) + " entities; ";
  if (whole >= 2 && lastBytes < 1)
    out += "less its last " + std::to_string(kLastBytes) + " bytes it brings nothing of " + std::to_string(whole) +
           " entities; ";
  std::sort(cuts.begin(), cuts.end());
  int most = 0;
  std::size_t mostAt = 0;
  for (const auto& [length, total] : cuts) {
    if (total < most)
      out += "cut to " + std::to_string(length) + " bytes it brings " + std::to_string(total) + " entities, cut to " +
             std::to_string(mostAt) + " it brought " + std::to_string(most) + "; ";
    if (total > most) most = total, mostAt = length;
  }
  return out;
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
