#pragma once
// The primitives of an Encapsulated PostScript file. While a file is open the
// drawing code hands each polyline, arc, fill and text to these instead of
// the screen; without one every call does nothing. Numbers are written in
// the "C" form in every locale.
//
// One frame serves the bounding box and the content: a view-coordinate point
// (x, y) lands at ((x - originX) * xScale, (y - originY) * yScale) points, so
// that the page origin is the lower left corner of the padded view box.
#include <cstdio>
#include <string>
#include <vector>

#include "math/RGBColor.h"
#include "math/pt3d.h"

class ViewClass;

struct PSPage {
  double originX = 0, originY = 0;
  double xScale = 1, yScale = 1;
  // Screen position of the origin, for texts placed in whole pixels.
  double screenX = 0, screenY = 0;
};

// Starts writing primitives into the file (not owned) for the view (model
// points are projected through it); false without a file.
bool PS_BeginOutput(std::FILE* file, const ViewClass* view, const PSPage& page);
// Stops writing; false when any write failed since the start.
bool PS_EndOutput();
bool PSFileOpen();

void PS_WriteProlog(std::FILE* file);

// Model points.
void PS_Polyline(int count, const Pt3D* points);
// Angles in degrees; the radius is a model length.
void PS_Arc(const Pt3D& centre, double radius, double startAngle, double endAngle);
// Corners in view coordinates.
void PS_FillTriangle(RGBColor color, float x1, float y1, float x2, float y2, float x3, float y3);
void PS_FillTriangle(RGBColor color, double x1, double y1, double x2, double y2, double x3, double y3);
// count points as x, y, z triples in view coordinates; pattern 1 is solid.
void PS_FillPolygon(RGBColor color, int pattern, int count, const float* points);
// Style bit 1 bold, bit 2 italic.
void PS_SetFont(const char* faceName, int size, int style);
// Screen pixel position; the text in UTF-8, written in Latin-1 (others as
// "?") with the font re-encoded when it holds accents.
void PS_Text(RGBColor color, int x, int y, const char* text);
// UTF-8 to Latin-1: characters beyond it and broken sequences become "?".
std::string PS_Latin1Text(const char* text);

std::string PS_MapFontName(const char* faceName, int style);
// The text as a PostScript string body: backslash, brackets and bytes
// outside printable ASCII escaped.
std::string PS_EscapeText(const char* text);

// The polyline entry of the drawing code: true while a file is open.
bool PSWritePolyline(int n, const Pt3D* points);

// How a path is painted: colour, width in points, dash array in points
// (empty: solid) with its offset; round caps turn zero-length dashes into
// dots.
struct PSStroke {
  RGBColor color;
  double width = 0.25;
  std::vector<double> dashes;
  double dashOffset = 0;
  bool roundCaps = false;
};
// A polyline of model points stroked with the style. Points that are not
// numbers are dropped (the line starts again after them) and segments are
// cut to the page's reach. True while a file is open.
bool PSWritePolyline(int n, const Pt3D* points, const PSStroke& stroke);
// A closed outline of model points, filled in the stroke's colour or
// stroked solid. An outline with a point that is not a number or lies
// beyond the page's reach is left out whole.
void PS_Outline(int count, const Pt3D* points, const PSStroke& stroke, bool filled);
// A circle of a model radius about a model point, filled or stroked solid.
void PS_Circle(const Pt3D& centre, double radius, const PSStroke& stroke, bool filled);
// Page points per view unit of the open output (1 without one).
double PS_PointsPerUnit();

// A dash list (element 0 the count; dashes positive, gaps negative, dots 0)
// as a PostScript dash array of lengths times scale that starts on a dash,
// and the offset that keeps the list's own start. False, array empty, when
// the list has no gap or no length: it draws solid.
bool PSDashArray(const double* list, double scale, std::vector<double>* array, double* offset);

// The 2D device's primitives in screen pixels, for the drawing code that
// fills and writes texts on the device: pattern 1 solid in the colour,
// others the prolog's fill patterns.
void PS_FillScreenPolygon(RGBColor color, int pattern, int count, const short* xs, const short* ys);
// The ellipse in a screen rectangle, filled or outlined.
void PS_ScreenEllipse(RGBColor color, bool filled, int left, int top, int right, int bottom);

// A circular arc as one PostScript "arc": the centre projected through the
// output's view, the radius as a model length, the angles in degrees. False
// while no file is open (nothing written).
bool PSWriteArc(Pt3D centre, double radius, double startAngle, double endAngle);
// The text written for an arc of page centre (x, y), page radius and
// angles; numbers with six decimals and a point whatever the locale.
std::string PSArcText(double x, double y, double radius, double startAngle, double endAngle);
// Writes text to the open PostScript file; false while none is open.
bool PSWriteText(const std::string& text);
