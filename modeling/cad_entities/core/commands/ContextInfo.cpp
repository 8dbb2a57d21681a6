/*
 * Produces the text lines that describe the target entities and adds them to a context menu. One
 * target gives its name followed by measurements for its kind; several give a single line with
 * their count and the wording they share. Radii, angles and conic values come from per-kind
 * functions installed with SetCurveInfoSource, while lengths are measured here or by CurveClass.
 * Building the texts is kept apart from adding them, so EntityInfoItems and EntityInfoLines can be
 * used without a menu.
 */
#include "cad_entities/core/commands/ContextInfo.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/TextCopy.h"
#include "base/LengthText.h"
#include "base/NumberText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntTypeName.h"
#include "ui/PopupMenuBuilder.h"

namespace {

constexpr std::uint32_t kTextLength = 618;
constexpr std::uint32_t kTextDiameter = 378;
constexpr std::uint32_t kTextCircumference = 2114;
constexpr std::uint32_t kTextMajorRadius = 2115;
constexpr std::uint32_t kTextMinorRadius = 2116;
constexpr std::uint32_t kTextStartAngle = 2117;
constexpr std::uint32_t kTextEndAngle = 2118;
constexpr std::uint32_t kTextRadius = 2119;
constexpr std::uint32_t kTextArcLength = 2120;
constexpr std::uint32_t kTextConicValue = 254;
constexpr std::uint32_t kTextEntities = 2334;
constexpr int kContextInfoNameSize = 256;

// Indexed by entity kind, with null for a kind that has no source. Kinds outside 0 to 63 are
// ignored when set and read as null.
std::array<CurveInfoFn, 64> gSources{};

CurveInfoFn Source(int kind) {
  return kind >= 0 && kind < static_cast<int>(gSources.size()) ? gSources[static_cast<std::size_t>(kind)] : nullptr;
}

std::string Length(double inches) {
  // The unit preferences are read for each value, so a changed setting shows the next time the
  // lines are built.
  const zolUnitPrefsGroup units = CurrentUnitPrefs();
  char text[256] = "";
  FormatLengthForDisplay(inches, units.UnitType, 3, units.DisplayDecimalDigits, text, static_cast<int>(sizeof text));
  return text;
}

std::string Angle(double degrees) {
  char text[256] = "";
  // A failed conversion gives an empty string, which leaves the label with nothing after the
  // colon.
  if (!FormatAngleDMS(degrees, 6, text, 255)) return {};
  return text;
}

std::string Line(std::uint32_t label, const std::string& value) {
  // The limit applies to label and value together, so an overlong line loses its end.
  return CutText(LanguageText(label) + ": " + value, kInfoLineLimit);
}

std::string Number(double value) {
  char text[64];
  // %f always writes six decimals, so 0.5 becomes "0.500000". Very large values are cut to the 63
  // characters that fit.
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// The curve's length from parameter 0 to 1.
double ContextInfoCurveLength(EntData* curve) { return CurveClass::GetLength(curve); }

double PolylineLength(const EntData* line) {
  double sum = 0;
  // Adds up the straight distances between neighbouring points; fewer than two points give 0. For
  // (0,0,0), (3,4,0), (3,4,2) the sum is 5 + 2 = 7.
  for (int i = 1; i < line->NumDefPts; ++i) {
    const Pt3D& a = line->Pts[i - 1];
    const Pt3D& b = line->Pts[i];
    sum += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
  }
  return sum;
}

void AppendKindLines(EntData* e, std::vector<std::string>* out) {
  const int kind = e->Header.Kind;
  CurveInfoFacts facts;
  const CurveInfoFn source = Source(kind);
  // The facts count only if a source exists and answers true. Otherwise circles, conics and
  // ellipses add no lines here, so the defaults in CurveInfoFacts are never shown as measurements.
  const bool known = source && source(e, &facts);
  switch (kind) {
    case EntKind::kLine:
      // HasPoints is tested first because PolylineLength reads the point array directly.
      if (e->HasPoints()) out->push_back(Line(kTextLength, Length(PolylineLength(e))));
      break;
    case EntKind::kCircle:
      if (!known) break;
      // The comparison is exact: a sweep of 360 gives diameter and circumference, while 359.9 is
      // listed as an arc with radius, angles and arc length.
      if (facts.sweep == 360.0) {
        out->push_back(Line(kTextDiameter, Length(2 * facts.radius)));
        out->push_back(Line(kTextCircumference, Length(ContextInfoCurveLength(e))));
      } else {
        out->push_back(Line(kTextRadius, Length(facts.radius)));
        out->push_back(Line(kTextStartAngle, Angle(facts.startAngle)));
        out->push_back(Line(kTextEndAngle, Angle(facts.endAngle)));
        out->push_back(Line(kTextArcLength, Length(ContextInfoCurveLength(e))));
      }
      break;
    case EntKind::kConic:
      if (!known) break;
      out->push_back(Line(kTextConicValue, Number(facts.conicValue)));
      out->push_back(Line(kTextLength, Length(ContextInfoCurveLength(e))));
      break;
    case EntKind::kEllipse:
      if (!known) break;
      out->push_back(Line(kTextMajorRadius, Length(facts.majorRadius)));
      out->push_back(Line(kTextMinorRadius, Length(facts.minorRadius)));
      // An ellipse is judged by its angles, not by `sweep`. Only exactly 0 to 360 counts as full;
      // 90 to 450 is listed with its angles and a length.
      if (facts.startAngle != 0.0 || facts.endAngle != 360.0) {
        out->push_back(Line(kTextStartAngle, Angle(facts.startAngle)));
        out->push_back(Line(kTextEndAngle, Angle(facts.endAngle)));
        out->push_back(Line(kTextLength, Length(ContextInfoCurveLength(e))));
      } else {
        out->push_back(Line(kTextCircumference, Length(ContextInfoCurveLength(e))));
      }
      break;
    case EntKind::kSpline:
    case EntKind::kKernelCurve:
    // These kinds need no installed source, since CurveClass measures the length by itself.
    case EntKind::kBSpline: out->push_back(Line(kTextLength, Length(ContextInfoCurveLength(e)))); break;
    default: break;
  }
}

// The kind's own wording, and its kind name.
std::string TypeText(const EntData* e) {
  // The returned pointer may refer to this local buffer, so the text is copied into a std::string
  // before the function ends.
  char text[kContextInfoNameSize] = "";
  const char* t = e->GetDefaultName(text, kContextInfoNameSize, 0);
  return t ? t : "";
}

std::string KindName(const EntData* e) {
  char text[kContextInfoNameSize] = "";
  const char* t = EntTypeName(e->Header.Kind, e->Header.SubType, text, kContextInfoNameSize, 0);
  return t ? t : "";
}

void Append(const std::vector<std::string>& lines, int& item, PopupMenuBuilder& builder) {
  // The caller's counter moves with each line: starting at 5, three lines get items 5, 6 and 7 and
  // leave 8 for whatever is added next.
  for (const std::string& line : lines) builder.AddItem(item++, line.c_str());
}

}  // namespace

void SetCurveInfoSource(int kind, CurveInfoFn source) {
  if (kind >= 0 && kind < static_cast<int>(gSources.size())) gSources[static_cast<std::size_t>(kind)] = source;
}

std::string EntDisplayName(EntData* entity) {
  if (!entity) return "?????";
  char text[kContextInfoNameSize] = "";
  const char* name = entity->GetName(text, kContextInfoNameSize);
  // A null name and an empty one are treated alike, so the menu never shows a blank name line.
  if (!name || !*name) return "?????";
  return CutText(name, kInfoLineLimit);
}

std::vector<std::string> EntityInfoItems(EntData* entity) {
  std::vector<std::string> out;
  if (!entity) return out;
  out.push_back(EntDisplayName(entity));
  AppendKindLines(entity, &out);
  return out;
}

std::vector<std::string> EntityInfoLines(const ContextTargets& targets) {
  if (targets.empty()) return {};
  if (targets.size() == 1) return EntityInfoItems(targets.front());
  // The first target's texts are the candidates, and a differing text from a later target clears
  // them. Type and kind are narrowed separately, so targets with different types can still share a
  // kind.
  std::string type = TypeText(targets.front());
  std::string kind = KindName(targets.front());
  for (std::size_t i = 1; i < targets.size() && (!type.empty() || !kind.empty()); ++i) {
    const std::string t = TypeText(targets[i]);
    const std::string k = KindName(targets[i]);
    // An empty text from a later target is no contradiction: "Arc", "", "Arc" keeps "Arc". A
    // cleared candidate stays empty, and the loop stops once both are.
    if (!type.empty() && !t.empty() && t != type) type.clear();
    if (!kind.empty() && !k.empty() && k != kind) kind.clear();
  }
  // The type wording is preferred and the kind name is the fallback. With neither, the line holds
  // just the count and the entities text.
  const std::string common = !type.empty() ? type : kind;
  std::string line = std::to_string(targets.size()) + " ";
  if (!common.empty()) line += common + " ";
  line += LanguageText(kTextEntities);
  return {CutText(line, kInfoLineLimit)};
}

void AddEntityInfoItems(EntData* entity, int& item, PopupMenuBuilder& builder) {
  Append(EntityInfoItems(entity), item, builder);
}

void AddEntityInfoLines(const ContextTargets& targets, int& item, PopupMenuBuilder& builder) {
  Append(EntityInfoLines(targets), item, builder);
}
