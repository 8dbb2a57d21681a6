#pragma once
// The Bend item of the "SolFeat:" palette. The status line offers bending
// about a line (option 0, and option 1 centred on the line's start) and
// bending along a curve. A bend about a line picks a solid, then the two
// points of the bend line drawn on it: a bend solid (subtype 50) holds a
// copy bent towards the normal of the face at the line's start, with the
// radius and angle of the data-entry bar. The line is an existing line
// entity when one holds both points, else a new one made for the bend.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

inline constexpr std::uint32_t kBendRadiusLabel = 3085;
inline constexpr std::uint32_t kBendAngleLabel = 3086;
inline constexpr std::uint32_t kBendPickPrompt = 3087;
inline constexpr std::uint32_t kBendPickBoundPrompt = 3088;
inline constexpr std::uint32_t kBendUndoText = 3089;
inline constexpr std::uint32_t kBendLinePrompt = 4610;
inline constexpr std::uint32_t kBendCentredPickPrompt = 4711;
inline constexpr std::uint32_t kBendCentredPickBoundPrompt = 4712;
inline constexpr std::uint32_t kBendAboutLineText = 4716;
inline constexpr std::uint32_t kBendCentredText = 4717;
inline constexpr std::uint32_t kBendAlongCurveText = 4718;
inline constexpr std::uint32_t kBendCentredLinePrompt = 5235;
inline constexpr std::uint32_t kBendCurveTargetPrompt = 4713;
inline constexpr std::uint32_t kBendCurvePrompt = 4714;
inline constexpr std::uint32_t kBendCurveFirstLinePrompt = 5236;
inline constexpr std::uint32_t kBendCurveSecondLinePrompt = 5237;
inline constexpr std::uint32_t kBendFlipUndoText = 8662;
inline constexpr std::uint32_t kBendValuesUndoText = 8663;
inline constexpr int kBendAboutLinePicture = 285;
inline constexpr int kBendCentredPicture = 321;
inline constexpr int kBendAlongCurvePicture = 322;

// The radius and angle (degrees) the next bend takes: 1 and 90 until typed.
struct BendValues {
  double radius = 1.0;
  double angle = 90.0;
};
BendValues& BendToolValues();

void BendTool();
void BendAboutLineTool(std::int16_t option);
// Picks the solid, the curve, then two lines: the first is laid on the
// curve, the second gives the bend direction.
void BendToCurveTool();

// The bend of the target about the line from l0 to l1; picked is where the
// target was picked, used when the line's start lies off its faces. The
// bend, and the line when it was made for it, are appended and recorded as
// one undo group. Null, with nothing left behind or recorded, when no face
// lies near, the target is no solid, or the bend cannot be built (the
// rebuild reports why).
SolidClass* CreateBend(EntData* target, const Pt3D& l0, const Pt3D& l1, const Pt3D& picked, std::int16_t option);
// The solid bent along the curve (subtype 54) with the four points of the
// two lines; appended and recorded as one undo group. Null, with nothing
// left behind or recorded, when the target is no solid or the bend cannot
// be built (the rebuild reports why).
SolidClass* CreateBendToCurve(EntData* target, EntData* curve, const Pt3D (&lines)[4]);
// The first shown line entity holding both points (created false), or a new
// line between them, not yet appended (created true).
EntData* FindOrCreateAxisLine(const Pt3D& l0, const Pt3D& l1, bool& created);

// The bar's handler: fields 0 and 1 become the radius and the angle (a
// field that is no number keeps its value); unless noApply is set, a
// selected bend bound to the bar takes them as one undo step, undone at
// once when the bend cannot be rebuilt with them.
void OnBendValuesChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t noApply);
// Turns the bend the other way: its root moves to the other end of its
// line and its neutral axis is reversed (a centred bend also negates its
// angle). One undo step, undone at once when the bend cannot be rebuilt.
// 1 when the bend was changed.
short FlipBend(SolidClass* bend);
// Ctrl released after a bend about a line flips the selected bend bound to
// the bar. Returns 1.
short BendCtrlKeyHook(short state);
