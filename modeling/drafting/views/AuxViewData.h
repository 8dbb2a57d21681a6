#pragma once
// The data block of a drawing view: placement, camera, options and picture.
// Copy, the undo snapshot and the undo replay take it as one unit.
#include <array>
#include <cstdint>

#include "math/pt3d.h"

class PictClass;
class ViewClass;

struct AuxViewData {
  // The model window: the rectangle of the camera's view plane the frame shows.
  double ModelLeft = 0.0, ModelRight = 0.0, ModelBottom = 0.0, ModelTop = 0.0;
  // The frame is Scale times the model window.
  double Scale = 1.0;
  std::int16_t Reserved = 1;
  // Owned; carries the drawing-view mark.
  ViewClass* Camera = nullptr;
  std::int16_t Active = 0;
  std::int16_t AutoFit = 0;
  std::int16_t FillBackground = 0;
  std::int16_t ShowFrame = 0;
  std::int16_t ShowLabel = 0;
  std::int16_t ShowScale = 0;
  std::int16_t ReverseDirection = 0;
  // Content mode of the pass being built or drawn.
  std::int16_t Mode = 7;
  std::int16_t Pass2Mode = 0;
  std::uint8_t PassIndex = 0;
  std::int16_t Pass1Mode = 7;
  std::uint8_t Settled = 1;
  std::int16_t CutOrientation = 0;
  std::int16_t HatchSection = 0;
  std::int16_t NoSectionSolids = 0;
  std::int16_t FlattenToPlane = 0;
  double LineWidth = 0.0;
  double Reserved2 = 0.0;
  double Simplify = 0.0;
  // 0 rebuilt on every change; 1 on demand and up to date; 2 on demand and stale.
  double RegenState = 0.0;
  Pt3D SheetNormal{0, 0, 1};
  // Pen style per generated line class: visible, hidden, hidden circles,
  // tangent, outline (0 not generated, 255 the class's default style). A
  // new view draws the edges in sight, as views of files from before the
  // styles were stored do.
  std::array<std::uint8_t, 5> LineStyles{255, 0, 0, 255, 0};
  std::uint8_t ContentDrawn = 0;
  double ImageResolution = 0.0;
  std::int16_t ImageValid = 0;
  // Owned; copies are deep.
  PictClass* Image = nullptr;
};

// Content modes of a pass.
namespace AuxMode {
constexpr std::int16_t kNone = 0;
constexpr std::int16_t kKernelHiddenLines = 20;
// A picture the view's regeneration makes (not the renderer).
constexpr std::int16_t kRegeneratedPicture = 18;
// The picture and shaded modes: content is a rendered picture or shaded copies.
constexpr bool IsPicture(int mode) { return (mode >= 2 && mode <= 6) || (mode >= 17 && mode <= 19); }
// The line modes: edges with hidden lines removed, from the hidden-line kit
// (7, 10, 11) or the solid kernel (20).
constexpr bool IsHiddenLine(int mode) { return mode == 7 || mode == 10 || mode == 11 || mode == kKernelHiddenLines; }
}  // namespace AuxMode

// Subtypes of a drawing view.
namespace AuxSubType {
constexpr std::uint8_t kDetail = 1;
constexpr std::uint8_t kSection = 2;
constexpr std::uint8_t kAuxiliary = 4;
constexpr std::uint8_t kDrawing = 6;
constexpr std::uint8_t kAlignedSection = 7;
}  // namespace AuxSubType
