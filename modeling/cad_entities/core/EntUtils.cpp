/*
 * Helpers over entities and the entity list: counting, copying display attributes, rescaling pen
 * widths on a sheet, sorting by kind, and small geometry and bit tests. The list functions walk
 * from Head() by Next() and pass over elements that hold no entity.
 */
#include "cad_entities/core/EntUtils.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"

namespace {

constexpr std::uint8_t kConstructionLine = 3;
constexpr std::uint8_t kArrowStyleBits = 0x7F;

}  // namespace

// A mode that is none of the named ones is taken as a layer id when it is not negative. The layer
// count leaves out entities marked as input of another (Member 1) but takes group members (2). The
// selected and total counts include deleted entities.
int CountEntities(int mode, EntListClass* list) {
  if (!list) list = gEntList;
  if (!list) return 0;
  int count = 0;
  for (EntListElement* e = list->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x) continue;
    const EntHeader& h = x->Header;
    switch (mode) {
      case kCountMembers: count += !h.Deleted && h.Member; break;
      case kCountTopLevel: count += !h.Deleted && !h.Member; break;
      case kCountSelected: count += h.Selected != 0; break;
      case kCountAll: ++count; break;
      default:
        if (mode >= 0) count += !h.Deleted && (h.Member == 0 || h.Member == 2) && h.LayerId == mode;
        break;
    }
  }
  return count;
}

void CopyEntityData(const EntData* source, EntData* target) {
  if (!source || !target) return;
  const EntHeader& s = source->Header;
  EntHeader& t = target->Header;
  // Solids and kernel surfaces copy their display data in their own classes.
  if (s.Kind == EntKind::kLine && t.Kind == EntKind::kLine && s.SubType == kConstructionLine)
    t.SubType = kConstructionLine;
  target->ExtraFlag = source->ExtraFlag;
  t.DisplayLevel = s.DisplayLevel;
  t.Shown = s.Shown;
  t.LayerId = s.LayerId;
  t.DisplayFlags = s.DisplayFlags;
  // Must be read before the pen is overwritten. A point keeps its own low seven bits and takes the
  // top bit from the source: 0x03 with a source of 0x85 gives 0x83.
  const std::uint8_t pointStyle = t.Pen.Value2 & kArrowStyleBits;
  t.Pen = s.Pen;
  if (t.Kind == EntKind::kPoint)
    t.Pen.Value2 = static_cast<std::uint8_t>((t.Pen.Value2 & ~kArrowStyleBits) | pointStyle);
}

int RescaleSheetEntities(std::int32_t sheetId, double a, double b) {
  double ratio = 1.0;
  if (!gEntList || !(a > 1e-6) || !ScaleRatio(&ratio, a, b)) return 0;
  int changed = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->IsVisible() || x->Header.Owner != sheetId) continue;
    if (x->Header.TestBits(EntBits::kNotSheetScaled, 0)) continue;
    // An entity whose pen width was not scaled is neither regenerated nor counted.
    if (!x->ScalePenWidth(ratio, 0)) continue;
    x->Regenerate();
    ++changed;
  }
  return changed;
}

bool IsCurveOrPolygon(const EntData* entity) {
  return entity && (entity->HasCurveBlock() == 1 || entity->Header.Kind == EntKind::kPolygon);
}

bool IsLineworkEntity(const EntData* entity) {
  if (!entity) return false;
  if (IsCurveOrPolygon(entity)) return true;
  const int kind = entity->Header.Kind;
  return kind == EntKind::kText || kind == 6 || kind == EntKind::kDimension || kind == EntKind::kAuxView ||
         kind == EntKind::kHatch;
}

// True when q lies on the same side of the three edges, whichever way round the corners run. For
// (0,0), (4,0), (0,4) and q (1,1) the values are 4, 8 and 4, so it is inside; q (2,0) gives 0 on
// the first edge and counts as outside.
bool PointInTriangle2D(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& q) {
  auto side = [&](const Pt3D& from, const Pt3D& to) {
    return (to.x - from.x) * (q.y - from.y) - (to.y - from.y) * (q.x - from.x);
  };
  const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
  if (d1 == 0.0 || d2 == 0.0 || d3 == 0.0) return false;
  return (d1 > 0) == (d2 > 0) && (d2 > 0) == (d3 > 0);
}

// An empty mask gives true with all set and false without it.
bool TestMask16(std::uint16_t value, std::uint16_t mask, bool all) {
  return all ? (value & mask) == mask : (value & mask) != 0;
}

bool TestBit16(std::uint16_t value, int bit) { return (value & (1u << bit)) != 0; }

// The cast drops what lies above 16 bits, so a bit from 16 to 31 leaves the value unchanged.
std::uint16_t SetBit16(std::uint16_t value, int bit, bool on) {
  return static_cast<std::uint16_t>(on ? value | (1u << bit) : value & ~(1u << bit));
}

std::uint16_t ClearBit16(std::uint16_t value, int bit) { return SetBit16(value, bit, false); }
