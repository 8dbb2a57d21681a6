#pragma once
// The view rotation window: a small floating window with a ball that turns
// the current view. In trackball mode a drag on the ball turns the view
// freely and a triad of the view's axes is drawn over it; in arrow mode
// eight arrow sectors around a centre button turn it by the step angle (or
// keep turning it while spin is on). A strip under the ball names the
// current view and opens a menu of views; the corner buttons open the
// settings and switch the mode.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/pt3d.h"
#include "ui/zolRect.h"

class zolDialog;
class ViewRotationCanvas;

constexpr short kTrackballMode = 1, kArrowMode = 2;
constexpr int kRotationWindowWidth = 100, kRotationWindowHeight = 120;
// The enlarge box: window units, inclusive.
constexpr int kEnlargeBoxLeft = 86, kEnlargeBoxTop = 90, kEnlargeBoxRight = 98, kEnlargeBoxBottom = 102;

class ViewRotationTool {
 public:
  // The one tool of the program: made at start-up (hidden), gone at exit.
  static ViewRotationTool* Create();
  static void Destroy();
  static ViewRotationTool* Get();
  // The current view changed elsewhere: the strip and the triad follow.
  static void ViewChanged();

  void Show(bool shown);
  bool IsShown() const { return shown_; }
  // The window's close box or Escape: the window is hidden and its Window
  // menu item unchecked, as the menu item's second choice does.
  void Close();
  // Moves the window, keeping its size, so that its top left corner lies at
  // the screen point.
  void MoveTo(int left, int top);
  void ToggleMode();
  // The enlarge command: the window doubles in size (kept on the work area)
  // and its picture with it; the next one gives back the exact rectangle it
  // had before.
  void ToggleEnlarge();
  bool IsEnlarged() const { return scale_ != 1; }
  zolDialog* Window() const { return dialog_.get(); }
  // The window's rectangle on the screen; empty without a window.
  zolRect WindowRect() const;
  // Window pixels per unit of the window's 100 x 120 layout.
  int Scale() const { return scale_; }
  // A click in the window (window units, whatever the window's scale); a
  // click that arrives while another is handled is ignored.
  void OnWindowClick(int x, int y);
  void OnClick(int x, int y);
  // With onlyInvalidate the window is repainted later; nothing while hidden.
  void Redraw(bool onlyInvalidate);
  // Draws the window's picture on the current device.
  void Paint();
  // One step of the arrow sector (1..8); spin keeps turning until stopped.
  void RotateBySector(int sector);

  // One move of a drag on the ball while X, Y or Z is held (axis 1, 2, 3;
  // 0 declines): moves below 5 pixels are absorbed; otherwise the view
  // turns one step about that model axis, the larger of the two movements
  // setting the direction, and the point becomes the last one. False when
  // declined.
  bool AxisDragStep(short axis, int x, int y, int& lastX, int& lastY);
  // The axis of the keys held now: X over Y over Z, 0 for none.
  static short HeldDragAxis();

  // The menu of views under the strip: the standard views, the document's
  // user views, and last the item that saves the current view as a new one.
  std::vector<std::string> ViewMenuTexts() const;
  // Answers the chosen menu item (1-based, 0 dismissed) in place of the
  // user; for scripted runs and tests.
  using MenuChooser = std::function<int(const std::vector<std::string>& texts)>;
  static void SetMenuChooser(MenuChooser chooser);
  // The names of the current document's stored views.
  std::vector<std::string> SavedViews() const;

  short mode = kTrackballMode;
  short spin = 0;
  double stepAngle = 5.0;
  short kind = 1;
  short axesSpace = 2;
  short centreMode = 2;
  Pt3D centre{};
  int picture = 6300;

 private:
  ViewRotationTool() = default;
  void Drag(int x, int y);
  void RunViewMenu(int x, int y);
  // The settings dialog; OK takes over axes, centre and step angle.
  void RunSettings();
  void Spin(short turnKind, int sign);

  std::unique_ptr<zolDialog> dialog_;
  ViewRotationCanvas* canvas_ = nullptr;
  bool shown_ = false;
  bool inClick_ = false;
  int scale_ = 1;
  zolRect normalRect_;
  int dragSign_ = 1;  // kept between drags
};

// The rotation centre set in the rotation window (model coordinates): 1 and
// the point when the window exists and turns about a point of its own; 0,
// leaving out alone, when it turns about the middle of what is shown or
// does not exist.
short GetTrackballCentre(Pt3D* out);
