/*
 * Turns entities into records of the older format in two stages. The planning functions read an
 * entity at once and append writers to a plan; a writer later fills a record and exchanges it
 * inside its own block. Writers hold values, not entity pointers, so temporary curves and hatch
 * lines can be deleted after planning. Layer numbers, the record tag and the flattening axes come
 * from the shared export state, which must be set up before planning starts. The flat variants
 * project geometry onto the view plane first and then use the same writers.
 */
#include "files/tarvexread/OldRecordWriters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <strings.h>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/DimenClass.h"
#include "dimensions/RadialDimen.h"
#include "drafting/HatchClass.h"
#include "drafting/TextClass.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldDimensionRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldFormatTables.h"
#include "files/tarvexread/OldGroupRecords.h"
#include "files/tarvexread/OldRadialAngularRecords.h"
#include "files/tarvexread/OldSplineWriter.h"
#include "files/tarvexread/OldTextRecords.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace tarvex {
namespace {

constexpr std::int16_t kLineCode = 27;
constexpr std::int16_t kArc3ptCode = 29;
constexpr std::int16_t kArcTanCode = 30;
constexpr std::int16_t kArcCtrCode = 31;
constexpr std::int16_t kEllipseCode = 33;
constexpr std::int16_t kOldRecordWritersClumpCode = 45;
constexpr std::int16_t kTextCode = 35;
constexpr std::int16_t kSplineCode = 69;
constexpr std::int16_t kLinearDimCode = 38;
constexpr std::int16_t kRadialDimCode = 39;
constexpr std::int16_t kAngularDimCode = 42;
constexpr std::size_t kLongestDimensionText = 255;
constexpr std::int32_t kTextFlag = 0x100;
constexpr std::size_t kLongestFontName = 255;
constexpr double kPlotterWidening = 1.2;
constexpr std::uint8_t kDisjointSegments = 2;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kWeightTolerance = 1e-6;
// The flattened export's facing test.
constexpr double kOldRecordWritersFacingTolerance = 1e-9;

using PointMap = std::function<Pt3D(const Pt3D&)>;

// Looks the entity's pattern name up in the format's table, ignoring case. Unnamed table slots are
// skipped, the first match wins, and a missing or unknown pattern falls back to index 0.
std::uint8_t PatternIndexOf(EntData* entity) {
  char name[64] = {};
  if (EntApi::GetLinePattern(entity, name, sizeof name) != EntApi::kDone || !*name) return 0;
  for (int i = 0; i < kOldLinePatterns; ++i) {
    const char* known = OldLinePatternNames[static_cast<std::size_t>(i)];
    if (*known && strcasecmp(known, name) == 0) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

std::uint8_t WeightIndexOf(EntData* entity) {
  float weight = 0;
  if (EntApi::GetPenWeight(entity, &weight) != EntApi::kDone) return 0;
  // Weights are floating-point values, so they are matched within a tolerance rather than exactly.
  // A weight that is not in the table gives index 0.
  for (int i = 0; i < kOldPenWeights; ++i)
    if (std::fabs(OldPenWeights()[static_cast<std::size_t>(i)] - weight) < kWeightTolerance)
      return static_cast<std::uint8_t>(i);
  return 0;
}

std::uint8_t LayerIndexOf(const EntData* entity) {
  ExportState& state = CurrentExport();
  const int id = entity->Header.LayerId;
  // An id outside the map, or one mapped to a negative index, goes to layer 0 without being
  // counted.
  if (id < 0 || static_cast<std::size_t>(id) >= state.layerIndex.size() || state.layerIndex[static_cast<std::size_t>(id)] < 0)
    return 0;
  const std::int32_t index = state.layerIndex[static_cast<std::size_t>(id)];
  // The record keeps the layer in one byte. Index 255 still fits; 256 would wrap, so it goes to
  // layer 0 and is counted as clipped.
  if (index > 255) {
    ++state.layerClipped;
    return 0;
  }
  return static_cast<std::uint8_t>(index);
}

// The style code of a pen's arrow kind and the format's arrowhead size it
// gives.
std::uint16_t ArrowStyleOf(int kind) { return kind >= 1 && kind <= 8 ? static_cast<std::uint16_t>(kind - 1) : 0; }
// Kinds 7 and 8 scale the other way from the rest: a length of 10 gives 22.5 for them and 8 for
// any other kind.
double ArrowSizeOf(int kind, double length) { return kind == 7 || kind == 8 ? length * 2.25 : length / 1.25; }

}  // namespace

// Leaves header.code alone, so it belongs after the record's Init, which is given the code.
// Attributes are dropped.
void RecordHead::ApplyTo(GObjectHeader& header) const {
  header.flags = flags;
  header.patternAndWeight = patternAndWeight;
  header.color = color;
  header.tag = tag;
  header.layer = layer;
  header.objectId = objectId;
  header.attributes.reset();
}

// One state for the whole process, made on the first call. Callers get a reference, so changes
// such as the counters are seen everywhere.
ExportState& CurrentExport() {
  static ExportState state;
  return state;
}

// An entity without a name of its own is shown by its kind number, as in "#12", and a null entity
// gives "#0". The result is a copy, so it does not depend on the local buffer.
std::string ExportKindName(const EntData* entity) {
  char buffer[256] = "";
  const char* name = entity ? entity->GetDefaultName(buffer, sizeof buffer, 0) : nullptr;
  return name && *name ? std::string(name) : "#" + std::to_string(entity ? entity->Header.Kind : 0);
}

// Keeps a total and a tally by kind name; the two grow together.
void LeaveOut(const EntData* entity) {
  ExportState& state = CurrentExport();
  ++state.leftOut;
  ++state.leftOutKinds[ExportKindName(entity)];
}

std::uint8_t OldColorIndexOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Full magenta is settled before the table search, so it gets index 6 whatever the table holds
  // for it.
  if (r == 255 && g == 0 && b == 255) return 6;
  for (int i = 0; i < kOldColors; ++i) {
    const OldColor& c = OldColorTable[static_cast<std::size_t>(i)];
    // Table components are fractions, and the cast truncates: 0.5 gives 127, so it matches 127 and
    // not 128. All three components must match exactly; there is no nearest colour, and an
    // unmatched one becomes index 0.
    if (static_cast<int>(c.red * 255) == r && static_cast<int>(c.green * 255) == g && static_cast<int>(c.blue * 255) == b)
      return static_cast<std::uint8_t>(i);
  }
  return 0;
}

RecordHead FillRecordHead(EntData* entity) {
  RecordHead head;
  head.layer = LayerIndexOf(entity);
  // Pattern and weight share one byte, the weight starting at bit 5: pattern 3 with weight 2 gives
  // 3 | 64 = 67.
  head.patternAndWeight = static_cast<std::uint8_t>(PatternIndexOf(entity) | (WeightIndexOf(entity) << 5));
  RGBColor color;
  // When the colour or the pen flag cannot be had, the head keeps its default for it.
  if (EntApi::GetColor(entity, &color) == EntApi::kDone) head.color = OldColorIndexOf(color.r, color.g, color.b);
  std::int16_t pen = 0;
  if (EntApi::GetPenFlag(entity, &pen) == EntApi::kDone && pen) head.flags |= HeaderFlag::kPen;
  // Keeps the low 24 bits, so an id of 0x1234567 is stored as 0x234567.
  head.objectId = static_cast<std::uint32_t>(entity->Header.EntityId) & 0xFFFFFF;
  // The tag is taken at planning time; changing it later does not affect heads already filled.
  head.tag = CurrentExport().recordTag;
  return head;
}

// Nothing is written here. The returned writer has copies of its arguments and builds a new record
// each time it runs.
RecordWriter LineWriter(const RecordHead& head, const Pt3D& a, const Pt3D& b, std::uint16_t arrowFlags,
                        double arrowSize) {
  return [head, a, b, arrowFlags, arrowSize](OldFormatStream& stream) {
    LineRecord line;
    LineRecord::Init(kLineCode, line);
    head.ApplyTo(line.header);
    line.start = a;
    line.end = b;
    line.arrowFlags = arrowFlags;
    // The arrow size travels through the shared context, so it is set at writing time, just before
    // the line that needs it. Set while planning, it would be overwritten by the next arrowed
    // line. Lines without arrows leave it as it is.
    if (arrowFlags & (ArrowBit::kStart | ArrowBit::kEnd)) CurrentImport().arrowSize = arrowSize;
    return PutRecordBlock(stream, static_cast<std::int16_t>(line.header.code), line);
  };
}

// The group takes over its members' writers and runs them from inside its own exchange, so their
// blocks nest within the group's block.
RecordWriter GroupWriter(const RecordHead& head, RecordPlan members) {
  return [head, members = std::move(members)](OldFormatStream& stream) {
    ClumpRecord clump;
    ClumpRecord::Init(kOldRecordWritersClumpCode, clump);
    head.ApplyTo(clump.header);
    // Counts writers, not entities: a nested group counts as one, and an entity that planned three
    // lines counts as three.
    clump.memberCount = static_cast<std::int32_t>(members.size());
    bool ok = true;
    clump.writeMembers = [&members, &ok](OldFormatStream& out) {
      // The write comes before the test, so a failed member does not stop those after it and the
      // number attempted still agrees with memberCount.
      for (const RecordWriter& write : members) ok = write(out) && ok;
    };
    BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kOldRecordWritersClumpCode, true)));
    // Exchange has to come first here too. The members run inside it and may clear ok, and reading
    // ok beforehand would lose their failure.
    ok = ClumpRecord::Exchange(clump, stream) && ok;
    // The block is closed after a failure as well, since it has been begun and the blocks around
    // it depend on the nesting.
    EndBlock(stream, true);
    return ok;
  };
}

void PlanLineRecords(EntData* line, RecordPlan& plan) {
  const int n = line->GetNumDefPoints();
  if (n < 2) return;
  const RecordHead head = FillRecordHead(line);
  const Pen& pen = line->Header.Pen;
  std::uint16_t arrows = 0;
  int kind = 0;
  if (pen.IsStartArrowShown()) {
    arrows |= ArrowBit::kStart;
    kind = pen.GetStartArrowStyle();
  }
  if (pen.IsEndArrowShown()) {
    arrows |= ArrowBit::kEnd;
    // The record has room for one arrow style. With arrows at both ends the start's style is used;
    // the end's counts only when it stands alone.
    if (!(arrows & ArrowBit::kStart)) kind = pen.GetEndArrowStyle();
  }
  // The style code joins the same word as the start and end bits, so it is masked to its own bits.
  // Kind 3 becomes code 2.
  if (arrows) arrows |= ArrowStyleOf(kind) & ArrowBit::kStyleMask;
  const double size = ArrowSizeOf(kind, pen.GetArrowLength());
  const Pt3D* p = line->AccessPts(0);
  if (n == 2) {
    plan.push_back(LineWriter(head, p[0], p[1], arrows, size));
    return;
  }
  // A polyline becomes a group of its segments.
  RecordPlan segments;
  // The segments and the group around them get the same head, since both are filled from the one
  // polyline.
  PlanLineSegments(line, segments);
  plan.push_back(GroupWriter(head, std::move(segments)));
}

void PlanLineSegments(EntData* line, RecordPlan& plan) {
  const int n = line->GetNumDefPoints();
  const RecordHead head = FillRecordHead(line);
  const Pt3D* p = line->AccessPts(0);
  const bool disjoint = line->Header.SubType == kDisjointSegments;
  // Disjoint points are taken in pairs: four points give 0-1 and 2-3. Otherwise consecutive points
  // are joined, giving 0-1, 1-2 and 2-3.
  for (int i = 1; i < n; i += disjoint ? 2 : 1) plan.push_back(LineWriter(head, p[i - 1], p[i]));
}

namespace {

// Applies map to each point before it is stored, which lets the plain and the flattened export
// share this walk.
void PlanSidesThrough(EntData* polygon, const PointMap& map, RecordPlan& plan) {
  const int n = polygon->GetNumDefPoints();
  if (n < 2) return;
  const RecordHead head = FillRecordHead(polygon);
  const Pt3D* p = polygon->AccessPts(0);
  // No closing side is added: n points give n - 1 lines, so an outline closes only when its last
  // point repeats the first.
  for (int i = 1; i < n; ++i) plan.push_back(LineWriter(head, map(p[i - 1]), map(p[i])));
}

}  // namespace

void PlanPolygonLines(EntData* polygon, RecordPlan& plan) {
  PlanSidesThrough(polygon, [](const Pt3D& p) { return p; }, plan);
}

// A point is written as a line of zero length, with both ends at the same place.
void PlanPointRecord(EntData* point, RecordPlan& plan) {
  if (point->GetNumDefPoints() < 1) return;
  const Pt3D at = *point->AccessPts(0);
  plan.push_back(LineWriter(FillRecordHead(point), at, at));
}

void PlanCircleRecord(EntData* entity, RecordPlan& plan) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  if (!circle) return;
  std::int16_t code = 0;
  bool full = false;
  // The subtype decides two things: which arc record is written, and whether it is a full circle.
  // Three-point and tangent kinds keep a defining point, centre kinds the normal. An unlisted
  // subtype adds nothing to the plan, which PlanFreeFormCurve relies on to notice it.
  switch (circle->Header.SubType) {
    case 3: code = kArc3ptCode; full = true; break;
    case 4:
    case 8: code = kArc3ptCode; break;
    case 10: code = kArcTanCode; break;
    case 1:
    case 2:
    case 7: code = kArcCtrCode; full = true; break;
    case 5:
    case 6:
    case 9: code = kArcCtrCode; break;
    default: return;
  }
  // All geometry is read now rather than in the writer, because PlanFreeFormCurve passes a
  // temporary circle that is gone by the time the writer runs.
  Pt3D centre, start, end, normal;
  circle->GetCenter(&centre);
  circle->KeyPointBySubtype(&start);
  circle->KeyPoint2BySubtype(&end);
  circle->GetNormal(&normal);
  // With a single defining point there is no second one to read, so the end point stands in.
  const Pt3D second = circle->GetNumDefPoints() > 1 ? *circle->AccessPts(1) : end;
  const RecordHead head = FillRecordHead(entity);
  plan.push_back([=](OldFormatStream& stream) {
    ArcRecord arc;
    ArcRecord::Init(code, arc);
    head.ApplyTo(arc.header);
    arc.centre = centre;
    arc.start = start;
    arc.end = end;
    arc.radius = Pt3DDistance(centre, start);
    if (full) arc.arcFlags |= ArcFlag::kFullCircle;
    // auxPoint has two meanings. For a centre arc it holds the normal, and the axis is the start
    // direction turned a quarter about it: normal (0,0,1) and start - centre = (2,0,0) give
    // (0,2,0). For the other codes it holds the second defining point.
    if (code == kArcCtrCode) {
      arc.auxPoint = normal;
      arc.axis = Pt3DCross(normal, start - centre);
    } else {
      ArcRecord::DeriveAxis(arc, normal);
      arc.auxPoint = second;
    }
    return PutRecordBlock(stream, static_cast<std::int16_t>(arc.header.code), arc);
  });
}

// Returns false with the plan untouched when the entity gives no B-spline or the record cannot
// hold it, so the caller can choose something else.
bool PlanSplineRecord(EntData* entity, RecordPlan& plan) {
  BSplineData data;
  if (!TakeBSpline(entity, data)) return false;
  auto unconverted = std::make_unique<SplineRecord>();
  SplineRecord::Init(kSplineCode, *unconverted);
  if (!FillSplineRecord(data, *unconverted)) return false;
  const RecordHead head = FillRecordHead(entity);
  head.ApplyTo(unconverted->header);
  // The converted record is shared because the writer must stay copyable, which a captured
  // unique_ptr would prevent.
  std::shared_ptr<SplineRecord> bezier = ToBezierForm(std::move(unconverted));
  // The conversion takes the first record away, so the head is put on the record that comes back
  // as well.
  head.ApplyTo(bezier->header);
  plan.push_back([bezier](OldFormatStream& stream) { return PutRecordBlock(stream, kSplineCode, *bezier); });
  return true;
}

bool PlanFreeFormCurve(EntData* entity, RecordPlan& plan) {
  // Samples this near one circle are that circle: a kernel's circle is
  // exact far below it, a fitted spline seldom within it.
  constexpr double kCircleTolerance = 1e-7;
  auto* curve = dynamic_cast<CurveClass*>(entity);
  // A circle entity is not tested again; other curves are sampled to see whether they are circles
  // in disguise.
  if (curve && entity->Header.Kind != EntKind::kCircle) {
    if (const std::unique_ptr<CircleClass> circle{CurveAsCircle(curve, kCircleTolerance)}) {
      // The found circle is a new object. It takes over the curve's pen, layer and id, so the head
      // made from it describes the original entity.
      circle->Header.Pen = entity->Header.Pen;
      circle->Header.LayerId = entity->Header.LayerId;
      circle->Header.EntityId = entity->Header.EntityId;
      // PlanCircleRecord reports nothing, so growth of the plan is the sign of success. Without it
      // the curve goes on as a spline.
      const std::size_t before = plan.size();
      PlanCircleRecord(circle.get(), plan);
      if (plan.size() != before) return true;
    }
  }
  return PlanSplineRecord(entity, plan);
}

void PlanEllipseRecord(EntData* entity, RecordPlan& plan) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  if (!ellipse) return;
  Pt3D centre, xAxis, yAxis;
  ellipse->GetCenter(&centre);
  ellipse->GetXAxis(&xAxis);
  ellipse->GetYAxis(&yAxis);
  const Pt3D normal = Pt3DCross(xAxis, yAxis).Normalized();
  // Only exact angles of 0 and 360 count as a full ellipse. A full turn that starts elsewhere,
  // such as 90 to 450, is treated as partial.
  const bool partial = ellipse->GetStartAngle() != 0 || ellipse->GetEndAngle() != 360;
  // Only the XY plane holds a partial ellipse record; elsewhere its spline.
  if (partial && !(normal.x == 0 && normal.y == 0 && normal.z == 1) && PlanSplineRecord(entity, plan)) return;
  // A partial ellipse off the XY plane also arrives here when no spline could be made of it.
  const double major = ellipse->GetMajorRadius(), minor = ellipse->GetMinorRadius();
  const double start = ellipse->GetStartAngle() * kDegreesToRadians;
  const double end = ellipse->GetEndAngle() * kDegreesToRadians;
  const RecordHead head = FillRecordHead(entity);
  plan.push_back([=](OldFormatStream& stream) {
    EllipseRecord record;
    EllipseRecord::Init(kEllipseCode, record);
    head.ApplyTo(record.header);
    const Pt3D a = major * xAxis.Normalized(), b = minor * yAxis.Normalized();
    // Stored by rows, with the two radius vectors and the centre as columns, so that (cos t, sin
    // t, 1) gives the point at t. Radii 2 and 1 along x and y about (5,5,0) give 2,0,5, 0,1,5,
    // 0,0,0, and t = 0 gives (7,5,0).
    record.matrix = {a.x, b.x, centre.x, a.y, b.y, centre.y, a.z, b.z, centre.z};
    record.startAngle = start;
    record.endAngle = end;
    record.options = {1, 0};
    return PutRecordBlock(stream, static_cast<std::int16_t>(record.header.code), record);
  });
}

void PlanGroupRecord(EntData* entity, RecordPlan& plan) {
  auto* group = dynamic_cast<GroupClass*>(entity);
  if (!group) return;
  RecordPlan members;
  ImportContext& context = CurrentImport();
  // The depth is raised just while the members are planned, and each nested group raises it again.
  // It must be lowered by the same amount afterwards.
  ++context.groupDepth;
  group->ForEachLiveMember([&members](EntData* member) {
    PlanEntityRecords(member, true, members);
    return true;
  });
  --context.groupDepth;
  // A group whose members planned nothing is still written, with a member count of 0.
  plan.push_back(GroupWriter(FillRecordHead(entity), std::move(members)));
}

namespace {

// The text's record values, kept by value.
struct TextValues {
  Pt3D xAxis, yAxis, normal, first;
  double size = 0, width = 0;
  std::string characters, fontName;
  short fontId = 0;
  std::uint8_t styleBits = 0;
};

// The record keeps plain pointers to the three style records, so these must outlive its exchange.
// That is why the caller supplies them instead of this function making them.
void FillTextRecord(TextRecord& record, const TextValues& v, StyleRecord& own, StyleRecord& paragraph,
                    StyleRecord& characters) {
  // The frame's origin lies one text size up the y axis from the first point: size 2 at (0,0,0)
  // with y upward gives (0,2,0). The unshifted point goes into insertPoint.
  const Pt3D top = v.first + v.size * v.yAxis.Normalized();
  const Pt3D columns[4] = {v.xAxis.Normalized(), v.yAxis.Normalized(), v.normal.Normalized(), top};
  record.frame = {};
  for (std::size_t c = 0; c < 4; ++c) {
    // The columns fill a 4 by 4 matrix stored by rows, so the origin's coordinates land at 3, 7
    // and 11.
    record.frame[c] = columns[c].x;
    record.frame[4 + c] = columns[c].y;
    record.frame[8 + c] = columns[c].z;
  }
  record.frame[15] = 1;
  own.kind = StyleKind::kSpacing;
  own.values = {v.size, v.size, v.size, v.size, 0};
  paragraph.kind = StyleKind::kParagraph;
  paragraph.alignment = 0;
  characters.kind = StyleKind::kText;
  characters.fontName = v.fontName.substr(0, kLongestFontName);
  characters.fontIndex = v.fontId;
  characters.styleBits = v.styleBits;
  characters.size = static_cast<float>(v.size);
  TextRun run;
  run.style = &paragraph;
  run.characters = v.characters;
  // The whole text is a single run in one font, so one change at character 0 is enough.
  run.changes.push_back({&characters, 0});
  record.runs = {run};
  record.hasRuns = 1;
  record.style = &own;
  // The font name is compared exactly: a width of 10 becomes 12 for this font and stays 10 for the
  // others.
  record.width = v.fontName == "Plotter" ? v.width * kPlotterWidening : v.width;
  record.depth = v.size;
  record.textFlags = kTextFlag;
  record.insertPoint = v.first;
}

bool TakeTextValues(TextClass* text, TextValues& v) {
  // Accepts null, so callers can pass the result of a dynamic_cast straight in.
  if (!text || text->GetNumDefPoints() < 1) return false;
  v.xAxis = text->Own.XAxis;
  v.yAxis = text->Own.YAxis;
  v.normal = text->Own.Normal;
  v.first = *text->AccessPts(0);
  v.size = text->GetSize(true);
  v.width = text->MeasureWidth();
  v.characters = text->GetText();
  v.fontId = text->GetFontIndex();
  v.fontName = FontTable::NameOfId(v.fontId);
  v.styleBits = text->GetStyleBits();
  // Zero axes are refused here because FillTextRecord and PlanFlatText normalize them. On false
  // the values may be partly filled and must not be used.
  return v.xAxis.Length() > 0 && v.yAxis.Length() > 0 && v.normal.Length() > 0;
}

void PushText(const RecordHead& head, const TextValues& v, RecordPlan& plan) {
  plan.push_back([head, v](OldFormatStream& stream) {
    TextRecord record;
    TextRecord::Init(kTextCode, record);
    head.ApplyTo(record.header);
    // The styles are made when the writer runs and live to its end, past the exchange that follows
    // the record's pointers to them.
    StyleRecord own, paragraph, characters;
    FillTextRecord(record, v, own, paragraph, characters);
    BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kTextCode, true)));
    const int result = TextRecord::Exchange(record, stream);
    EndBlock(stream, true);
    return result >= 0;
  });
}

}  // namespace

void PlanTextRecord(EntData* entity, RecordPlan& plan) {
  TextValues v;
  if (!TakeTextValues(dynamic_cast<TextClass*>(entity), v)) return;
  // A text record without characters reads back as nothing (an empty line
  // of a longer text): an empty text, a field not filled in, is left out.
  if (v.characters.empty())
    LeaveOut(entity);
  else
    PushText(FillRecordHead(entity), v, plan);
}

namespace {

void PlanEdgesThrough(EntData* entity, const PointMap& map, RecordPlan& plan) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh) return;
  const MeshData& data = mesh->Data;
  const auto vertices = static_cast<int>(data.Vertices.size());
  // Turns a vertex index into a mapped point and returns false for an index outside the list,
  // leaving the output alone. The fourth corner test depends on that.
  auto vertex = [&data, &map, vertices](int index, Pt3D* out) {
    if (index < 0 || index >= vertices) return false;
    const DPt3D& v = data.Vertices.data()[index];
    *out = map(Pt3D(v.x, v.y, v.z));
    return true;
  };
  const RecordHead head = FillRecordHead(entity);
  // The declared face count is held to what is stored: 10 declared with 8 present gives 8, and a
  // negative count gives 0.
  const auto faces = std::min(static_cast<std::size_t>(std::max(data.NumFaces, 0)), data.Faces.size());
  for (std::size_t f = 0; f < faces; ++f) {
    const MeshFace& face = data.Faces.data()[f];
    Pt3D p[4];
    if (!vertex(face.vertex[0], &p[0]) || !vertex(face.vertex[1], &p[1]) || !vertex(face.vertex[2], &p[2])) continue;
    // The first three corners are required, and a face without them is skipped. An invalid fourth
    // index marks a triangle.
    const int corners = vertex(face.vertex[3], &p[3]) ? 4 : 3;
    // The remainder joins the last corner to the first. Edges are not matched between faces, so
    // one shared by two faces is written twice.
    for (int i = 0; i < corners; ++i) plan.push_back(LineWriter(head, p[i], p[(i + 1) % corners]));
  }
}

}  // namespace

void PlanMeshEdges(EntData* mesh, RecordPlan& plan) {
  PlanEdgesThrough(mesh, [](const Pt3D& p) { return p; }, plan);
}

void PlanHatchAsGroup(EntData* entity, RecordPlan& plan) {
  auto* hatch = dynamic_cast<HatchClass*>(entity);
  if (!hatch) return;
  std::vector<EntData*> lines;
  // The lines handed back belong to this function, which deletes each of them below, used or not.
  hatch->ToLines(&lines);
  const RecordHead head = FillRecordHead(entity);
  const ExportState& state = CurrentExport();
  // The hatch has no separate flat variant; the export's flatten setting decides here whether its
  // points are projected.
  auto map = [&state](const Pt3D& p) { return state.flatten ? state.Flat(p) : p; };
  RecordPlan members;
  for (EntData* line : lines) {
    if (line && line->GetNumDefPoints() >= 2)
      members.push_back(LineWriter(head, map(*line->AccessPts(0)), map(*line->AccessPts(line->GetNumDefPoints() - 1))));
    delete line;
  }
  // Unlike PlanGroupRecord, this leaves no empty group behind when the hatch gives no usable line.
  if (!members.empty()) plan.push_back(GroupWriter(head, std::move(members)));
}

// Measures the point along the view's two axes and drops the depth. With viewX (0,1,0) and viewY
// (0,0,1), the point (5,2,3) becomes (2,3,0).
Pt3D ExportState::Flat(const Pt3D& p) const { return {Pt3DDot(p, viewX), Pt3DDot(p, viewY), 0}; }

// Call this before any flat planning. The state is changed at the very end, so a missing view, a
// collapsed axis or a failed alignment leaves the earlier axes and transform whole.
void TakeFlatteningView(ExportState& state) {
  const ViewClass* view = WindowView();
  if (!view) return;
  Pt3D o, axes[3];
  ViewClass::TransformPoint(view, 0, 0, 0, &o.x, &o.y, &o.z);
  const double units[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    Pt3D p;
    ViewClass::TransformPoint(view, units[i][0], units[i][1], units[i][2], &p.x, &p.y, &p.z);
    // Subtracting the transformed origin removes the view's shift, and normalizing removes its
    // scale, which leaves pure directions.
    axes[i] = p - o;
    if (axes[i].Length() <= 0) return;
    axes[i] = axes[i].Normalized();
  }
  const Pt3D world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Xform3D lay;
  if (!Xform3DAlignFrames(Pt3D(), axes, Pt3D(), world, &lay)) return;
  state.viewX = axes[0];
  state.viewY = axes[1];
  state.viewZ = axes[2];
  state.lay = lay;
}

// The source supplies the pen, layer and id when the curve passed in merely stands for another
// entity; null means the curve is its own source.
void PlanFlatCurve(EntData* entity, RecordPlan& plan, EntData* source) {
  if (!source) source = entity;
  const ExportState& state = CurrentExport();
  auto* curve = dynamic_cast<CurveClass*>(entity);
  const Pt3D origin;
  // The projection plane goes through the world origin, square to the view's depth axis.
  EntData* projected = curve ? curve->ProjectToPlane(&origin, &state.viewZ, 0) : nullptr;
  // An entity that is no curve, or that gives no projection, is reduced to a point at its first
  // defining point.
  if (!projected) {
    if (entity->GetNumDefPoints() < 1) return;
    const Pt3D at = state.Flat(*entity->AccessPts(0));
    plan.push_back(LineWriter(FillRecordHead(source), at, at));
    return;
  }
  PlanLaidCurve(projected, source, plan);
  // Deleting is possible here because the planned writers have copied what they need.
  delete projected;
}

// Changes the projected curve in place but does not delete it; that stays with the caller.
void PlanLaidCurve(EntData* projected, EntData* source, RecordPlan& plan) {
  XformRequest request;
  request.xform = CurrentExport().lay;
  projected->Transform(request);
  // The head is filled from the projected curve, so the source's pen, layer and id have to be in
  // place before planning.
  projected->Header.Pen = source->Header.Pen;
  projected->Header.LayerId = source->Header.LayerId;
  projected->Header.EntityId = source->Header.EntityId;
  // The kind tested is that of the projection, not the source, because projecting can change it: a
  // tilted circle is seen as an ellipse. Whatever cannot be planned is counted under the source's
  // kind.
  switch (projected->Header.Kind) {
    case EntKind::kLine: PlanLineRecords(projected, plan); break;
    case EntKind::kCircle: PlanCircleRecord(projected, plan); break;
    case EntKind::kEllipse: PlanEllipseRecord(projected, plan); break;
    case EntKind::kPoint: PlanPointRecord(projected, plan); break;
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kKernelCurve:
    case EntKind::kBSpline:
      if (!PlanFreeFormCurve(projected, plan)) LeaveOut(source);
      break;
    default: LeaveOut(source); break;
  }
}

void PlanFlatText(EntData* entity, RecordPlan& plan) {
  const ExportState& state = CurrentExport();
  TextValues v;
  if (!TakeTextValues(dynamic_cast<TextClass*>(entity), v)) return;
  // Only text that squarely faces the viewer is kept. A tilt of 0.1 degree gives a cosine of about
  // 0.9999985, already below the limit, and text seen from behind gives a negative one.
  if (Pt3DDot(v.normal.Normalized(), state.viewZ) < 1 - kOldRecordWritersFacingTolerance) return;
  const Pt3D o = state.Flat(Pt3D());
  v.first = state.Flat(v.first);
  v.xAxis = state.Flat(v.xAxis) - o;
  v.yAxis = state.Flat(v.yAxis) - o;
  // After flattening the text lies in the XY plane facing up, so its normal is known and need not
  // be projected.
  v.normal = Pt3D(0, 0, 1);
  if (v.xAxis.Length() <= 0 || v.yAxis.Length() <= 0) return;
  if (v.characters.empty())
    LeaveOut(entity);
  else
    PushText(FillRecordHead(entity), v, plan);
}

// Hidden edges are kept, and an edge that runs along the view direction becomes a line of zero
// length.
void PlanFlatMeshEdges(EntData* mesh, RecordPlan& plan) {
  const ExportState& state = CurrentExport();
  PlanEdgesThrough(mesh, [&state](const Pt3D& p) { return state.Flat(p); }, plan);
}

void PlanFlatPolygon(EntData* polygon, RecordPlan& plan) {
  const ExportState& state = CurrentExport();
  PlanSidesThrough(polygon, [&state](const Pt3D& p) { return state.Flat(p); }, plan);
}

namespace {

// What every dimension record's base part takes from the entity, kept by
// value.
struct DimensionBaseValues {
  RecordHead head;
  DimStyle style;
  TextValues label;
  bool labelled = false;
  std::string text;
  std::int8_t zeroFlags = 0, textMode = 0, tolerance = 0;

  // Reads all it needs from the dimension while planning, so that Fill can run later without it.
  // The label is the dimension's first item, and labelled stays false when that gives no usable
  // text.
  explicit DimensionBaseValues(DimenClass& dimension) : head(FillRecordHead(&dimension)), style(dimension.Style) {
    labelled = TakeTextValues(dimension.GetItem(0), label);
    text = dimension.GetText();
    // Text past the limit is cut off by bytes: 300 become 255.
    if (text.size() > kLongestDimensionText) text.resize(kLongestDimensionText);
    if (dimension.GetStyleFlag1()) zeroFlags |= 0x01;
    if (dimension.GetStyleFlag2()) zeroFlags |= 0x02;
    // The last two bits are inverted: they are set when the zeros are not shown. The first style
    // flag on, leading zeros off and trailing zeros on gives 0x01 | 0x04 = 0x05.
    if (!dimension.GetLeadingZeroFlag()) zeroFlags |= 0x04;
    if (!dimension.GetTrailingZerosFlag()) zeroFlags |= 0x08;
    // Placements 3 and 4 become modes 1 and 2, and all others become 0.
    textMode = style.TextPlacement == 3 ? 1 : style.TextPlacement == 4 ? 2 : 0;
    tolerance = ToleranceTypeToOld(dimension.GetToleranceType());
  }

  // The text record's styles live in the caller's three records.
  void Fill(DimenRecord& base, StyleRecord& own, StyleRecord& paragraph, StyleRecord& characters) const {
    head.ApplyTo(base.header);
    base.minusTolerance = static_cast<float>(style.LowerTolerance);
    base.plusTolerance = static_cast<float>(style.UpperTolerance);
    base.decimals = static_cast<std::int8_t>(style.DecimalPlaces);
    base.toleranceDecimals = static_cast<std::int8_t>(style.ToleranceDecimalPlaces);
    // The entity counts arrow types from 1 and the record from 0, so type 1 is stored as 0.
    base.arrowStyle = static_cast<std::int8_t>(style.ArrowType - 1);
    base.arrowLength = static_cast<float>(style.ArrowLength);
    base.arrowWidth = static_cast<float>(style.ArrowHeight);
    base.zeroFlags = zeroFlags;
    base.textMode = textMode;
    base.toleranceType = tolerance;
    base.text = text;
    // Without a label the record's text part stays as Init left it.
    if (labelled) {
      base.textRecord = std::make_unique<TextRecord>();
      TextRecord::Init(kTextCode, *base.textRecord);
      FillTextRecord(*base.textRecord, label, own, paragraph, characters);
      // FillTextRecord sets this flag for every text; a dimension's label has to go without it, so
      // it is taken off again.
      base.textRecord->textFlags &= ~kTextFlag;
    }
  }
};

// One dimension record of the kind: Init, the base values, the kind's own
// fields, Exchange inside its block, Free.
template <typename Record, typename Fields>
RecordWriter DimensionWriter(std::int16_t code, DimensionBaseValues values, Fields fields) {
  return [code, values = std::move(values), fields](OldFormatStream& stream) {
    Record record;
    Record::Init(code, record);
    StyleRecord own, paragraph, characters;
    values.Fill(record.base, own, paragraph, characters);
    // The kind's own fields come after the base values and before the exchange, so they can rely
    // on a filled base.
    fields(record);
    BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, code, true)));
    const bool ok = Record::Exchange(record, stream);
    EndBlock(stream, true);
    // Freed while the three style records still exist, since the label's text record points at
    // them.
    Record::Free(record);
    return ok;
  };
}

bool PlanLinearDimension(DimenClass& dimension, RecordPlan& plan) {
  std::int16_t kind = 0;
  // The subtype becomes the record's own kind number: 77 gives 1, 78 gives 0 and 79 gives 2.
  // Anything else is left for the next planner.
  switch (dimension.Header.SubType) {
    case 77: kind = 1; break;
    case 78: kind = 0; break;
    case 79: kind = 2; break;
    default: return false;
  }
  if (dimension.GetNumDefPoints() < 3) return false;
  const Pt3D* p = dimension.AccessPts(0);
  // The points are copied because the writer runs after the pointer into the dimension may have
  // gone stale.
  const Pt3D points[3] = {p[0], p[1], p[2]};
  const Pt3D x = dimension.Style.XAxis, y = dimension.Style.YAxis;
  const std::int16_t styleValue = dimension.GetStyleValue();
  plan.push_back(DimensionWriter<LinearDimRecord>(kLinearDimCode, DimensionBaseValues(dimension),
                                                  [=](LinearDimRecord& record) {
                                                    record.styleValue = styleValue;
                                                    record.p1 = points[0];
                                                    record.p2 = points[1];
                                                    record.p3 = points[2];
                                                    record.frame1 = x;
                                                    record.frame2 = y;
                                                    record.linearKind = kind;
                                                  }));
  return true;
}

// The record's frame is the dimension's own plane, so that a dimension off
// the XY plane comes back where it was.
bool PlanRadialDimension(DimenClass& dimension, RecordPlan& plan) {
  if (!RadialDimen::IsRadialSubtype(dimension.Header.SubType) || dimension.GetNumDefPoints() < 3) return false;
  const Pt3D* p = dimension.AccessPts(0);
  const Pt3D points[3] = {p[0], p[1], p[2]};
  const std::int8_t flags = RadialFlagsOfSubtype(dimension.Header.SubType);
  const Pt3D direction = dimension.Style.XAxis, normal = dimension.Style.ZAxis;
  plan.push_back(DimensionWriter<RadialDimRecord>(kRadialDimCode, DimensionBaseValues(dimension),
                                                  [=](RadialDimRecord& record) {
                                                    record.radialFlags = flags;
                                                    record.p1 = points[0];
                                                    record.p2 = points[1];
                                                    record.p3 = points[2];
                                                    // Both directions are needed for a frame. If either
                                                    // is zero the record keeps the one from Init, the XY
                                                    // plane with x along (1,0,0).
                                                    if (direction.Length() > 0 && normal.Length() > 0) {
                                                      record.direction = direction;
                                                      record.normal = normal;
                                                    }
                                                  }));
  return true;
}

// The legs from the lines' meeting point to their ray points, the plane's
// normal as the axis and the arc point.
bool PlanAngularDimension(DimenClass& dimension, RecordPlan& plan) {
  if (dimension.Header.SubType != AngularDimen::kSubtype || dimension.GetNumDefPoints() < 5) return false;
  Pt3D vertex;
  // Without a meeting point of the two lines there is no vertex to measure from, and nothing is
  // planned.
  if (!AngularDimen::Vertex(dimension.AccessPts(0), &vertex)) return false;
  // One slot for each defining point. The check above ensures at least five, so indices 1 and 3
  // exist.
  std::vector<Pt3D> rays(static_cast<std::size_t>(dimension.GetNumDefPoints()));
  AngularDimen::Measure(dimension, rays.data());
  const Pt3D first = rays[1], second = rays[3], arc = *dimension.AccessPts(4);
  const Pt3D axis = dimension.Style.ZAxis, direction = dimension.Style.XAxis;
  plan.push_back(DimensionWriter<AngularDimRecord>(kAngularDimCode, DimensionBaseValues(dimension),
                                                   [=](AngularDimRecord& record) {
                                                     Pt3D* a = record.points;
                                                     a[0] = arc;
                                                     // The record has two pairs of leg ends. Both get the
                                                     // same points, so AngularDimRecord::ToEntity finds
                                                     // the same legs whichever pair it uses.
                                                     a[1] = a[3] = first;
                                                     a[2] = a[4] = second;
                                                     // Point 5 is the start the reader gives both legs,
                                                     // so the vertex goes there and the ray points above
                                                     // serve as the far ends.
                                                     a[5] = vertex;
                                                     a[6] = axis;
                                                     a[7] = direction;
                                                   }));
  return true;
}

}  // namespace

// Tries the three kinds in turn. A planner that returns false has added nothing, so a dimension
// gives at most one record, and one of another subtype leaves the plan unchanged.
void PlanDimensionRecords(EntData* entity, RecordPlan& plan) {
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension) return;
  if (PlanLinearDimension(*dimension, plan)) return;
  if (PlanRadialDimension(*dimension, plan)) return;
  PlanAngularDimension(*dimension, plan);
}

}  // namespace tarvex
