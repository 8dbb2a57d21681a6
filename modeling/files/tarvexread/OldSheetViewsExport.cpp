/*
 * Turns the drawing views of the current list into the sheet views of an older file and decides,
 * by one-byte tags, which records each of them shows. PlanSheetViews has to run first: it fills
 * the view list, the tag of each source entity and the tag for the rest in the ExportState, and
 * the other functions only look these up. PlanSheetViewContent then plans what is placed in one
 * view under that view's tag, and WriteSheetSection writes the sheet with one view record per
 * planned view, in the planned order.
 */
#include "files/tarvexread/OldSheetViewsExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidHistory.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "files/tarvexread/OldSheets.h"

namespace tarvex {
namespace {

constexpr std::uint8_t kOldSheetViewsExportDrawingSolidSubtype = 53;
// Tags 1 to 254 less the one equal to the sheet's view count, which the
// reader takes for 0.
constexpr std::size_t kMostTaggedViews = 253;
constexpr double kTiny = 1e-12;

// Starts at 1 and is never reset here, so the numbers run on from one export to the next.
int& SheetViewCounter() {
  static int counter = 1;
  return counter;
}

EntData* FirstParent(const EntData* entity, std::uint8_t kind) {
  EntData* parent = nullptr;
  return LINK_GetPLink(entity->Links, kind, 1, &parent) ? parent : nullptr;
}

// The entity the file holds for a view's source: the drawing solid of a
// history stands for its top state.
EntData* WrittenEntityOf(EntData* source) {
  if (source->Header.Kind == EntKind::kSolid && source->Header.SubType == kOldSheetViewsExportDrawingSolidSubtype)
    if (EntData* base = FirstParent(source, LINK_SOLID_HISTORY)) return FindTopSolid(base, 0, 0);
  return source;
}

// The entities the file will hold for the view's sources, without duplicates: two drawing solids
// with the same top solid give one entry. PlanSheetViews relies on this when it counts the views
// that show an entity.
std::vector<EntData*> WrittenSources(const AuxViewClass& view, std::int16_t mode) {
  zolList sources;
  view.ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  std::vector<EntData*> out;
  for (int i = 0; i < sources.Count(); ++i)
    if (EntData* e = WrittenEntityOf(static_cast<EntData*>(sources.Get(i)));
        e && ShouldExportEntity(e, mode) && std::find(out.begin(), out.end(), e) == out.end())
      out.push_back(e);
  return out;
}

// The result points into state.sheetViews, so it holds only until that vector changes; null for a
// view that was not planned.
const SheetViewPlan* PlanOf(const ExportState& state, const EntData* view) {
  for (const SheetViewPlan& plan : state.sheetViews)
    if (plan.view == view) return &plan;
  return nullptr;
}

using Row = std::array<double, 4>;

// Lays the rows one after another, so a translation in the fourth column lands in elements 3, 7
// and 11.
Matrix16 FromRows(const Row& a, const Row& b, const Row& c, const Row& d) {
  Matrix16 m{};
  for (std::size_t i = 0; i < 4; ++i) {
    m[i] = a[i];
    m[4 + i] = b[i];
    m[8 + i] = c[i];
    m[12 + i] = d[i];
  }
  return m;
}

// The view's axes as the file's world-to-view matrix wants them: x to the
// right, y up, z towards the eye.
void CameraAxes(const ViewClass& camera, Pt3D& x, Pt3D& y, Pt3D& z) {
  z = camera.eye - camera.target;
  // An eye that coincides with its target gives no direction; the view then looks down the Z axis.
  z = z.Length() > kTiny ? z.Normalized() : Pt3D(0, 0, 1);
  x = Pt3DCross(camera.up, z);
  // An up vector that is zero or parallel to z gives no x axis. World X takes its place, or world
  // Y when z itself lies close to X, so that the cross product cannot vanish.
  if (x.Length() <= kTiny) x = Pt3DCross(std::fabs(z.x) < 0.9 ? Pt3D(1, 0, 0) : Pt3D(0, 1, 0), z);
  x = x.Normalized();
  y = Pt3DCross(z, x);
}

// The view record of a drawing view: its frame on the sheet as the window,
// its camera, and the scale with the pan that puts the middle of its model
// window at the middle of its frame.
OldViewRecord ViewRecordOf(AuxViewClass& view) {
  OldViewRecord record;
  // The reader shows a named view's name as its label: a view that shows
  // none goes without.
  char name[80] = {};
  // Each view takes a number, labelled or not: if only the third view of the first export shows a
  // label and has no name, it becomes "View 3".
  const int number = SheetViewCounter()++;
  if (view.data.ShowLabel) {
    view.GetName(name, sizeof name);
    if (!*name) std::snprintf(name, sizeof name, "View %d", number);
  }
  record.name = std::string(name);
  const Pt3D first = view.Pts && view.NumDefPts > 0 ? view.Pts[0] : Pt3D();
  const Pt3D second = view.Pts && view.NumDefPts > 1 ? view.Pts[1] : first;
  record.window[0] = first.x;
  record.window[1] = first.y;
  record.window[2] = second.x;
  record.window[3] = second.y;
  record.extraDouble[0] = 1.0;
  record.extraDouble[1] = 50.0;
  const AuxViewData& d = view.data;
  // A scale near zero is replaced by 1, which also keeps the 1 / s of the last matrix finite.
  record.scale = std::fabs(d.Scale) > 1e-6 ? d.Scale : 1.0;
  // A frame from x = 2 to 6 and a model window from 0 to 4 give a pan of 4 - 2 = 2.
  record.pan[0] = (first.x + second.x) / 2 - (d.ModelLeft + d.ModelRight) / 2;
  record.pan[1] = (first.y + second.y) / 2 - (d.ModelBottom + d.ModelTop) / 2;
  ViewClass camera;
  if (d.Camera) camera = *d.Camera;
  record.target = camera.target;
  record.eyeOffset = camera.eye - camera.target;
  Pt3D x, y, z;
  CameraAxes(camera, x, y, z);
  record.up = y;
  const Pt3D& e = camera.eye;
  record.matrices[0] = FromRows({x.x, x.y, x.z, -Pt3DDot(x, e)}, {y.x, y.y, y.z, -Pt3DDot(y, e)},
                                {z.x, z.y, z.z, -Pt3DDot(z, e)}, {0, 0, 0, 1});
  // The inverse of the matrix before: the axes are orthonormal, so the rotation is transposed and
  // the eye becomes the translation.
  record.matrices[1] = FromRows({x.x, y.x, z.x, e.x}, {x.y, y.y, z.y, e.y}, {x.z, y.z, z.z, e.z}, {0, 0, 0, 1});
  const double s = record.scale, px = record.pan[0], py = record.pan[1];
  record.matrices[2] = FromRows({s, 0, 0, px}, {0, s, 0, py}, {0, 0, 1, 0}, {0, 0, 0, 1});
  // Undoes the scale and pan: with s = 2 and px = 3, 5 goes to 13 and 13 / 2 - 3 / 2 is 5 again.
  record.matrices[3] = FromRows({1 / s, 0, 0, -px / s}, {0, 1 / s, 0, -py / s}, {0, 0, 1, 0}, {0, 0, 0, 1});
  return record;
}

}  // namespace

// Reads the number the next written view will take without using it up.
int NextSheetViewNumber() { return SheetViewCounter(); }

void PlanSheetViews(ExportState& state) {
  state.sheetViews.clear();
  state.sheetTags.clear();
  state.untaggedTag = 0;
  // A flattened export keeps the empty plan, so no entity gets a tag other than 0.
  if (state.flatten || !gEntList) return;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    auto* view = dynamic_cast<AuxViewClass*>(element->GetEnt());
    if (!view || view->Header.SubType != AuxSubType::kDrawing || !view->data.Camera ||
        !ShouldExportEntity(view, state.mode))
      continue;
    if (state.sheetViews.size() == kMostTaggedViews) break;
    state.sheetViews.push_back({view, 0, false});
  }
  const std::size_t n = state.sheetViews.size();
  if (n == 0) return;
  state.untaggedTag = kNoSheetViewTag;
  std::map<const EntData*, std::vector<std::size_t>> shownBy;
  for (std::size_t k = 0; k < n; ++k) {
    SheetViewPlan& plan = state.sheetViews[k];
    // Skips the tag equal to the view count: three views get 1, 2 and 4, a single view gets 2, and
    // 253 views end at 254.
    plan.tag = static_cast<std::uint8_t>(k + 1 < n ? k + 1 : k + 2);
    const std::vector<EntData*> sources = WrittenSources(*static_cast<AuxViewClass*>(plan.view), state.mode);
    plan.showsModel = !sources.empty();
    // Of three views, an entity only the second shows gets tag 2, while one the first two show
    // gets 0. With a single view its sources get 0 as well.
    for (EntData* source : sources) shownBy[source].push_back(k);
  }
  // An entity some views show but not all shows in every one: a record has
  // one tag.
  for (const auto& [entity, views] : shownBy)
    state.sheetTags[entity] = views.size() == 1 && n > 1 ? state.sheetViews[views.front()].tag : 0;
}

// An entity that is no view's source gets the untagged tag, which is 0 when no views were planned.
std::uint8_t SheetViewTagOf(const ExportState& state, const EntData* entity) {
  const auto found = state.sheetTags.find(entity);
  return found == state.sheetTags.end() ? state.untaggedTag : found->second;
}

bool IsSheetView(const ExportState& state, const EntData* view) { return PlanOf(state, view) != nullptr; }

void PlanSheetViewContent(EntData* entity, RecordPlan& plan) {
  ExportState& state = CurrentExport();
  const SheetViewPlan* planned = PlanOf(state, entity);
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  if (!planned || !view) return;
  zolList placed;
  view->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &placed);
  view->ForEachLink(LINK_AUXVIEW_COPY, &placed);
  // The view's child entities are written only when the file holds none of its sources; otherwise
  // the tagged model records stand for them.
  if (!planned->showsModel) view->ForEachLink(LINK_AUXVIEW_CHILD, &placed);
  // The planners called below take the tag from the shared state, so it is set for this view and
  // put back at the end.
  const std::uint8_t saved = state.recordTag;
  state.recordTag = planned->tag;
  std::vector<EntData*> done;
  bool pieces = false;
  for (int i = 0; i < placed.Count(); ++i) {
    auto* e = static_cast<EntData*>(placed.Get(i));
    // An entity linked to the view in more than one way is planned once.
    if (!e || e->Header.Deleted || std::find(done.begin(), done.end(), e) != done.end()) continue;
    done.push_back(e);
    if (e->Header.Kind == EntKind::kDimension && DimensionGoesAsPieces(e)) {
      // Only noted here, because PlanSheetPiecesOf plans the pieces of all such dimensions of the
      // view in one call, after the loop and under the untagged tag.
      pieces = true;
      continue;
    }
    PlanEntityRecords(e, true, plan);
  }
  state.recordTag = state.untaggedTag;
  if (pieces) PlanSheetPiecesOf(view, plan);
  state.recordTag = saved;
}

bool WriteSheetSection(OldFormatStream& stream) {
  const ExportState& state = CurrentExport();
  bool ok = true;
  // The exchange stands before "&& ok", so the later fields are still written after a failure,
  // while ok stays false.
  const auto put = [&](const char* format, auto... args) { ok = ExchangeFields(stream, format, args...) >= 0 && ok; };
  std::int32_t one = 1, views = static_cast<std::int32_t>(state.sheetViews.size());
  put("i", &one);
  std::optional<std::string> sheetName = std::string("Sheet 1");
  ok = ExchangeName(&sheetName, stream) >= 0 && ok;
  char flag = 1;
  std::int16_t placement[4] = {5, 45, 640, 480};
  // The count has to match the number of view records the loop below writes.
  put("c4si", &flag, placement, &views);
  for (const SheetViewPlan& plan : state.sheetViews) {
    OldViewRecord record = ViewRecordOf(*static_cast<AuxViewClass*>(plan.view));
    ok = WriteSheetView(record, 0, plan.tag, stream) >= 0 && ok;
  }
  // The point to which the second sheet matrix below takes (0, 0).
  Pt3D origin(-6.671875, 4.744791666666667, 0);
  std::int32_t zero = 0;
  put("3dll", &origin.x, &zero, &zero);
  OldSheetRecord sheet;
  sheet.scale = 1.0;
  sheet.first = {96, 0, 0, 640.5, 0, -96, 0, 455.5, 0, 0, 96, 0, 0, 0, 0, 1};
  // The inverse of the first matrix: 1 / 96 is 0.0104166..., 640.5 / 96 is 6.671875 and 455.5 / 96
  // is 4.7447916..., so a change to one needs the matching change to the other and to the origin
  // above.
  sheet.second = {0.010416666666667, 0, 0, -6.671875, 0, -0.010416666666667, 0, 4.744791666666667,
                  0, 0, 0.010416666666667, 0, 0, 0, 0, 1};
  ok = ExchangeSheetMatrices(sheet, stream) >= 0 && ok;
  double extents[5] = {-4.25, 5.5, 4.25, -5.5, 1.0};
  char bytes[3] = {1, 1, 0};
  put("4dd3c", extents, &extents[4], bytes);
  return ok;
}

}  // namespace tarvex
