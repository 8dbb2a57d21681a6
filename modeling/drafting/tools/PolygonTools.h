#pragma once
// The polygon palette (under main palette item 5) and its tools:
// rectangles in four input modes, regular polygons inscribed in and
// circumscribed about a circle, stars, polygons through clicked points and
// polygons that follow picked curves. The drawing tools show a preview
// while points are placed, take typed values from the data-entry bar and,
// under lines output, leave the polygon's edges as lines in its place.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class PolyClass;
class PopUpClass;
struct InputEvent;

// Palette items.
enum PolygonToolItem : short {
  kRectangleItem = 0,
  kInscribedItem = 1,
  kCircumscribedItem = 2,
  kStarItem = 3,
  kPointPolygonItem = 4,
  kFromCurvesItem = 5,
};

// Sizes used when a polygon is made from typed values, kept while the
// program runs; lengths in inches.
struct PolygonToolDefaultsRecord {
  double RectWidth = 3.0;
  double RectHeight = 3.0;
  double RegularRadius = 5.0;
  double StarOuterRadius = 5.0;
  double StarInnerRadius = 5.0;
  std::int16_t SideCount = 6;
  std::uint8_t LastRegularKind = 8;
};
extern PolygonToolDefaultsRecord PolygonToolDefaults;

extern PopUpClass* gPolygonPalette;
// The polygon the running tool committed last (the point tool: the one it
// previews); null when a drawing tool starts.
extern PolyClass* gCurrentPolygon;
// The lines that stand for the last committed polygon under lines output;
// the entity list owns them.
extern std::vector<EntData*> gPolygonLineList;
// The input of the running point polygon tool, null when none.
extern InputEvent* gPointPolygonInput;

// Builds the palette (once) and takes 10 mm sizes in millimetre and
// centimetre documents.
void BuildPolygonPalette();
// The dispatcher of main palette item 5.
void RunPolygonTool();

// Regenerates and lists the polygon as one undo step; under lines output
// its edges stand for it. 0 for no polygon or one without points.
int CommitPolygon(PolyClass* polygon);
void ExplodePolygonToLines(PolyClass* polygon);
void UnselectPolygonLines();
// Under lines output the lines follow the polygon after an edit.
void RebuildPolygonLines(PolyClass* polygon);
// Ctrl alone held after a commit: each click places a copy of the polygon
// committed last, its first point on the click.
short PolygonCtrlKeyHook(short state);
short PolygonCopyPlacement();
// One copy of gCurrentPolygon moved so that its first point lies on the
// point, committed; null when there is nothing to copy.
PolyClass* PlacePolygonCopyAt(const Pt3D& point);

// The rectangle tool and its parts.
void RectangleTool();
void RectangleStatusFields(std::uint8_t mode);
void RectangleCentreInput();
void RectangleCornerInput();
void RectangleCentre3Input();
void RectangleCorner3Input();
void RectangleTwoPointTrack(InputEvent* event, Pt3D point, short code);
void RectangleThreePointTrack(InputEvent* event, Pt3D point, short code);
void RectangleBarFields(PolyClass* polygon);
// The fields at a corner placed, with the remembered sizes.
void RectangleBarFieldsAt(const Pt3D& corner);
void RectangleBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t pending);
// A corner rectangle (subtype 10) on the current plane, committed; null
// for a zero size.
PolyClass* RectangleFromValues(const Pt3D& corner, double width, double height);
// The same along the axes given (unit vectors in the work plane).
PolyClass* RectangleFromValues(const Pt3D& corner, double width, double height, Pt3D x, Pt3D y);
// The input mode the rectangle tool runs: the stored one, or two corners
// when the stored one is none.
std::uint8_t RectangleInputMode();

// The regular polygon (subtype 7 or 8) and star (13) tools.
void RegularPolygonTool(std::uint8_t subtype);
void StarTool(std::uint8_t subtype);
void RegularPolygonTrack(InputEvent* event, Pt3D point, short code);
void RegularPolygonBarFields(PolyClass* polygon);
void StarBarFields(PolyClass* polygon);
// The same at a centre given (the polygon's sizes, else the offered ones).
void RegularPolygonBarFieldsAt(const Pt3D& centre, PolyClass* polygon);
void StarBarFieldsAt(const Pt3D& centre, PolyClass* polygon);
void RegularPolygonBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                              std::int16_t pending);
void StarBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                    std::int16_t pending);

// The point polygon and from-curves tools.
void PointPolygonTool();
void PointPolygonTrack(InputEvent* event, Pt3D point, short code);
void PointPolygonBarFields(const Pt3D* point);
void PointPolygonBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t pending);
void PolygonFromCurvesTool();
// The polygon along the curves, linked to them and listed as one undo
// step, selected; null when the curves give no outline.
PolyClass* MakePolygonFromCurves(const std::vector<EntData*>& curves);
