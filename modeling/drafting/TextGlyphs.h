#pragma once
// The outlines of a text's characters: per character a list of contours,
// each of on-curve points and quadratic control points. Records take as
// many contours and points as the outline has.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "math/pt3d.h"

struct GlyphContour {
  std::vector<Pt3D> Points;
  std::vector<std::uint8_t> OnCurve;  // 1 on the outline, 0 a quadratic control point
  std::uint8_t IsHole = 0;
};

struct TextGlyph {
  std::vector<GlyphContour> Contours;
};

// Each glyph frame unit is 1/120 of the text height.
inline constexpr double kGlyphFrame = 120.0;

// The stroke font's advance of a character in text heights: 0.7 for the
// blank and for a character without points.
double StrokeGlyphAdvance(char32_t c);
// The stroke font's outlines of the string, one record per character, moved
// along x by the pen position in the glyph frame.
std::vector<TextGlyph> StrokeFontOutlines(const std::string& text);

// One piece of a contour: a straight segment from start to end, or a
// quadratic one around its control point.
struct ContourSegment {
  Pt3D start, control, end;
  bool quadratic = false;
};

// Walks a contour segment by segment (with the on-curve point implied
// midway between two control points in a row) until a segment ends on the
// contour's first point. Open walks (the stroke font's polylines) end at
// the last point instead of closing back to the first.
void WalkContourSegments(const GlyphContour& contour, bool open,
                         const std::function<void(const ContourSegment&)>& segment);
// Walks a contour segment by segment and hands each one on flattened:
// two points for a straight segment, samples points for a quadratic one.
// Open walks (the stroke font's polylines) end at the last point instead of
// closing back to the first.
void WalkContour(const GlyphContour& contour, int samples, bool open,
                 const std::function<void(const std::vector<Pt3D>&)>& segment);
// The contour flattened into one polyline (each segment's first point once).
std::vector<Pt3D> FlattenContour(const GlyphContour& contour, int samples, bool open);
// The same into the caller's buffer, whose storage is kept for the next contour.
void FlattenContourInto(const GlyphContour& contour, int samples, bool open, std::vector<Pt3D>* line);
