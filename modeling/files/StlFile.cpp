/*
 * Reads STL facets, text or binary, from an open file or from memory and hands them to a sink in
 * model lengths. Read judges the form by the first bytes, rewinds, and gives the whole input to
 * ReadText or ReadBinary, which call BeginSolid, Triangle and EndSolid in that order. The result's
 * status and, for text, its losses tell of damage found, while triangles already passed to the
 * sink stay there. The unit factor kept between calls is shared state, but the readers use only
 * the factor they are given.
 */
#include "files/StlFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/CLocaleNumbers.h"

namespace {

constexpr std::size_t kLineLimit = 512;
// The whole first line and the start of the next non-blank one must lie within these bytes, or the
// file is taken for binary.
constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kRecordsPerBlock = 4096;

float gUnitFactor = 1.0f;

// Bytes from a file or from memory, read front to back.
class ByteSource {
 public:
  // A null file selects the bytes, which are viewed, not copied, and must outlive the source.
  ByteSource(std::FILE* file, std::string_view bytes) : file_(file), bytes_(bytes) {}
  std::size_t Read(char* out, std::size_t n) {
    if (file_) return std::fread(out, 1, n, file_);
    // at_ never passes the size, so the subtraction cannot wrap; at the end it gives 0, which
    // LineReader takes as the end of the input.
    const std::size_t take = std::min(n, bytes_.size() - at_);
    std::memcpy(out, bytes_.data() + at_, take);
    at_ += take;
    return take;
  }
  bool Rewind() {
    at_ = 0;
    // The seek also clears the end-of-file mark that reading the head of a short file sets.
    return !file_ || std::fseek(file_, 0, SEEK_SET) == 0;
  }

 private:
  std::FILE* file_;
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::uint32_t Reversed(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

bool StlFileIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view StlFileTrimmed(std::string_view s) {
  while (!s.empty() && StlFileIsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && StlFileIsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::uint32_t StlFileLittleU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

float FloatAt(const unsigned char* p, bool swapped) {
  std::uint32_t bits = StlFileLittleU32(p);
  if (swapped) bits = Reversed(bits);
  return std::bit_cast<float>(bits);
}

void ReadBinary(ByteSource& in, std::uint64_t size, float factor, const StlProgress& progress, StlSink& sink,
                StlReadResult& out) {
  out.binary = true;
  // With 84 bytes of header and 50 a record, 134 bytes hold one facet and 184 hold two, while 133
  // or 135 are refused.
  if (size < kStlBinaryHeader + kStlBinaryRecord || (size - kStlBinaryHeader) % kStlBinaryRecord != 0) {
    out.status = StlReadStatus::BadSize;
    return;
  }
  const std::uint64_t n = (size - kStlBinaryHeader) / kStlBinaryRecord;
  unsigned char header[kStlBinaryHeader];
  if (in.Read(reinterpret_cast<char*>(header), sizeof header) != sizeof header) {
    out.status = StlReadStatus::BadSize;
    return;
  }
  const std::uint32_t count = StlFileLittleU32(header + 80);
  if (count != n) {
    // A big-endian count of 2 is read as 0x02000000 and reversed gives 2 again; when that matches
    // the size, the floats are reversed as well. On a mismatch reading goes on with the n taken
    // from the size.
    if (Reversed(count) == n)
      out.swapped = true;
    else
      out.status = StlReadStatus::CountMismatch;
  }
  sink.BeginSolid(n);
  std::vector<unsigned char> block(kRecordsPerBlock * kStlBinaryRecord);
  std::uint64_t left = n;
  std::uint64_t position = kStlBinaryHeader;
  while (left > 0) {
    if (progress) progress(position, size);
    const std::size_t records = static_cast<std::size_t>(std::min<std::uint64_t>(left, kRecordsPerBlock));
    const std::size_t bytes = records * kStlBinaryRecord;
    if (in.Read(reinterpret_cast<char*>(block.data()), bytes) != bytes) break;
    for (std::size_t r = 0; r < records; ++r) {
      // The 12 bytes skipped are the stored normal, which the sink does not get; the two attribute
      // bytes behind the corners are passed over by the record stride.
      const unsigned char* rec = block.data() + r * kStlBinaryRecord + 12;
      DPt3D corners[3];
      for (int v = 0; v < 3; ++v, rec += 12)
        corners[v] = DPt3D(FloatAt(rec, out.swapped) * factor, FloatAt(rec + 4, out.swapped) * factor,
                           FloatAt(rec + 8, out.swapped) * factor);
      sink.Triangle(corners);
    }
    left -= records;
    position += bytes;
  }
  sink.EndSolid();
}

// Lines of at most kLineLimit characters (the rest of a longer line is
// dropped); CR, LF and CR LF end a line.
class LineReader {
 public:
  explicit LineReader(ByteSource& in) : in_(in) {}
  // False only when the input ends before any character of a new line, so a last line without a
  // line end is still given. CR LF yields the line and then an empty one, which ReadText skips.
  bool Next(std::string& line) {
    line.clear();
    bool any = false;
    while (true) {
      if (at_ == end_) {
        end_ = in_.Read(buffer_, sizeof buffer_);
        at_ = 0;
        // Counts the bytes fetched into the buffer, not those parsed, so the reported position
        // moves in steps of up to 65536.
        consumed_ += end_;
        if (end_ == 0) return any;
      }
      const char c = buffer_[at_++];
      any = true;
      if (c == '\n' || c == '\r') return true;
      if (line.size() < kLineLimit) line.push_back(c);
    }
  }
  std::uint64_t Consumed() const { return consumed_; }

 private:
  ByteSource& in_;
  char buffer_[1 << 16];
  std::size_t at_ = 0, end_ = 0;
  std::uint64_t consumed_ = 0;
};

// False when the text does not begin with three numbers.
bool ParseNumbers(std::string_view rest, double (&v)[3]) {
  std::string text(rest);
  const char* at = text.c_str();
  for (double& value : v) {
    char* end = nullptr;
    const double d = CStrToD(at, &end);
    if (end == at) return false;
    value = std::isfinite(d) ? d : 0.0;
    at = end;
  }
  return true;
}

// The words of a text file's lines; a line of another first word is damage.
bool KnownWord(std::string_view word) {
  return word == "outer" || word == "endloop" || word == "endfacet" || word == "solid" || word == "endsolid" ||
         word == "facet" || word == "vertex";
}

void ReadText(ByteSource& in, std::uint64_t size, float factor, const StlProgress& progress, StlSink& sink,
              StlReadResult& out) {
  LineReader lines(in);
  std::string line;
  DPt3D corners[3];
  int cornerCount = 3;  // no facet open
  bool facetOpen = false, cornerDamaged = false;
  bool open = false;
  auto finish = [&] {
    if (open) sink.EndSolid();
    open = false;
  };
  // A facet ended before its third corner, or with a corner of no numbers.
  auto endFacet = [&] {
    // endfacet clears facetOpen, so the facet or endsolid line after it does not count the same
    // loss again.
    if (facetOpen && (cornerCount < 3 || cornerDamaged))
      out.losses.Add("facets", cornerDamaged ? "a corner is not three numbers" : "they end before their third corner");
    facetOpen = cornerDamaged = false;
    cornerCount = 3;
  };
  // A facet's third corner is taken once a line follows its own: the last
  // line of a file cut short may have lost digits.
  bool cornersDone = false;
  auto takeFacet = [&] {
    if (!cornersDone) return;
    cornersDone = false;
    if (!open) sink.BeginSolid(0);
    open = true;
    sink.Triangle(corners);
  };
  std::uint64_t lineNumber = 0;
  std::string_view lastWord;
  std::string last;
  while (lines.Next(line)) {
    // Must come before the line is handled: the vertex lines of a next facet would overwrite the
    // corners, and endsolid would end the solid ahead of its last triangle.
    takeFacet();
    if (progress && (++lineNumber & 0x3FF) == 0) progress(lines.Consumed(), size);
    const std::string_view text = StlFileTrimmed(line);
    if (text.empty()) continue;
    const std::size_t space = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : text.substr(space);
    // A copy, since word points into line, which the next pass overwrites. It is taken before the
    // word is checked, so an unknown last word also gives the status Cut.
    last.assign(word);
    if (!KnownWord(word)) {
      out.losses.Add("lines", "their first word is none of the form's");
      continue;
    }
    if (word == "endsolid") {
      endFacet();
      finish();
    } else if (word == "solid") {
      endFacet();
      finish();
    } else if (word == "facet") {
      endFacet();
      facetOpen = true;
      cornerCount = 0;
    } else if (word == "endfacet") {
      endFacet();
    } else if (word == "vertex" && cornerCount < 3) {
      double v[3] = {0, 0, 0};
      if (!ParseNumbers(rest, v)) cornerDamaged = true;
      corners[cornerCount++] = DPt3D(static_cast<float>(v[0] * factor), static_cast<float>(v[1] * factor),
                                     static_cast<float>(v[2] * factor));
      // One damaged corner keeps the whole facet from the sink, though its corners are still
      // counted; endFacet then records a single loss for it.
      cornersDone = cornerCount == 3 && !cornerDamaged;
    } else if (word == "vertex") {
      out.losses.Add("lines", "a facet has more than three corners");
    }
  }
  endFacet();
  finish();
  // The last word of a whole file is its "endsolid": what a file cut short
  // lost cannot be counted.
  if (last != "endsolid") out.status = StlReadStatus::Cut;
}

StlReadResult Read(ByteSource& in, std::uint64_t size, float factor, const StlProgress& progress, StlSink& sink) {
  StlReadResult out;
  if (size > kStlMaxFileSize) {
    out.status = StlReadStatus::TooLarge;
    return out;
  }
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadBytes)), '\0');
  head.resize(in.Read(head.data(), head.size()));
  if (!in.Rewind()) {
    out.status = StlReadStatus::BadSize;
    return out;
  }
  if (StlLooksLikeText(head))
    ReadText(in, size, factor, progress, sink, out);
  else
    ReadBinary(in, size, factor, progress, sink, out);
  return out;
}

}  // namespace

bool StlLooksLikeText(std::string_view head) {
  std::size_t at = 0;
  while (at < head.size() && StlFileIsBlank(head[at])) ++at;
  if (!StartsWith(head.substr(at), "solid")) return false;
  const std::size_t lineEnd = head.find_first_of("\r\n", at);
  if (lineEnd == std::string_view::npos) return false;
  // Skipping blanks from the line end also passes the LF of a CR LF and any empty lines before the
  // next word.
  at = lineEnd;
  while (at < head.size() && StlFileIsBlank(head[at])) ++at;
  const std::string_view next = head.substr(at);
  return StartsWith(next, "facet") || StartsWith(next, "endsolid");
}

float StlTakeUnitFactor(int unitsIndex) {
  static constexpr float kFactors[] = {1.0f, 12.0f, 0.03937008f, 0.39370078f, 39.37008f};
  // Index 2 stores 0.03937008, by which 25.4 millimetres become 1 inch; a later index of -1 or 5
  // returns that same factor.
  if (unitsIndex >= 0 && unitsIndex < 5) gUnitFactor = kFactors[unitsIndex];
  return gUnitFactor;
}

StlReadResult ReadStlFile(std::FILE* file, std::uint64_t size, float factor, StlSink& sink,
                          const StlProgress& progress) {
  ByteSource in(file, {});
  return Read(in, size, factor, progress, sink);
}

StlReadResult ReadStlBytes(std::string_view bytes, float factor) {
  // Keeps the solids in the result.
  struct Collect : StlSink {
    explicit Collect(std::vector<StlSolid>& s) : solids(s) {}
    void BeginSolid(std::uint64_t triangles) override {
      solids.emplace_back();
      // The count serves only to reserve room, for at most 1048576 triangles or 3145728 corners; a
      // larger mesh grows the vector as it is filled.
      solids.back().corners.reserve(static_cast<std::size_t>(3 * std::min<std::uint64_t>(triangles, 1u << 20)));
    }
    void Triangle(const DPt3D corners[3]) override {
      solids.back().corners.insert(solids.back().corners.end(), corners, corners + 3);
    }
    void EndSolid() override {}
    std::vector<StlSolid>& solids;
  };
  StlReadResult out;
  Collect collect(out.solids);
  ByteSource in(nullptr, bytes);
  StlReadResult read = Read(in, bytes.size(), factor, {}, collect);
  // Read returns a result without solids; those gathered through the sink's reference are moved in
  // last, when nothing more is added to them.
  read.solids = std::move(out.solids);
  return read;
}

