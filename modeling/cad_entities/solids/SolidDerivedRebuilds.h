#pragma once
// The rebuilders of the solids derived from others that need more than one
// kernel call: body solids, linked copies and array instances, sketch
// solids and thickened texts; and the texts' glyph outlines that profile
// solids and thickens are made of. Libraries above the solids install the
// pieces that only they can provide (the copy links' transforms, the
// glyphs of a text); without them those solids keep the body they have.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;

// Text ids of the derived solids' own failures.
inline constexpr std::uint32_t kTextOutlinesMissingText = 8501;
inline constexpr std::uint32_t kTextGlyphFailedText = 8502;

// Subtypes the modified group answers for by these rebuilders.
inline constexpr std::uint8_t kArrayInstanceSubtype = 248;

// 1 when the solid has a body, else 0: a body solid is its body.
short RebuildBodySolid(SolidClass* solid);

// A linked copy's or array instance's body made again from its source and
// the transform of its copy link. The refresh is installed by the library
// that keeps the copy links; -1 while none is installed (nothing can be
// done), else its result.
using LinkedCopyRefresh = short (*)(SolidClass* copy);
void SetLinkedCopyRefresh(LinkedCopyRefresh refresh);
short RefreshLinkedCopy(SolidClass* copy);

// The sketch solid's rebuild: it follows its support and plane and makes its
// region body again, through the update the curve library installs (a
// sketch without a closed profile has no body, and one that lost its plane
// has nothing to follow: neither is a failure). 1 once the update ran; -1
// (the solid keeps its body as it is) while none is installed.
using SketchSupportUpdate = short (*)(SolidClass* sketch, short axesFlag);
void SetSketchSupportUpdate(SketchSupportUpdate update);
short SketchSolidRebuild(SolidClass* solid, short mode);
// The sketches standing on a solid turn and move with it when it is moved
// rigidly, through the carrier the curve library installs; without one, or
// for any other transform, they only follow its faces when they rebuild.
using SketchSupportCarrier = void (*)(SolidClass* support, const Xform3D& xform);
void SetSketchSupportCarrier(SketchSupportCarrier carrier);
void CarrySketchesOnSolid(SolidClass* support, const Xform3D& xform);

// 1 when the shell's faces carry different non-zero thicknesses: a face
// with a record has the record's value (0: opened), one without the
// shell's own thickness params[0]. A solid without records gives 0.
short ShellHasVariableThickness(SolidClass* solid);

// The closed outlines of a text's characters in model space, one list of
// contours per character, each contour a polygon of points. Installed by
// the library that draws texts; false when there is none.
using GlyphContours = std::vector<std::vector<Pt3D>>;
using TextOutlineSource = bool (*)(EntData* text, std::vector<GlyphContours>& glyphs);
void SetTextOutlineSource(TextOutlineSource source);
bool TextOutlinesAvailable();
// The text's glyphs with at least one contour of three or more points; an
// empty list when the text has none or no source is installed.
std::vector<GlyphContours> TextGlyphs(EntData* text);

// One glyph's planar sheet: its largest contours are covered, the contours
// lying inside another are taken out of it. Null when a contour cannot be
// covered.
kern::BodyPtr GlyphSheet(const GlyphContours& glyph);
// The whole text covered into one planar sheet (all glyphs), the covered
// profile that the profile solids sweep. Null without outlines (logged) or
// when a glyph cannot be covered.
kern::BodyPtr CoverTextProfile(EntData* text, SolidClass* solid);

// The thicken of a text: glyph by glyph, each glyph's sheet thickened by
// the thicken's thickness and sides and combined into one body. 0 when the
// text has no outlines or a glyph fails (the old body kept), else 1.
short RebuildThickenText(EntData* text, SolidClass* solid);
