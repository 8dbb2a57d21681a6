// The picture and the state mark of a Feature Tree node, chosen from its
// entity's kind family, kind and subtype.
#include <cstdint>

#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/KindFamily.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/DEFeatTreeBuild.h"
#include "rurarivadev/zolRenderProps.h"
#include "ui/zolTree.h"

namespace {

// Doubles as the sign of a miss. CurveIcon, SolidIcon and DimensionIcon compare a lookup result
// with it to move on to another icon or table, so no row of those tables may carry 6129, or a real
// match would pass for a miss.
constexpr std::uint16_t kDefaultIcon = 6129;

// One span of values with both ends included; a single value has from equal to to. The same row
// reads differently in the two lookups: {175, 176, 1084} through Lookup gives 1084 for both
// values, while {100, 102, 5000} through LookupRun gives 5000, 5001 and 5002.
struct Row {
  int from, to;
  std::uint16_t icon;
};

// The icon of the first row holding the value; the default without one.
template <std::size_t N>
std::uint16_t Lookup(const Row (&rows)[N], int value) {
  for (const Row& row : rows)
    if (value >= row.from && value <= row.to) return row.icon;
  return kDefaultIcon;
}

// A run of icons numbered along with the subtypes: from .. to give first,
// first + 1, ...
template <std::size_t N>
std::uint16_t LookupRun(const Row (&rows)[N], int value) {
  // The offset into the span is added to the row's icon, so 131 in {130, 132, 5033} gives 5033 + 1
  // = 5034. The cast is needed because the sum is an int.
  for (const Row& row : rows)
    if (value >= row.from && value <= row.to) return static_cast<std::uint16_t>(row.icon + (value - row.from));
  return kDefaultIcon;
}

// Decides by the entity's own kind, since FeatureTreeNodeIcon sends a whole family of kinds here.
// Subtypes without an icon of their own fall back to the general icon of their kind, not to the
// default.
std::uint16_t CurveIcon(const EntData* e) {
  const int subtype = e->Header.SubType;
  switch (e->Header.Kind) {
    case EntKind::kLine:
      return subtype == 7 ? 127 : 400;
    case EntKind::kCircle: {
      // Several subtypes share a picture: 4 and 8 give 7005, 5 and 9 give 7004. A subtype outside
      // the table, such as 1, misses and becomes 7000 below.
      static constexpr Row rows[] = {{3, 3, 7002}, {4, 4, 7005}, {8, 8, 7005}, {5, 5, 7004},
                                     {9, 9, 7004}, {7, 7, 7001}, {10, 10, 7006}};
      const std::uint16_t icon = Lookup(rows, subtype);
      return icon == kDefaultIcon ? 7000 : icon;
    }
    case EntKind::kConic:
      return subtype == 1 ? 603 : subtype == 2 ? 604 : 605;
    case EntKind::kEllipse: {
      static constexpr Row rows[] = {{1, 1, 8001}, {2, 2, 8002}, {4, 4, 8003}, {6, 6, 8000}};
      const std::uint16_t icon = Lookup(rows, subtype);
      return icon == kDefaultIcon ? 600 : icon;
    }
    case EntKind::kKernelCurve:
      return subtype == 1 || subtype == 2 || subtype == 20 ? 706 : subtype == 10 ? 707 : 705;
    case EntKind::kBSpline:
      return subtype == 3 ? 706 : subtype == 4 ? 221 : 705;
    default:
      return kDefaultIcon;
  }
}

std::uint16_t MeshIcon(const EntData* e) {
  switch (e->Header.SubType) {
    case 1:
      // Subtype 1 is the one case here that looks past the header: four definition points give
      // 801, any other number 800.
      return e->GetNumDefPoints() == 4 ? 801 : 800;
    case 4:
      return 804;
    case 5:
      return 803;
    case 2:
    case 3:
    case 6:
      return 234;
    default:
      return kDefaultIcon;
  }
}

// A copied solid shows the kind of the transform on the link from its source.
std::uint16_t CopyIcon(EntData* e) {
  switch (GetCopyXformType(e)) {
    case 1: return 1451;
    case 2: return 1501;
    case 4: return 222;
    case 8: return 1503;
    default: return 6134;
  }
}

std::uint16_t SolidIcon(EntData* e) {
  const int subtype = e->Header.SubType;
  // Copies leave before the tables are searched, because their icon depends on the link to the
  // source and not on the subtype. Subtype 220 therefore has no row below.
  if (subtype == 220) return CopyIcon(e);
  // The runs are tried first and the single rows after them. No span in either table overlaps
  // another, so the order of rows does not affect the result; a new row that overlaps one would
  // make it matter.
  static constexpr Row runs[] = {{100, 102, 5000}, {120, 122, 5020}, {130, 132, 5033}, {135, 137, 5030},
                                 {140, 142, 11020}, {150, 152, 5026}, {160, 162, 5023}, {163, 165, 5010}};
  if (const std::uint16_t icon = LookupRun(runs, subtype); icon != kDefaultIcon) return icon;
  static constexpr Row rows[] = {
      {1, 1, 1058},     {3, 3, 1060},     {4, 4, 1059},     {241, 241, 1059}, {16, 16, 6128},   {250, 250, 6128},
      {46, 46, 1701},   {50, 50, 285},    {51, 51, 331},    {52, 52, 329},    {53, 53, 297},    {54, 54, 322},
      {110, 110, 1051}, {175, 176, 1084}, {211, 211, 1084}, {200, 200, 1080}, {201, 201, 1079}, {202, 202, 1082},
      {204, 204, 1089}, {206, 206, 284},  {210, 210, 1083}, {221, 222, 1083}, {235, 236, 1083}, {212, 212, 1071},
      {213, 213, 1070}, {214, 214, 264},  {215, 215, 1086}, {217, 217, 1093}, {218, 218, 1087}, {219, 219, 1088},
      {223, 223, 1094}, {224, 224, 1061}, {225, 225, 5501}, {226, 226, 3000}, {227, 227, 283},  {228, 228, 292},
      {230, 230, 1091}, {246, 246, 1091}, {231, 231, 5500}, {232, 232, 1092}, {233, 233, 5504}, {234, 234, 5502},
      {237, 237, 309},  {239, 239, 5503}, {242, 242, 164},  {243, 243, 5505}, {244, 244, 750},  {245, 245, 316},
      {247, 247, 992},  {248, 248, 993},  {251, 251, 991},  {252, 252, 990},  {253, 253, 1453}, {254, 254, 1553},
  };
  return Lookup(rows, subtype);
}

std::uint16_t KernelSurfaceIcon(const EntData* e) {
  static constexpr Row rows[] = {
      {11, 11, 320},   {12, 12, 902},   {24, 24, 902},   {13, 13, 903},   {14, 14, 905},   {64, 64, 905},
      {20, 20, 906},   {32, 32, 906},   {21, 21, 153},   {31, 31, 153},   {22, 22, 6144},  {57, 57, 6144},
      {23, 23, 186},   {25, 25, 187},   {27, 27, 138},   {28, 28, 188},   {29, 29, 898},   {66, 66, 898},
      {30, 30, 161},   {33, 33, 5036},  {34, 34, 5037},  {35, 35, 5038},  {36, 36, 136},   {50, 50, 1701},
      {60, 60, 1701},  {51, 51, 1702},  {52, 52, 1700},  {53, 53, 1703},  {55, 55, 1706},  {63, 63, 5400},
      {223, 223, 899}, {225, 225, 131}, {251, 251, 904},
  };
  return Lookup(rows, e->Header.SubType);
}

std::uint16_t DimensionIcon(const EntData* e) {
  const int subtype = e->Header.SubType;
  // Eight subtypes in a row: 84 gives 550 and 91 gives 557. The others miss here and are looked up
  // one by one below.
  static constexpr Row runs[] = {{84, 91, 550}};
  if (const std::uint16_t icon = LookupRun(runs, subtype); icon != kDefaultIcon) return icon;
  static constexpr Row rows[] = {
      {77, 77, 1200},   {78, 78, 1201},   {79, 79, 1202}, {80, 80, 1204}, {82, 82, 1205}, {83, 83, 1206},
      {92, 92, 1209},   {93, 93, 1208},   {94, 94, 1210}, {95, 95, 1211}, {96, 96, 1127}, {98, 98, 1127},
      {97, 97, 1132},   {99, 101, 135},   {102, 102, 171}, {106, 106, 171}, {103, 103, 220}, {104, 104, 225},
      {105, 105, 295},
  };
  return Lookup(rows, subtype);
}

std::uint16_t ConstraintIcon(const EntData* e) {
  // The table is keyed by ConstraintCode, which belongs to DCMClass and not to the header, so the
  // entity has to pass the cast first. One that does not gets the default icon.
  const auto* constraint = dynamic_cast<const DCMClass*>(e);
  if (!constraint) return kDefaultIcon;
  static constexpr Row rows[] = {
      {11, 11, 314}, {18, 18, 270}, {19, 19, 276}, {20, 20, 273}, {21, 21, 271}, {22, 22, 272},
      {34, 34, 272}, {23, 23, 1800}, {24, 26, 224}, {27, 27, 275}, {28, 28, 269}, {29, 29, 305},
      {30, 30, 277}, {31, 31, 315}, {33, 33, 315}, {32, 32, 313},
  };
  return Lookup(rows, constraint->ConstraintCode);
}

// A material of the whole entity or of faces, edited or not. Records
// without a material (older material entities among them) count as the
// whole entity's, not edited.
std::uint16_t RenderPropsIcon(const EntData* e) {
  const auto* props = dynamic_cast<const zolRenderProps*>(e);
  const zolRenderMaterial* material = props ? props->GetMaterial() : nullptr;
  // The edited flag is read from the record, not from its material. A zolRenderProps with no
  // material thus still gives 6147 when edited and 6138 when not; an entity of another class gives
  // 6138.
  const bool edited = props && props->_Edited != 0;
  if (material && !material->IsWholeEntity()) return edited ? 6150 : 6149;
  return edited ? 6147 : 6138;
}

}  // namespace

// Branches on the kind family, so that related kinds share one case; family 1 holds the curves,
// which CurveIcon tells apart again by kind. A null entity and a family without a case both get
// the default icon, so a node has a picture in each case.
std::uint16_t FeatureTreeNodeIcon(EntData* e) {
  if (!e) return kDefaultIcon;
  const int subtype = e->Header.SubType;
  switch (EntityKindFamily(e)) {
    case 1: return CurveIcon(e);
    case EntKind::kSurface: return 900;
    case EntKind::kMesh: return MeshIcon(e);
    case EntKind::kSolid: return SolidIcon(e);
    case EntKind::kText: {
      static constexpr Row rows[] = {{1, 1, 300}, {2, 2, 302}, {3, 3, 301}, {4, 4, 323}};
      return Lookup(rows, subtype);
    }
    case EntKind::kPolygon: {
      static constexpr Row rows[] = {{5, 5, 9003}, {6, 6, 9004}, {7, 7, 9001}, {8, 8, 9002}, {9, 12, 9000},
                                     {13, 13, 910}};
      return Lookup(rows, subtype);
    }
    case EntKind::kPoint: {
      static constexpr Row rows[] = {{0, 0, 147}, {20, 20, 147}, {21, 21, 148}, {53, 53, 330}};
      return Lookup(rows, subtype);
    }
    case EntKind::kMaterial:
    case EntKind::kRenderProps: return RenderPropsIcon(e);
    case EntKind::kKernelSurface: return KernelSurfaceIcon(e);
    case EntKind::kSymbol: return 263;
    case EntKind::kGroup: return 298;
    case EntKind::kLight: {
      static constexpr Row rows[] = {{0, 0, 1232}, {1, 1, 1230}, {2, 2, 1231}, {5, 5, 1233}, {6, 6, 1236}};
      return Lookup(rows, subtype);
    }
    case EntKind::kPicture: return 9006;
    case EntKind::kAuxView: return 254;
    case EntKind::kDimension: return DimensionIcon(e);
    case EntKind::kRenderDecal: return 6142;
    case EntKind::kHatch: return 259;
    case EntKind::kConstraint: return ConstraintIcon(e);
    case EntKind::kAttribute: return 328;
    default: return kDefaultIcon;
  }
}

// Later tests overwrite earlier ones, which sets the rank of the marks: 4 for failed beats 3 for
// suppressed or restoring, and 3 beats 2 for out of date. A solid that is out of date and also
// failed to rebuild shows 4. Zero means no mark.
std::int16_t FeatureTreeStateMark(EntData* e) {
  if (!e) return 0;
  std::int16_t mark = 0;
  if (e->Header.IsOutOfDate(1)) mark = 2;
  if (const auto* solid = dynamic_cast<const SolidClass*>(e)) {
    const std::uint8_t state = solid->data.rebuildState;
    if (state == SolidData::kRebuildSuppressed || state == SolidData::kRebuildRestoring) mark = 3;
    if (state == SolidData::kRebuildFailed) mark = 4;
  } else if (e->Header.Kind == EntKind::kKernelSurface) {
    // A kernel surface keeps its failure in FailState, not in a rebuild state; only the value 3
    // gives the mark, and other values leave the out-of-date mark as it was.
    if (const auto* surface = dynamic_cast<const ASurfClass*>(e); surface && surface->FailState == 3) mark = 4;
  }
  return mark;
}

void FeatureTreeNodeState(EntData* e, zolTreeItem* item) {
  // The marker is set even when it is 0, so a node whose entity has recovered loses its old mark.
  // A null entity also gives 0.
  if (item) item->SetMarker(FeatureTreeStateMark(e));
}
