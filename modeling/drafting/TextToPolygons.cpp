#include "drafting/TextToPolygons.h"

#include <new>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/misc/FontTable.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"

namespace {

// The text's state the conversion changes, put back when it ends.
class LaidFlat {
 public:
  explicit LaidFlat(TextClass& text) : text_(text), subType_(text.Header.SubType), font_(text.GetFontIndex()) {
    bool rebuild = false;
    if (!text.IsStrokeFont() && FontTable::IsTrueType(font_) == 0) {
      text.SetFontId(TextClass::kStrokeFontId);
      rebuild = true;
    }
    if (subType_ == TextClass::kScreen) {
      text.Header.SetSubType(TextClass::kFixed);
      rebuild = true;
    }
    if (rebuild || !text.HasOutlines()) text.BuildDisplayPoints(0, 0, 0);
  }
  ~LaidFlat() {
    if (text_.GetFontIndex() == font_ && text_.Header.SubType == subType_) return;
    text_.SetFontId(font_);
    text_.Header.SetSubType(subType_);
    text_.BuildDisplayPoints(0, 0, 0);
  }
  LaidFlat(const LaidFlat&) = delete;
  LaidFlat& operator=(const LaidFlat&) = delete;

 private:
  TextClass& text_;
  std::uint8_t subType_;
  short font_;
};

}  // namespace

int TextContours(TextClass* text, std::vector<std::vector<Pt3D>>* contours, bool* stroke) {
  if (!text || !contours) return 0;
  const LaidFlat flat(*text);
  if (stroke) *stroke = text->IsStrokeFont();
  std::vector<Pt3D> points;
  for (int c = 0; c < static_cast<int>(text->Glyphs.size()); ++c) {
    short count = 0, counts[TextClass::kPolylineContours] = {};
    text->GetGlyphPolylines(c, &count, counts, &points);
    std::size_t first = 0;
    for (int k = 0; k < count && k < TextClass::kPolylineContours; ++k) {
      if (counts[k] < 0) break;
      const std::size_t n = static_cast<std::size_t>(counts[k]);
      if (first + n > points.size()) break;
      if (n > 2) contours->emplace_back(points.begin() + static_cast<std::ptrdiff_t>(first),
                                        points.begin() + static_cast<std::ptrdiff_t>(first + n));
      first += n;
    }
  }
  return static_cast<int>(contours->size());
}

int ConvertTextToPolygons(TextClass* text, int mode, zolList* list) {
  if (!text || (mode == 1 && !list) || (mode != 1 && !gEntList)) return 0;
  const LaidFlat flat(*text);
  int made = 0;
  std::vector<Pt3D> points;
  for (int c = 0; c < static_cast<int>(text->Glyphs.size()); ++c) {
    short count = 0, counts[TextClass::kPolylineContours];
    text->GetGlyphPolylines(c, &count, counts, &points);
    std::size_t first = 0;
    for (int k = 0; k < count && k < TextClass::kPolylineContours; ++k) {
      const std::size_t n = static_cast<std::size_t>(counts[k]);
      if (n >= 3 && first + n <= points.size()) {
        auto* polygon = new (std::nothrow) PolyClass;
        if (polygon) {
          CopyEntityData(text, polygon);
          polygon->Header.SetSubType(PolyClass::kSubtypePoints);
          polygon->AssignPoints(points.data() + first, static_cast<int>(n));
          polygon->SetAxes(&text->Own.XAxis, &text->Own.YAxis);
          polygon->Regenerate();
          const bool kept = mode == 1 ? list->Add(polygon) : gEntList->Append(polygon);
          if (kept)
            ++made;
          else
            delete polygon;
        }
      }
      first += n;
    }
  }
  return made;
}
