#pragma once
// What drawing views ask of the layers above them: content generation, the
// drawing of frames and decorations, the drawing window. Each has a headless
// answer until the shell installs its own.
#include <cstdint>

#include "drafting/views/AuxViewData.h"

class AuxViewClass;

struct AuxViewHooks {
  // Rebuilds both content passes; null: the content stays as it is.
  bool (*regenerate)(AuxViewClass& view) = nullptr;
  // The frame, tab and handles (see AuxViewClass::DrawFrame).
  void (*drawFrame)(AuxViewClass& view, short mode, short previousActive) = nullptr;
  // Label, scale text, axis marker (active view) and the redraw request.
  void (*drawDecorations)(AuxViewClass& view, short mode) = nullptr;
  // The outline of the frame seen from another direction.
  void (*drawOutline)(AuxViewClass& view, short mode) = nullptr;
  void (*drawDetailCircle)(AuxViewClass& view) = nullptr;
  // Fills the clipped frame with the background colour.
  void (*fillFrame)(short left, short top, short right, short bottom) = nullptr;
  // Offers the view's points to the drafting assistant's snapping; null:
  // nothing is offered.
  void (*addSnapCandidate)(AuxViewClass& view) = nullptr;
  // Draws the current entity list through the camera in a display mode.
  void (*redrawContent)(AuxViewClass& view, short mode) = nullptr;
  // Selects the view's pen for a draw mode.
  void (*setPen)(AuxViewClass& view, short mode) = nullptr;
  // The defining-point markers (when shown) and the selection handles.
  void (*drawMarks)(AuxViewClass& view, short mode) = nullptr;
  // Redraws the window's own view.
  void (*redrawWindow)() = nullptr;
  // Renders the view's picture into it; null: pictures are not rendered.
  bool (*renderPicture)(AuxViewClass& view) = nullptr;
  // The drawing window's client size; false when no drawing window is current.
  bool (*windowSize)(short* width, short* height) = nullptr;
  // The current printer's dots per inch; 0 or null: not known.
  double (*printerResolution)() = nullptr;
};

void InstallAuxViewHooks(const AuxViewHooks& hooks);
const AuxViewHooks& CurrentAuxViewHooks();

// Whether the active view shows its axis marker.
extern std::int16_t gAuxViewAxisMarker;

// Copies a data block: the picture deep, the camera pointer as it is.
void CopyAuxViewBlock(const AuxViewData& from, AuxViewData* to);
