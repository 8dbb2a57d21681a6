#pragma once
// The hatch entity: families of parallel, optionally dashed lines filling
// the area enclosed by closed loops of boundary curves in one plane. It does
// not own its boundary: the boundary entities are linked to it
// (LINK_HATCH), and it rebuilds its lines from them whenever it is
// regenerated, so editing a boundary curve re-hatches the area. The lines
// are its display points, taken pairwise; they are never stored.
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "drafting/HatchData.h"

// Boundary entities are linked to their hatch with this kind.
constexpr std::uint8_t LINK_HATCH = 100;

class HatchClass : public EntData {
 public:
  // Where the boundary comes from.
  static constexpr std::uint8_t kSubtypeLinked = 1;
  // The first boundary is a drawing view: what it shows is the boundary.
  static constexpr std::uint8_t kSubtypeDrawingView = 2;
  // No boundary: the defining points are the lines, pairwise.
  static constexpr std::uint8_t kSubtypeOwnLines = 3;
  // Made for a section view's cut region; boundary as for kSubtypeLinked.
  static constexpr std::uint8_t kSubtypeSection = 4;
  static constexpr std::int16_t kDisplayPairs = 6;
  static constexpr std::int16_t kRecordVersion = 1;

  // Kind 37 with the record's copy, or the defaults without one.
  explicit HatchClass(const HatchData* data = nullptr);
  explicit HatchClass(const HatchData& data) : HatchClass(&data) {}

  const HatchData& Data() const { return data_; }
  void SetData(const HatchData& data) { data_ = data; }
  // The pattern (name and layers) without the frame, scale and angle.
  void SetPattern(const HatchData& pattern);
  std::string GetPatternName() const { return data_.Name; }
  void SetPatternName(const std::string& name) { data_.SetName(name); }
  // The stored scale times the scale of the hatch's owner, unless raw.
  double GetScale(bool raw) const;
  void SetScale(double value, bool raw);
  double GetAngle() const { return data_.Angle; }
  void SetAngle(double degrees) { data_.Angle = degrees; }
  void AddLayer(const HatchLayer& layer) { data_.Layers.push_back(layer); }
  const HatchLayer* LayerAt(std::size_t i) const { return i < data_.Layers.size() ? &data_.Layers[i] : nullptr; }
  std::size_t LayerCount() const { return data_.Layers.size(); }
  double LastDrawnScale() const { return lastDrawnScale_; }

  // Links the entity to the hatch as a boundary; false for none.
  bool AddBoundary(EntData* entity);
  // The boundary entities by subtype; false when there are none.
  bool CollectBoundaries(std::vector<EntData*>* out) const;
  // Every current boundary entity loses its links and is marked deleted;
  // the new ones are linked with the kind given.
  int ReplaceBoundaries(const std::vector<EntData*>& boundary, std::uint8_t linkKind);
  // One new line entity per segment, appended to out; the caller owns them.
  int ToLines(std::vector<EntData*>* out);

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // 6 records the pattern, frame, scale and angle; 1, 2, 3 and 5 as every
  // entity.
  void UndoAction(int command, long data) override;
  void BuildDisplayPoints(short mode, short a, short b) override;
  bool Regenerate() override;
  void DrawGeometry(short mode) override;
  // A copy has no boundary: it keeps the lines it was copied with as its
  // own defining points.
  EntData* Copy(const Xform3D& xform) const override;
  // Drops the boundary links; the lines become the hatch's own.
  void Relink(bool recordUndo, bool reduce) override;
  // The pen of a hatch does not scale with the sheet; answers whether the
  // ratio differs from 1, so that the hatch is made again.
  bool ScalePenWidth(double a, double b) override;

  // Puts a snapshot back into a hatch; 0 when the entity is none.
  static int RestoreSnapshot(EntData* entity, const void* data, int length);
  // The snapshot of the pattern, frame, scale and angle as one flat block.
  static std::vector<std::uint8_t> Snapshot(const HatchData& data);

 private:
  HatchData data_;
  double lastDrawnScale_ = 1.0;
};

// Curves and polygons, and groups holding one, may bound a hatch.
bool IsHatchableEntity(const EntData* entity);
// The boundary test of the hatch commands: curves of kind 9 to 13, 16 and
// 17, polygons, and groups that hold such an entity.
bool IsHatchBoundary(const EntData* entity);
