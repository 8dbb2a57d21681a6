#pragma once
// Computer Graphics Metafiles in the binary encoding, built in memory over
// one image and written to a file at the end: the image is created with its
// size (its metafile header and first picture begun), colours are allocated
// into its table, attributes are written only when they change, and every
// primitive takes integer coordinates inside the picture. A call that fails
// (a bad argument, a wrong state, no memory) writes nothing, so that what was
// written before stays a valid metafile.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct cdPoint {
  int x = 0, y = 0;
  int edge = 1;  // polygon sets: the edge after the point is drawn (1) or not (0)
};

struct CgmImage {
  short state = 0;  // 0 created, 1 picture open, 2 picture closed
  struct Colour {
    int r = 0, g = 0, b = 0;
    bool free = true;
  };
  Colour colours[256];
  int colourCount = 0;
  int pictureCount = 0;
  std::string description;
  std::string fonts;
  int fontCount = 0;
  int width = 0, height = 0;
  short lineSpec = 1, markerSpec = 1, edgeSpec = 1;
  // The attributes last written.
  int lineType = 1, lineWidth = 0, lineColour = 1;
  int fillStyle = 0, fillColour = 1, hatch = 1;
  int edgeType = 1, edgeWidth = 1, edgeColour = 1, edgeVisibility = 0;
  int textFont = 1, textColour = 1, textHeight = -1, textPath = 0;
  int markerType = 0, markerSize = 0, markerColour = 0;
  std::vector<std::uint8_t> bytes;
  std::FILE* output = nullptr;
};

constexpr std::size_t kCgmDescriptionMax = 250;
constexpr int kCgmMaxPoints = 8190;
constexpr int kCgmMaxSetPoints = 5461;
constexpr int kCgmMaxText = 32700;
// The 16-bit coordinate range of the pictures.
constexpr int kCgmMaxExtent = 32767;
extern const char kCgmDefaultFonts[];

// Lifecycle. An image of a size outside 1..32767 is refused (none).
CgmImage* cdImageNew(int width, int height, std::string_view description = {});
int cdImageWrite(CgmImage* image, std::FILE* file);
void cdImageFree(CgmImage* image);
int cdImageNewPicture(CgmImage* image, int sticky);
int cdImageEndPicture(CgmImage* image);
int cdImageSetSize(CgmImage* image, int width, int height);
int cdImageSetOutput(CgmImage* image, std::FILE* file);
int cdImageSetDefaults(CgmImage* image);
int cdImageSetLineSpec(CgmImage* image, int mode);
int cdImageSetMarkerSpec(CgmImage* image, int mode);
int cdImageSetEdgeSpec(CgmImage* image, int mode);
int cdImageAddFont(CgmImage* image, const char* name);
int cdImageClearFonts(CgmImage* image);

// Colours.
int cdImageColorAllocate(CgmImage* image, int r, int g, int b);
int cdImageColorExact(const CgmImage* image, int r, int g, int b);
int cdImageColorClosest(const CgmImage* image, int r, int g, int b);
int cdImageColorClear(CgmImage* image);
int cdImageColorEmit(CgmImage* image, int first, int last);

// Attributes: -1 keeps the value; the current value writes nothing.
int cdSetLineType(CgmImage* image, int type);
int cdSetLineWidth(CgmImage* image, int width);
int cdSetLineColor(CgmImage* image, int colour);
int cdSetMarkerType(CgmImage* image, int type);
int cdSetMarkerSize(CgmImage* image, int size);
int cdSetMarkerColor(CgmImage* image, int colour);
int cdSetTextFont(CgmImage* image, int font);
int cdSetTextColor(CgmImage* image, int colour);
int cdSetTextHeight(CgmImage* image, int height);
int cdSetTextOrient(CgmImage* image, int xUp, int yUp, int xBase, int yBase);
int cdSetTextPath(CgmImage* image, int path);
int cdSetFillStyle(CgmImage* image, int style);
int cdSetFillColor(CgmImage* image, int colour);
int cdSetHatch(CgmImage* image, int hatch);
int cdSetEdgeType(CgmImage* image, int type);
int cdSetEdgeWidth(CgmImage* image, int width);
int cdSetEdgeColor(CgmImage* image, int colour);
int cdSetEdgeVis(CgmImage* image, int visible);
int cdSetLineAttrib(CgmImage* image, int type, int width, int colour);
int cdSetShapeFillAttrib(CgmImage* image, int style, int colour, int hatch);
int cdSetShapeEdgeAttrib(CgmImage* image, int type, int width, int colour, int visible);
int cdSetTextAttrib(CgmImage* image, int font, int colour, int height);
int cdSetMarkerAttrib(CgmImage* image, int type, int size, int colour);

// Primitives: 1 when written.
bool cdCheckPoint(const CgmImage* image, int x, int y);
int cdLine(CgmImage* image, int x1, int y1, int x2, int y2);
int cdPolyLine(CgmImage* image, const cdPoint* points, int count);
int cdMarker(CgmImage* image, int x, int y);
int cdPolyMarker(CgmImage* image, const cdPoint* points, int count);
int cdText(CgmImage* image, int x, int y, const char* text);
int cdPolygon(CgmImage* image, const cdPoint* points, int count);
int cdPolygonSet(CgmImage* image, const cdPoint* points, int count);
int cdRectangle(CgmImage* image, int x1, int y1, int x2, int y2);
int cdCircle(CgmImage* image, int cx, int cy, int radius);
int cdArc3Pt(CgmImage* image, int sx, int sy, int ix, int iy, int ex, int ey);
int cdArc3PtClose(CgmImage* image, int sx, int sy, int ix, int iy, int ex, int ey, int closeType);
int cdEllipse(CgmImage* image, int cx, int cy, int d1x, int d1y, int d2x, int d2y);
int cdLineSolid(CgmImage* image, int x1, int y1, int x2, int y2, int colour);
int cdLineColored(CgmImage* image, int x1, int y1, int x2, int y2, int colour);
int cdRectangleOutline(CgmImage* image, int x1, int y1, int x2, int y2, int colour);
