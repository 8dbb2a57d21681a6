#include "cad_entities/misc/PlotterFont.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>

#include "base/FileTables.h"

namespace {

constexpr FolderID kEnvironFolder = 2;
constexpr std::size_t kLineMax = 249;
constexpr int kBlank = 32;

PlotterGlyphTable gTable;
bool gLoaded = false;

// Reads the file's lines and the numbers on them, the same under every locale.
class GlyphFileReader {
 public:
  explicit GlyphFileReader(std::istream& in) : in_(in) {}

  // The next line; false at the end.
  bool NextLine() {
    if (!std::getline(in_, line_)) return false;
    if (line_.size() > kLineMax) line_.resize(kLineMax);
    rest_ = line_;
    return true;
  }
  const std::string& Line() const { return line_; }

  // The next number of the current line; none when the line holds no more
  // or the next word is not a number.
  template <class T>
  std::optional<T> OnLine() {
    const std::size_t start = rest_.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return std::nullopt;
    rest_.remove_prefix(start);
    std::size_t size = rest_.find_first_of(" \t\r");
    if (size == std::string_view::npos) size = rest_.size();
    T value{};
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + size, value);
    if (error != std::errc() || end != rest_.data() + size) return std::nullopt;
    rest_.remove_prefix(size);
    return value;
  }
  // The next number whatever the line breaks.
  std::optional<float> Across() {
    while (rest_.find_first_not_of(" \t\r") == std::string_view::npos)
      if (!NextLine()) return std::nullopt;
    return OnLine<float>();
  }

 private:
  std::istream& in_;
  std::string line_;
  std::string_view rest_;
};

bool IsComment(const std::string& line) {
  return (!line.empty() && line[0] == '#') || (line.size() > 1 && line[1] == '#');
}

std::optional<PlotterStroke> ReadStroke(GlyphFileReader& file, float width) {
  if (!file.NextLine()) return std::nullopt;
  const auto count = file.OnLine<short>();
  const auto mode = file.OnLine<short>();
  if (!count || !mode || *count < 0 || *count > PlotterGlyphTable::kMostPoints) return std::nullopt;
  PlotterStroke stroke;
  stroke.points.resize(static_cast<std::size_t>(*count));
  stroke.penFlags.assign(stroke.points.size(), 0);
  for (std::size_t i = 0; i < stroke.points.size(); ++i) {
    const auto x = file.Across();
    const auto y = file.Across();
    if (!x || !y) return std::nullopt;
    stroke.points[i] = {*x * PlotterGlyphTable::kFrame, *y * PlotterGlyphTable::kFrame, width};
    if (*mode == 1 || (*mode == 2 && i % 2 == 0)) stroke.penFlags[i] = 1;
  }
  return stroke;
}

// One glyph after its header line; null when a line does not read or a value is out of range.
std::unique_ptr<PlotterGlyph> ReadGlyph(GlyphFileReader& file, float width) {
  if (!file.NextLine()) return nullptr;
  const auto strokes = file.OnLine<short>();
  if (!strokes || *strokes < 0 || *strokes > PlotterGlyphTable::kMostStrokes) return nullptr;
  auto glyph = std::make_unique<PlotterGlyph>();
  glyph->width = width;
  for (short s = 0; s < *strokes; ++s) {
    auto stroke = ReadStroke(file, width);
    if (!stroke) return nullptr;
    glyph->strokes.push_back(std::move(*stroke));
  }
  return glyph;
}

}  // namespace

int PlotterGlyphTable::Read(std::istream& in) {
  Clear();
  GlyphFileReader file(in);
  int stored = 0;
  while (file.NextLine()) {
    if (IsComment(file.Line())) continue;
    const auto code = file.OnLine<short>();
    const auto width = file.OnLine<float>();
    if (!code || !width || *code < 0 || *code >= kSlots) break;
    auto glyph = ReadGlyph(file, *width);
    if (!glyph) break;
    Put(*code, std::move(glyph));
    ++stored;
  }
  return stored;
}

void PlotterGlyphTable::Clear() {
  for (auto& slot : slots_) slot.reset();
}

const PlotterGlyph* PlotterGlyphTable::Glyph(int code) const {
  return code >= 0 && code < kSlots ? slots_[static_cast<std::size_t>(code)].get() : nullptr;
}

void PlotterGlyphTable::Put(int code, std::unique_ptr<PlotterGlyph> glyph) {
  if (code >= 0 && code < kSlots) slots_[static_cast<std::size_t>(code)] = std::move(glyph);
}

bool LoadPlotterFont() {
  if (gLoaded) return true;
  gLoaded = true;
  std::ifstream file(FILE_GetFolderPath(kEnvironFolder, "plotter.txt"));
  if (!file) {
    gTable.Clear();
    gTable.Put(kBlank, std::make_unique<PlotterGlyph>());
    return false;
  }
  gTable.Read(file);
  return true;
}

void LoadPlotterFontFrom(std::istream& in) {
  gTable.Read(in);
  gLoaded = true;
}

void FreePlotterFont() {
  gTable.Clear();
  gLoaded = false;
}

const PlotterGlyphTable& PlotterGlyphs() {
  LoadPlotterFont();
  return gTable;
}
