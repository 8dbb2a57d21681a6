#pragma once
// The geometric tolerance callout (subtype 104): a leader, an optional size
// callout line and a feature control frame of one or two rows, all rebuilt
// from the GDTFrameData the dimension owns. Stored and copied dimensions are
// plain DimenClass objects holding a frame; every operation here takes one.
#include <memory>
#include <vector>

#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenClass.h"
#include "dimensions/GDTFrameData.h"

class GDTDim : public DimenClass {
 public:
  static constexpr int kRowSlots = 19;
  static constexpr int kFirstRowSlot = 8;

  GDTDim();
  // The style's copy, with a copy of the frame when one is given.
  explicit GDTDim(const DimStyle& style, const GDTFrameData* frame = nullptr);
  using DimenClass::Regenerate;

  // --- Regeneration (0 without a frame record, nothing then changes) ---
  static int Regenerate(DimenClass& dimension);
  // Arrow tip, elbow and frame anchor as one polyline.
  static void BuildDisplayPoints(DimenClass& dimension, int level);
  static void BuildTexts(DimenClass& dimension);
  static void Layout(DimenClass& dimension);

  // --- Layout helpers (raw lengths along the dimension's axes) ---
  // The anchor of the frame; sign is +1 when the elbow lies on the +x side of the tip, else -1.
  static Pt3D GetAnchor(const DimenClass& dimension, int* sign);
  // Puts the item's baseline so that it sits centred on the position's line
  // and moves the position on by the larger of its width and minWidth; the
  // advance, 0 for an empty slot.
  static double PlaceItem(DimenClass& dimension, int slot, Pt3D& position, double minWidth);
  static void MoveItem(DimenClass& dimension, int slot, double dx, double dy);
  static double ItemWidth(const DimenClass& dimension, int slot);
  // Width of the item's text up to and including its first decimal separator.
  static double WidthToDecimal(const TextClass* item);
  static void FontAscentDescent(const DimenClass& dimension, double* ascent, double* descent);
  // Compartments: 0 characteristic, 1 tolerance, 2 to 4 datums.
  static bool CompartmentUsed(const DimenClass& dimension, int compartment, int row);
  static double CompartmentWidth(const DimenClass& dimension, int compartment, int row);
  static double RowWidth(const DimenClass& dimension, int row);

  // --- Frame lines, shared by the drawing and the explode ---
  struct Lines {
    Pt3D Tip, Elbow, Anchor;
    bool Leader = false;
    bool AllAround = false;
    double CircleRadius = 0;  // of the all-around circle
    // The outline first (5 or 8 points), then separators of two points.
    std::vector<std::vector<Pt3D>> Frame;
  };
  // False without display points or a record.
  static bool FrameLines(const DimenClass& dimension, Lines* lines);
  // Widens the box by the frame's outline, which the texts leave uncovered.
  static void AddExtents(const DimenClass& dimension, Pt3D& min, Pt3D& max, short flags);
  // Appends the leader, the all-around circle and the frame as curve entities.
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  // --- Stored form inside the dimension record ---
  static short SaveFrameData(const DimenClass& dimension, ModelStream* stream, short mode);
  // Makes a new record for the dimension from the stream; 101 when read,
  // 102 when no record could be made, 100 when the stream ran short.
  static short LoadFrameData(DimenClass& dimension, ModelStream* stream, short mode);

  static std::string FormatToleranceText(const DimenClass& dimension, const GDTFrameRow& row);

  // The operations the common dimension code calls for subtype 104.
  static const DimTypeOps& Ops();
};
