#pragma once
// The text records of the older format: "style" (36), the text, paragraph
// and other styles kept in the stream's style table, and "textEd" (35), a
// text block placed by a 4 x 4 frame and split into runs, each run one
// text entity on import.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/tarvexread/GObjectHeader.h"
#include "files/tarvexread/OldFormatStream.h"
#include "math/pt3d.h"

namespace tarvex {

namespace StyleKind {
constexpr int kText = 0;
constexpr int kSpacing = 1;
constexpr int kParagraph = 2;
constexpr int kTabs = 3;
}  // namespace StyleKind

struct StyleRecord : StreamOwned {
  int kind = StyleKind::kText;
  std::optional<std::string> name;
  // Text style.
  float size = 0;
  float secondSize = 0;
  std::int16_t styleBits = 0;
  std::int16_t textValue = 0;
  std::int16_t fontIndex = -1;
  std::int8_t textByte = 0;
  std::string fontName;
  // Paragraph style: 1 right, 2 centred, else left.
  std::int16_t alignment = 0;
  // Kind 1 (four), paragraph (five) and kind 3 head (four) values.
  std::array<double, 5> values{};
  // Kind 3: per entry five floats, two 16-bit values, two floats and
  // (version 4) a 16-bit value, a float, a 16-bit value and six floats.
  struct TabEntry {
    std::array<float, 5> a{};
    std::array<std::int16_t, 2> b{};
    std::array<float, 2> c{};
    std::int16_t d = 0;
    float e = 0;
    std::int16_t f = 0;
    std::array<float, 6> g{};
  };
  std::array<float, 4> tabHead{};
  std::vector<TabEntry> tabs;

  std::uint32_t KindFlag() const;
  // Reads one style record's body; the style becomes the stream's pending
  // style (none for an unknown kind).
  static void Read(OldFormatStream& stream);
  static int Write(StyleRecord& style, OldFormatStream& stream);
};

namespace StyleTable {
// A number 0 takes the framed style record that follows into a new entry;
// 1 to the count gives that entry; anything else gives none.
StyleRecord* ReadReference(OldFormatStream& stream);
// Every reference is written as an inline style.
int WriteReference(StyleRecord* style, OldFormatStream& stream);
}  // namespace StyleTable

struct TextRun {
  StyleRecord* style = nullptr;
  std::string characters;
  struct Change {
    StyleRecord* style = nullptr;
    std::int32_t position = 0;
  };
  std::vector<Change> changes;
};

struct TextRecord {
  GObjectHeader header;
  // Row by row: column 0 the X direction, 1 the Y direction (down the
  // lines), 2 the normal, 3 the top-left origin.
  std::array<double, 16> frame{};
  std::int32_t hasRuns = 0;
  std::vector<TextRun> runs;
  double width = 0;
  double depth = 0;
  std::int32_t textFlags = 0;
  StyleRecord* style = nullptr;
  Pt3D insertPoint;
  std::int32_t extra = 0;

  Pt3D Column(int c) const {
    return {frame[static_cast<std::size_t>(c)], frame[static_cast<std::size_t>(4 + c)],
            frame[static_cast<std::size_t>(8 + c)]};
  }
  static void Init(std::int16_t code, TextRecord& record);
  static int Exchange(TextRecord& record, OldFormatStream& stream);
  // One text entity per run with characters; false when none was made.
  static bool ToEntity(TextRecord& record);
};

}  // namespace tarvex
