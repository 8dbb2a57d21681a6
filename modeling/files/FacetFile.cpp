#include "files/FacetFile.h"

#include <cerrno>
#include <cmath>

#include "base/CLocaleNumbers.h"

namespace {

// The shortest lines of a vertex ("0 0 0") and of a facet ("1 2 3 0").
constexpr std::size_t kVertexLineBytes = 6;
constexpr std::size_t kFacetLineBytes = 8;

class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // False at the end or for a line above the limit.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line.size() <= kFacetLineLimit;
  }
  std::size_t BytesLeft() const { return at_ >= text_.size() ? 0 : text_.size() - at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Whole numbers of a line; false when fewer than count are there.
bool Longs(std::string_view line, long* out, int count) {
  const std::string text(line);
  const char* at = text.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    errno = 0;
    const long v = CStrToL(at, &end, 10);
    if (end == at || errno == ERANGE) return false;
    out[i] = v;
    at = end;
  }
  return true;
}

bool Floats(std::string_view line, float* out) {
  const std::string text(line);
  const char* at = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const double v = CStrToD(at, &end);
    if (end == at || !std::isfinite(v)) return false;
    out[i] = static_cast<float>(v);
    at = end;
  }
  return true;
}

bool ReadObject(Lines& lines, FacetObject& object) {
  std::string_view line;
  long n = 0;
  if (!lines.Next(line) || !lines.Next(line) || !lines.Next(line) || !Longs(line, &n, 1)) return false;
  if (n <= 0 || static_cast<std::size_t>(n) > lines.BytesLeft() / kVertexLineBytes) return false;
  object.vertices.reserve(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    float v[3];
    if (!lines.Next(line) || !Floats(line, v)) return false;
    object.vertices.emplace_back(v[0], v[1], v[2]);
  }
  long parts = 0;
  if (!lines.Next(line) || !Longs(line, &parts, 1) || parts < 0 ||
      static_cast<std::size_t>(parts) > lines.BytesLeft() / kFacetLineBytes)
    return false;
  for (long p = 0; p < parts; ++p) {
    FacetPart part;
    std::string_view name, counts;
    long header[2];
    if (!lines.Next(name) || !lines.Next(counts) || !Longs(counts, header, 2)) return false;
    part.name = std::string(name);
    part.countLine = std::string(counts);
    const long f = header[0];
    if (f < 0 || static_cast<std::size_t>(f) > lines.BytesLeft() / kFacetLineBytes) return false;
    const int numbers = header[1] == 3 ? 4 : 5;
    part.faces.reserve(static_cast<std::size_t>(f));
    for (long j = 0; j < f; ++j) {
      long v[5] = {0, 0, 0, 0, 0};
      if (!lines.Next(line) || !Longs(line, v, numbers)) return false;
      const long colour = numbers == 4 ? v[3] : v[4];
      if (numbers == 4) v[3] = 0;
      std::array<int, 4> face{};
      for (int k = 0; k < 4; ++k) {
        if (k == 3 && v[3] == 0) {
          face[3] = -1;
          break;
        }
        if (v[k] < 1 || v[k] > n) return false;
        face[static_cast<std::size_t>(k)] = static_cast<int>(v[k] - 1);
      }
      if (j == 0) part.firstColour = colour;
      part.faces.push_back(face);
    }
    object.parts.push_back(std::move(part));
  }
  return true;
}

std::string OneLine(const std::string& name) {
  std::string s = name.substr(0, kFacetLineLimit);
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

FacetReadStatus ReadFacetText(std::string_view text, std::vector<FacetObject>& out, long* counted) {
  Lines lines(text);
  std::string_view line;
  long count = 0;
  if (counted) *counted = -1;
  if (!lines.Next(line) || !lines.Next(line) || !Longs(line, &count, 1) || count < 0) return FacetReadStatus::Damaged;
  // An object takes five lines at least.
  if (static_cast<std::size_t>(count) > lines.BytesLeft() / 10) return FacetReadStatus::Damaged;
  if (counted) *counted = count;
  for (long i = 0; i < count; ++i) {
    FacetObject object;
    if (!ReadObject(lines, object)) return FacetReadStatus::Damaged;
    out.push_back(std::move(object));
  }
  // Objects beyond the count are read too: the count was damaged.
  while (lines.BytesLeft() > 0 && text.substr(text.size() - lines.BytesLeft()).find_first_not_of(" \t\r\n") != std::string_view::npos) {
    FacetObject object;
    if (!ReadObject(lines, object)) return FacetReadStatus::Damaged;
    out.push_back(std::move(object));
  }
  return FacetReadStatus::Read;
}

std::string FacetHeaderText(const char* productName, long objects) {
  return std::string("FACET FILE ") + productName + "\n" + CFormatText("%ld\n", objects);
}

std::string FacetObjectText(const std::string& name, const DPt3D* vertices, int vertexCount,
                            const std::vector<std::array<int, 4>>& faces, long colourIndex) {
  std::string s = OneLine(name) + "\n9\n" + CFormatText("%ld %hd %hd\n", static_cast<long>(vertexCount), 0, 0);
  for (int i = 0; i < vertexCount; ++i)
    s += CFormatText("%12.5f %12.5f %12.5f\n", vertices[i].x, vertices[i].y, vertices[i].z);
  bool quads = false;
  for (const auto& f : faces) quads = quads || f[3] >= 0;
  s += "1\nAllFaces\n" + CFormatText("%ld %hd\n", static_cast<long>(faces.size()), static_cast<short>(quads ? 4 : 3));
  for (const auto& f : faces) {
    if (quads)
      s += CFormatText("%ld %ld %ld %ld %ld\n", f[0] + 1L, f[1] + 1L, f[2] + 1L, f[3] >= 0 ? f[3] + 1L : 0L,
                       colourIndex);
    else
      s += CFormatText("%ld %ld %ld %ld\n", f[0] + 1L, f[1] + 1L, f[2] + 1L, colourIndex);
  }
  return s;
}
