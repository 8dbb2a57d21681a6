/*
 * Makes skins through section curves and binds them to a surface. Every route first builds wire
 * bodies, lends the kernel plain pointers to them and ends in Bind, which attaches the result or
 * reports the failure. SkinSurfaceWires reads its settings from the surface and picks one of four
 * kernel skins; the smooth and ruled entries share one simpler path; SkinWireGroups joins several
 * skins at a common section. Options[1] is a closing mode for the first two routes but the number
 * of groups for the last.
 */
#include "cad_entities/curves/SurfaceSkins.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "base/IString.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/SurfaceCovers.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/GuidedSkin.h"
#include "kernel/SheetUnion.h"
#include "kernel/Skins.h"
#include "kernel/Topology.h"

namespace {

// Stored draft angles are shifted by this many degrees, so that a stored 0 can mean no draft.
constexpr double kDraftOffset = 360;
constexpr double kLeastMagnitude = 0.0001;
constexpr double kGuideFlagValue = 10.0;
// How near the guides must meet the sections.
constexpr double kGuidedSkinTolerance = 0.001;
constexpr std::int16_t kClosed = 2;
constexpr std::int16_t kClosedSolid = 4;
// RealParams holds the curve counts of this many groups.
constexpr int kStoredGroups = 6;
// A grouped skin takes at most this many curves, sections and groups alike.
constexpr int kMostGroupedCurves = 200;

EntData* SurfaceSkinsAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

// Only the whole part counts: 0.9 is false, 1 and -1 are true.
bool Flag(double value) { return std::trunc(value) != 0; }

// The wires of the list's curves; false at the first curve without one.
bool Wires(zolList* curves, int first, int count, std::vector<kern::BodyPtr>& out) {
  for (int i = first; i < first + count; ++i) {
    kern::BodyPtr wire = MakeEntityWireBody(SurfaceSkinsAt(curves, i));
    if (!wire) return false;
    out.push_back(std::move(wire));
  }
  return true;
}

// The pointers own nothing, so the bodies must outlive every use of the result.
std::vector<const kern::Body*> Views(const std::vector<kern::BodyPtr>& bodies) {
  std::vector<const kern::Body*> views;
  for (const kern::BodyPtr& body : bodies) views.push_back(body.get());
  return views;
}

bool AllClosed(const std::vector<kern::BodyPtr>& bodies) {
  for (const kern::BodyPtr& body : bodies) {
    bool closed = false;
    // A section the kernel cannot judge counts as open.
    if (!kern::IsClosedSection(*body, closed).ok() || !closed) return false;
  }
  return true;
}

void SurfaceSkinsReport(const kern::Outcome& outcome, ASurfClass* surface, bool report) {
  if (report) AcisReportOutcome(outcome, surface, nullptr);
}

void ReportUnavailable(ASurfClass* surface, bool report, std::uint32_t textId) {
  if (!report) return;
  LocalString text(textId);
  AcisReportOutcome(kern::Fail(kern::err::Failed), surface, text.c_str());
}

// Sheets are bound two-sided; a solid skin keeps one-sided faces.
short Bind(const kern::Outcome& outcome, kern::BodyPtr& sheet, ASurfClass* surface, bool report) {
  if (!outcome.ok()) {
    SurfaceSkinsReport(outcome, surface, report);
    return 0;
  }
  // Whether the skin is a solid is read from the body itself, by its lumps, and not from the
  // settings. release() gives the body up to ReplaceAcisEntity.
  if (!kern::Lumps(*sheet).empty()) return ReplaceAcisEntity(surface, sheet.release(), 0) ? 1 : 0;
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}

// The skin of the sections (when more than one) and, for each group, the
// skin from the last section on through the group's wires, united into one
// sheet.
kern::Outcome SkinGroups(const std::vector<kern::BodyPtr>& wires, int sections,
                         const std::array<double, 7>& counts, int groups, kern::BodyPtr& out) {
  kern::SkinOptions options;
  options.solid = false;
  std::vector<kern::BodyPtr> pieces;
  const auto skin = [&](std::vector<const kern::Body*> run) {
    kern::BodyPtr piece;
    const kern::Outcome made = kern::SkinWires(run, options, piece);
    if (made.ok()) pieces.push_back(std::move(piece));
    return made;
  };
  const std::vector<const kern::Body*> all = Views(wires);
  // A single section makes no skin of its own and serves only as the start of each group.
  if (sections > 1)
    if (kern::Outcome made = skin({all.begin(), all.begin() + sections}); !made.ok()) return made;
  // Walks on through the group wires. The caller must have checked that the sections and counts
  // add up to the number of wires, or this would run past the end.
  auto next = all.begin() + sections;
  for (int g = 0; g < groups; ++g) {
    const auto count = static_cast<std::ptrdiff_t>(std::trunc(counts[static_cast<std::size_t>(g)]));
    if (count == 0) return kern::Fail(kern::err::BadArgument, "A group of the skin has no curves.");
    // Each group starts again from the last section, not from the end of the group before. With 2
    // sections and counts 3 and 1, the skins run through wires 0-1, then 1-2-3-4, then 1-5, and so
    // share wire 1, where they can be united.
    std::vector<const kern::Body*> run{all[static_cast<std::size_t>(sections - 1)]};
    run.insert(run.end(), next, next + count);
    next += count;
    if (kern::Outcome made = skin(run); !made.ok()) return made;
  }
  return kern::UniteSheets(Views(pieces), out);
}

// The skin of every curve of the list as a section, straight between
// neighbouring sections when ruled.
short SkinSectionsStraightOrSmooth(zolList* curves, ASurfClass* surface, bool ruled) {
  if (!curves || !surface) return 0;
  std::vector<kern::BodyPtr> wires;
  if (!Wires(curves, 0, curves->Count(), wires)) return 0;
  // Too few sections are reported, whereas a curve without a wire ends the build silently just
  // above.
  if (wires.size() < 2) {
    SurfaceSkinsReport(kern::Fail(kern::err::Failed), surface, true);
    return 0;
  }
  const SkinSettings settings = ReadSkinSettings(*surface);
  kern::SkinOptions options;
  options.solid = false;
  // Only kClosed closes this skin; settings.closed would be true for kClosedSolid as well. The
  // result is always asked for as a sheet.
  options.closed = surface->Options[1] == kClosed;
  options.align = settings.align;
  options.ruled = ruled;
  kern::BodyPtr sheet;
  const kern::Outcome outcome = kern::SkinWires(Views(wires), options, sheet);
  return Bind(outcome, sheet, surface, true);
}

}  // namespace

SkinSettings ReadSkinSettings(const ASurfClass& surface) {
  SkinSettings s;
  const auto& r = surface.RealParams;
  s.arcLength = Flag(r[0]);
  s.noTwist = Flag(r[1]);
  s.align = Flag(r[2]);
  s.simplify = Flag(r[3]);
  const std::int16_t mode = surface.Options[1];
  s.closed = mode == kClosed || mode == kClosedSolid;
  s.solid = mode == kClosedSolid;
  // Only the low 16 bits count: 65536 reads as unset, 65537 as set.
  s.normals = static_cast<std::int16_t>(surface.IntParams[0] & 0xffff) != 0;
  const double start = std::trunc(r[4]), end = std::trunc(r[5]);
  // Both ends must be stored with the shift, that is beyond 180. Stored 365 and 350 give drafts of
  // 5 and -10 degrees; 365 and 0 give none at all.
  s.draft = std::fabs(start) > kDraftOffset / 2 && std::fabs(end) > kDraftOffset / 2;
  if (s.draft) {
    s.startDegrees = start - kDraftOffset;
    s.endDegrees = end - kDraftOffset;
    // XAxis serves here as storage for the two magnitudes, x for the start and y for the end. One
    // that is nearly 0 counts as not given and becomes 1.
    s.startMagnitude = std::fabs(surface.XAxis.x) < kLeastMagnitude ? 1.0 : surface.XAxis.x;
    s.endMagnitude = std::fabs(surface.XAxis.y) < kLeastMagnitude ? 1.0 : surface.XAxis.y;
  }
  s.guideFlag = r[6] == kGuideFlagValue;
  return s;
}

SkinVariant ChooseSkinVariant(const SkinSettings& settings, bool guided) {
  // The order sets the precedence: normals before draft, draft before guides. A closed skin cannot
  // take the normals variant and falls through to the others, and a drafted skin leaves its guides
  // unused.
  if (settings.normals && !settings.closed) return SkinVariant::kNormals;
  if (settings.draft) return SkinVariant::kDraft;
  return guided ? SkinVariant::kGuided : SkinVariant::kPlain;
}

short SkinSurfaceWires(zolList* sections, zolList* guides, ASurfClass* surface, bool report) {
  if (!sections || !surface) return 0;
  std::vector<kern::BodyPtr> wires;
  if (!Wires(sections, 0, sections->Count(), wires)) return 0;
  std::vector<kern::BodyPtr> guideBodies;
  // The guide list may be null. Guides are built before the variant is chosen, so a guide without
  // a body fails the skin even when the variant would not use it.
  for (int i = 0; guides && i < guides->Count(); ++i) {
    kern::BodyPtr guide;
    if (!MakeAcisCurveBody(SurfaceSkinsAt(guides, i), guide)) return 0;
    guideBodies.push_back(std::move(guide));
  }
  if (wires.size() < 2) {
    SurfaceSkinsReport(kern::Fail(kern::err::Failed), surface, report);
    return 0;
  }
  const SkinSettings settings = ReadSkinSettings(*surface);
  kern::BodyPtr sheet;
  kern::Outcome outcome;
  switch (ChooseSkinVariant(settings, !guideBodies.empty())) {
    case SkinVariant::kNormals:
      outcome = kern::NormalSkinWires(Views(wires), sheet);
      break;
    case SkinVariant::kGuided:
      // A guided skin can be closed only when every guide is closed too; otherwise it is refused
      // before the kernel is asked.
      if (settings.closed && !AllClosed(guideBodies)) {
        ReportUnavailable(surface, report, kGuidedClosedUnavailableText);
        return 0;
      }
      outcome = kern::GuidedSkinWires(Views(wires), Views(guideBodies), settings.solid, kGuidedSkinTolerance, sheet);
      // This error is taken to mean that the guides miss the sections and gets a text of its own,
      // so it must be caught before Bind would report it in the general way.
      if (outcome.error == kern::err::BadArgument) {
        ReportUnavailable(surface, report, kGuidesApartText);
        return 0;
      }
      break;
    case SkinVariant::kDraft: {
      constexpr double kRadians = std::numbers::pi / 180;
      // The settings hold degrees and are turned into radians here: a stored 365 is 5 degrees,
      // about 0.0873.
      const kern::SkinDraft draft{settings.startDegrees * kRadians, settings.endDegrees * kRadians,
                                  settings.startMagnitude, settings.endMagnitude};
      outcome = kern::DraftedSkinWires(Views(wires), draft, sheet);
      break;
    }
    case SkinVariant::kPlain: {
      kern::SkinOptions options;
      options.solid = settings.solid;
      options.closed = settings.closed;
      options.align = settings.align;
      // This setting lives outside the options, so it is put to 0 for this one call and to 1 right
      // after. A return added between the two would leave it at 0 for later skins.
      SetSkinCornerMatching(0);
      outcome = kern::SkinWires(Views(wires), options, sheet);
      SetSkinCornerMatching(1);
      break;
    }
  }
  return Bind(outcome, sheet, surface, report);
}

short SkinCurveSections(zolList* curves, ASurfClass* surface) { return SkinSectionsStraightOrSmooth(curves, surface, false); }

short RuledSurfaceFromCurves(zolList* curves, ASurfClass* surface) { return SkinSectionsStraightOrSmooth(curves, surface, true); }

short SkinWireGroups(zolList* curves, ASurfClass* surface) {
  if (!curves || !surface) return 0;
  const int sections = surface->Options[0];
  const int groups = surface->Options[1];
  if (sections < 1 || sections > kMostGroupedCurves || sections > curves->Count()) return 0;
  if (curves->Count() > kMostGroupedCurves) return 0;
  // RealParams has room for six group counts, so the number is checked before any count is read.
  if (groups > kStoredGroups) {
    SurfaceSkinsReport(kern::Fail(kern::err::BadArgument), surface, true);
    return 0;
  }
  int grouped = 0;
  for (int g = 0; g < groups; ++g) {
    const double count = std::trunc(surface->RealParams[static_cast<std::size_t>(g)]);
    // Checking each count before the cast keeps it within int and, with at most 200 curves and six
    // groups, keeps the sum small.
    if (count < 0 || count > curves->Count()) return 0;
    grouped += static_cast<int>(count);
  }
  // Every curve must belong to the sections or to one group: 2 sections with groups of 3 and 1
  // need exactly 6 curves. SkinGroups relies on this.
  if (sections + grouped != curves->Count()) return 0;
  std::vector<kern::BodyPtr> wires;
  if (!Wires(curves, 0, curves->Count(), wires)) return 0;
  // Fewer than two groups are refused with a report, but only after the wires are built, so a
  // curve without a wire fails first and silently.
  if (groups <= 1) {
    SurfaceSkinsReport(kern::Fail(kern::err::Failed), surface, true);
    return 0;
  }
  kern::BodyPtr sheet;
  const kern::Outcome outcome = SkinGroups(wires, sections, surface->RealParams, groups, sheet);
  return Bind(outcome, sheet, surface, true);
}
