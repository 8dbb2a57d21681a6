#include "cad_entities/solids/SolidShells.h"

#include <cmath>
#include <optional>
#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SheetOrientation.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/Kernel.h"
#include "kernel/Offsets.h"
#include "kernel/Pieces.h"
#include "kernel/Sweeps.h"

namespace {

constexpr double kSolidShellsScaledAttempt = 0.1;
constexpr int kLastAttempt = 2;
constexpr double kSameThickness = 1e-9;
constexpr std::int16_t kSolidShellsOtherSide = 2;
constexpr std::int16_t kSolidShellsBothSides = 3;
constexpr std::int16_t kThinOneSide = 2;
constexpr std::int16_t kThinOneSideReversed = 3;
constexpr const char* kRepairOption = "lop_repair_self_int";
constexpr const char* kInvertOption = "lop_check_invert";

kern::Outcome SolidShellsUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

double OptionValue(const char* name) {
  double value = 0;
  kern::GetOption(name, value);
  return value;
}

// The relaxed local-operation options: switched on when asked, back to
// their values on entry when the object goes.
class RelaxedLocalOps {
 public:
  RelaxedLocalOps() : repair_(OptionValue(kRepairOption)), invert_(OptionValue(kInvertOption)) {}
  ~RelaxedLocalOps() {
    kern::SetOption(kRepairOption, repair_);
    kern::SetOption(kInvertOption, invert_);
  }
  RelaxedLocalOps(const RelaxedLocalOps&) = delete;
  RelaxedLocalOps& operator=(const RelaxedLocalOps&) = delete;
  void Relax() {
    kern::SetOption(kRepairOption, 1);
    kern::SetOption(kInvertOption, 0);
  }

 private:
  double repair_, invert_;
};

struct ShellFace {
  std::int32_t id = -1;
  double thickness = 0;
  std::int16_t open = 0;
};

std::vector<ShellFace> ShellFaces(SolidClass* solid) {
  std::vector<ShellFace> out;
  const std::vector<SolidFeature>* records = solid->FeatureRecords();
  if (!records) return out;
  for (const SolidFeature& record : *records) {
    ShellFace face;
    record.GetParam(SolidFeature::kFeatureIdCode, &face.id, nullptr);
    if (solid->GetShellParams(face.id, &face.thickness, &face.open)) out.push_back(face);
  }
  return out;
}

EntData* SolidShellsSource(EntData* solid, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, n, &source) ? source : nullptr;
}

// The entity check's verdict on a body the caller owns alone: run in place,
// without the copy and the log a shared body needs.
bool Sound(kern::Body& body) {
  std::vector<kern::Problem> problems;
  return kern::Check(body, problems).ok() && problems.empty();
}

// A body that passes the check as it is, or once healed; null otherwise.
kern::BodyPtr Checked(kern::BodyPtr body) {
  if (!body) return nullptr;
  if (Sound(*body)) return body;
  kern::BodyPtr healed;
  if (!HealSingleBody(body.get(), healed) || !healed || !Sound(*healed)) return nullptr;
  return healed;
}

// Told also after the user's interrupt: the feature is left without its
// new body, which the user must know.
void SolidShellsReport(const kern::Outcome& outcome, SolidClass* solid) {
  AcisReportOutcome(AcisAsFailure(outcome), solid, nullptr);
}

short SolidShellsBind(SolidClass* solid, kern::BodyPtr body) {
  ReplaceAcisEntity(solid, body.release(), 0);
  return 1;
}

kern::Outcome Thicken(kern::Body& sheet, double t, bool both, kern::BodyPtr& out) {
  return kern::ThickenSheet(sheet, t, both, out);
}

// The thickened sheet of one face of the solid's copy, united with the copy
// (a positive thickness) or taken out of it.
kern::Outcome ThickenSolidFace(EntData* linked, std::int32_t faceId, double t, bool both, kern::BodyPtr& body) {
  kern::BodyPtr second;
  if (!CopyAcisBody(linked, second)) return SolidShellsUnavailable(kShellNoBodyText);
  const kern::Ref face = FindFaceById(second.get(), faceId, false);
  if (face.IsNull()) return SolidShellsUnavailable(kThickenNoFaceText);
  kern::BodyPtr sheet;
  if (kern::Outcome o = kern::PieceBody(face, sheet); !o.ok()) return o;
  kern::BodyPtr thick;
  if (kern::Outcome o = Thicken(*sheet, t, both, thick); !o.ok()) return o;
  return t > 0 ? kern::Unite(*thick, *body) : kern::Subtract(*thick, *body);
}

}  // namespace

kern::Outcome RunShellLadder(const ShellTry& attempt, kern::BodyPtr& result) {
  kern::Outcome outcome = AcisFailure();
  // What went wrong with the user's own settings says most: the later
  // attempts' failures come from their relaxed options and scale.
  std::optional<kern::Outcome> first;
  RelaxedLocalOps options;
  for (int n = 0; n <= kLastAttempt; ++n) {
    if (n > 0) options.Relax();
    kern::BodyPtr made;
    {
      std::optional<kern::ResAbsScope> resolution;
      if (n == kLastAttempt) resolution.emplace(kShellScaledResAbs);
      outcome = attempt(n, made);
    }
    if (outcome.ok()) {
      if (n == kLastAttempt) MakeBodyTolerant(made.get());
      if (kern::BodyPtr sound = Checked(std::move(made))) {
        result = std::move(sound);
        return outcome;
      }
      outcome = SolidShellsUnavailable(kShellCheckText);
    }
    if (AcisInterrupted(outcome)) break;
    if (!first) first = outcome;
  }
  return AcisAsFailure(AcisInterrupted(outcome) || !first ? outcome : *first);
}

bool ShellHasMixedThickness(SolidClass* solid) {
  if (!solid) return false;
  const double common = solid->data.params[0];
  for (const ShellFace& face : ShellFaces(solid))
    if (face.thickness != 0 && std::fabs(face.thickness - common) > kSameThickness) return true;
  return false;
}

kern::Outcome ShellAttempt(EntData* base, SolidClass* solid, int attempt, kern::BodyPtr& out) {
  kern::BodyPtr copy;
  if (!base || !solid || !CopyAcisBody(base, copy)) return SolidShellsUnavailable(kShellNoBodyText);
  const double s = attempt == kLastAttempt ? kSolidShellsScaledAttempt : 1.0;
  if (s != 1.0) ScaleBodyGeometry(copy.get(), s);
  double t = -solid->data.params[0] * s;
  std::vector<kern::Ref> open;
  for (const ShellFace& record : ShellFaces(solid)) {
    const kern::Ref face = FindFaceById(copy.get(), record.id, false);
    if (face.IsNull()) continue;
    if (record.thickness == 0 || record.open)
      open.push_back(face);
    else
      t = -record.thickness * s;
  }
  kern::BodyPtr made;
  const kern::Outcome outcome = kern::Hollow(*copy, open, t, {}, made);
  if (!outcome.ok()) return outcome;
  if (s != 1.0) ScaleBodyGeometry(made.get(), 1 / s);
  out = std::move(made);
  return outcome;
}

kern::Outcome ShellSpecific(EntData* base, SolidClass* solid, kern::BodyPtr& out) {
  kern::BodyPtr copy;
  if (!base || !solid || !CopyAcisBody(base, copy)) return SolidShellsUnavailable(kShellNoBodyText);
  std::vector<kern::Ref> open;
  std::vector<kern::ShellFaceOffset> own;
  for (const ShellFace& record : ShellFaces(solid)) {
    const kern::Ref face = FindFaceById(copy.get(), record.id, false);
    if (face.IsNull()) continue;
    if (record.thickness == 0)
      open.push_back(face);
    else
      own.push_back({face, -record.thickness});
  }
  return kern::Hollow(*copy, open, -solid->data.params[0], own, out);
}

short ShellFeature(EntData* base, SolidClass* solid) {
  if (!solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr result;
  kern::Outcome outcome;
  if (ShellHasMixedThickness(solid)) {
    kern::BodyPtr made;
    outcome = ShellSpecific(base, solid, made);
    if (outcome.ok()) {
      result = Checked(std::move(made));
      if (!result) outcome = SolidShellsUnavailable(kShellCheckText);
    }
  } else {
    outcome = RunShellLadder([&](int n, kern::BodyPtr& out) { return ShellAttempt(base, solid, n, out); }, result);
  }
  if (!outcome.ok() || !result) {
    SolidShellsReport(outcome, solid);
    return 0;
  }
  return SolidShellsBind(solid, std::move(result));
}

short ThickenFeature(EntData* linked, SolidClass* solid) {
  if (!linked || !solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr first;
  if (!CopyAcisBody(linked, first)) return 0;
  const SolidData& d = solid->data;
  const bool both = d.S1 == kSolidShellsBothSides;
  // A surface used turned over is thickened towards its other side.
  const bool flip = (d.S1 == kSolidShellsOtherSide) != SheetReversed(linked);
  const double t = flip && !both ? -d.params[0] : d.params[0];
  kern::Outcome outcome = SolidShellsUnavailable(kThickenSourceKindText);
  kern::BodyPtr result;
  if (linked->Header.IsType(EntKind::kKernelSurface)) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      RelaxedLocalOps options;
      if (attempt == 1) options.Relax();
      outcome = Thicken(*first, t, both, result);
      if (outcome.ok() || AcisInterrupted(outcome)) break;
    }
  } else if (linked->Header.IsType(EntKind::kSolid)) {
    if (d.auxIndex > 0) {
      outcome = ThickenSolidFace(linked, d.auxIndex, t, both, first);
      if (outcome.ok()) result = std::move(first);
    } else {
      outcome = kern::OffsetBody(*first, t, result);
    }
  } else if (linked->Header.IsType(EntKind::kText)) {
    outcome = SolidShellsUnavailable(kThickenTextSourceText);
  }
  if (outcome.ok()) {
    result = Checked(std::move(result));
    if (!result) outcome = SolidShellsUnavailable(kShellCheckText);
  }
  if (!outcome.ok()) {
    SolidShellsReport(outcome, solid);
    return 0;
  }
  return SolidShellsBind(solid, std::move(result));
}

short ThinWallFeature(const std::vector<EntData*>& curves, SolidClass* solid) {
  if (!solid) return 0;
  AcisClearInterrupt();
  std::vector<kern::BodyPtr> pieces;
  for (EntData* curve : curves)
    if (kern::BodyPtr piece = curve ? MakeEntityWireBody(curve) : nullptr) pieces.push_back(std::move(piece));
  if (pieces.empty()) return 0;
  std::vector<const kern::Body*> parts;
  for (const kern::BodyPtr& piece : pieces) parts.push_back(piece.get());
  const SolidData& d = solid->data;
  kern::BodyPtr wire, sheet, result;
  kern::Outcome outcome = kern::JoinWires(parts, wire);
  if (!outcome.ok()) outcome = SolidShellsUnavailable(kThinWallWireText);
  if (outcome.ok()) {
    kern::Pt v{d.params[4], d.params[5], d.params[6]};
    double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0) || !std::isfinite(length)) {
      v = {0, 0, 1};
      length = 1;
    }
    const double scale = d.params[0] / length;
    outcome = kern::SweepWireSheet(*wire, {v.x * scale, v.y * scale, v.z * scale}, sheet);
  }
  if (outcome.ok()) {
    const bool both = d.S1 != kThinOneSide && d.S1 != kThinOneSideReversed;
    const double t = d.S1 == kThinOneSideReversed ? -d.params[1] : d.params[1];
    outcome = Thicken(*sheet, t, both, result);
  }
  if (outcome.ok()) {
    result = Checked(std::move(result));
    if (!result) outcome = SolidShellsUnavailable(kShellCheckText);
  }
  if (!outcome.ok()) {
    SolidShellsReport(outcome, solid);
    return 0;
  }
  return SolidShellsBind(solid, std::move(result));
}

short RebuildShellFeature(SolidClass* solid) {
  if (!solid) return 0;
  EntData* base = SolidShellsSource(solid, LINK_SOLID_SHELL, 1);
  if (!base) return 0;
  return ShellFeature(base, solid);
}

short RebuildThickenFeature(SolidClass* solid) {
  if (!solid) return 0;
  EntData* linked = SolidShellsSource(solid, LINK_SOLID_THICKEN, 1);
  if (linked && linked->Header.IsType(EntKind::kText)) return RebuildThickenText(linked, solid);
  return linked ? ThickenFeature(linked, solid) : 0;
}

short RebuildThinWallFeature(SolidClass* solid) {
  if (!solid) return 0;
  std::vector<EntData*> curves;
  for (int n = 1;; ++n) {
    EntData* curve = SolidShellsSource(solid, LINK_SOLID_THIN, n);
    if (!curve) break;
    curves.push_back(curve);
  }
  if (!curves.empty()) {
    EntData* first = curves.front();
    std::uint8_t kind = 0;
    if (first->Header.IsType(EntKind::kKernelSurface))
      kind = LINK_SKETCH;
    else if (first->Header.IsType(EntKind::kSolid) && first->Header.SubType == kSolidSubtypeSketchSolid)
      kind = LINK_SKETCH;
    if (kind != 0) {
      std::vector<EntData*> sketch;
      for (int n = 1;; ++n) {
        EntData* curve = SolidShellsSource(first->Header.IsType(EntKind::kSolid) ? first : solid, kind, n);
        if (!curve) break;
        sketch.push_back(curve);
      }
      curves = std::move(sketch);
    }
  }
  return ThinWallFeature(curves, solid);
}
