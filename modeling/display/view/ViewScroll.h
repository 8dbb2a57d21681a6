#pragma once
// Where the shown box lies among the document's entities, as the positions
// of the drawing window's scroll bars.
class ViewClass;

// The position 0..1 of a shown span of width `shown` starting at
// `shownMin` against the entities' span of width `extent` starting at
// `extentMin`; 0.5 when the two widths are the same.
double ScrollRatio(double shown, double extent, double shownMin, double extentMin);

struct ScrollRatios {
  double x = 0.5, y = 0.5;
};
// The ratios of the view's box against the entities' box (view coordinates,
// x and y). Without a view both are 0.5.
ScrollRatios GetScrollRatios(const ViewClass* view, double extentMinX, double extentMinY, double extentMaxX,
                             double extentMaxY);

// Scroll bar positions 0..100: horizontal, then vertical.
struct ScrollPositions {
  short horizontal = 50, vertical = 50;
};
ScrollPositions GetScrollPositions(const ScrollRatios& ratios);
