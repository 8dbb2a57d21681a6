#pragma once
// The view that drawing and picking currently map through. Views are not
// built yet: gCurView stays null.

class ViewClass {
 public:
  // Width of the view's model window in model units.
  double ModelWindowWidth() const { return windowMaxX - windowMinX; }
  double windowMinX = 0.0;
  double windowMaxX = 0.0;
};

extern ViewClass* gCurView;
