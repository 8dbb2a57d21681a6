// The colour a kernel surface's curves are drawn in.
#include "cad_entities/core/draw/SurfaceDrawing.h"

#include <gtest/gtest.h>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DrawingPrefs.h"

namespace {

TEST(SurfaceCurveColour, PenEdgeColourOrHalfwayToTheSelectionForPickedEdges) {
  const RGBColor pen{10, 20, 30}, edge{200, 100, 0};
  zolDisplayPrefsGroup display;
  zolDisplayPrefsGroup::KindRecord record;
  record.edgeMode = 3;
  record.edgeColor = edge;
  display.SetRecord(EntKind::kKernelSurface, record);
  zolColorPrefsGroup colours;
  colours.Background = {255, 255, 255};
  zolSelectPrefsGroup select;
  select.SelectColor = {0, 0, 255};
  struct Case {
    const char* what;
    std::uint8_t displayMode;
    bool edgesPicked;
    RGBColor colour;
  };
  const Case cases[] = {
      {"wire frame keeps the pen", 1, false, pen},
      {"shaded takes the edge colour", 2, false, edge},
      {"the OpenGL wire frame keeps the pen", 16, false, pen},
      {"picked edges: the others halfway to the selection", 2, true, {127, 127, 255}},
      {"the same in wire frame", 1, true, {127, 127, 255}},
  };
  zolDisplayPrefsGroup* const savedDisplay = gDisplayPrefs;
  zolColorPrefsGroup* const savedColours = gColorPrefs;
  zolSelectPrefsGroup* const savedSelect = gSelectPrefs;
  gDisplayPrefs = &display;
  gColorPrefs = &colours;
  gSelectPrefs = &select;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASurfClass surface;
    surface.Header.Pen.Color = pen;
    const std::int32_t edgeId = 7;
    if (c.edgesPicked) surface.SetPointRefs(1, &edgeId, 5);
    const RGBColor got = SurfaceCurveColour(surface, c.displayMode);
    EXPECT_EQ(got.r, c.colour.r);
    EXPECT_EQ(got.g, c.colour.g);
    EXPECT_EQ(got.b, c.colour.b);
  }
  gDisplayPrefs = savedDisplay;
  gColorPrefs = savedColours;
  gSelectPrefs = savedSelect;
}

}  // namespace
