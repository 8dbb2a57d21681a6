#pragma once
// The parameters of one view: orientation, camera, shown box, screen
// rectangle, scales and zoom history. Layer presets keep a copy of it.
#include <array>
#include <cstdint>

#include "files/stream/ModelStream.h"
#include "math/pt3d.h"
#include "math/Xform3D.h"

struct ViewBox {
  double minX = 0, minY = 0, minZ = -1000;
  double maxX = 1000, maxY = 1000, maxZ = 1000;
};

class ViewData {
 public:
  static constexpr int kNameSize = 256;
  // The bytes of a name a stored view keeps.
  static constexpr int kNameKept = 254;
  static constexpr int kHistorySlots = 8;
  // Degrees; in place of a missing or unusable angle too.
  static constexpr double kDefaultLensAngle = 60.0;

  ViewData();
  ViewData(const ViewData& other);
  ViewData& operator=(const ViewData& other);

  // Copies every field; the name keeps at most 254 characters.
  void Copy(const ViewData& other);
  void SetName(const char* text);
  const char* Name() const { return name; }

  // 1 on success; 0 without a stream and, reading, for a version below 1.
  short Write(ModelStream* stream, short kind) const;
  short Read(ModelStream* stream, short kind);

  // The view's record in the native model file, after the entity header:
  // a length field, version 1 and the "View" section. Saving answers 101.
  // Loading answers 101 when read and 100 when the record was stepped over
  // by its length (raw streams, another version, a damaged name length);
  // 0 when the record is damaged past stepping over (no length field, a
  // record the file ends inside). A record not read leaves this one
  // unchanged. A name longer than the field keeps its first 255 bytes.
  short SaveRecord(ModelStream* stream, short kind) const;
  short LoadRecord(ModelStream* stream, short kind);

  char name[kNameSize] = {};
  Xform3D viewMatrix;
  Xform3D inverseMatrix;
  std::int16_t valueA = 1;
  std::int16_t valueB = 0;
  Pt3D eye;
  Pt3D reference;
  Pt3D up;
  Pt3D normal;
  ViewBox box;
  std::int16_t screenLeft = 0, screenRight = 0, screenTop = 0, screenBottom = 0;
  double xScale = 1.0, yScale = 1.0;
  double depth = 0.0;
  std::array<ViewBox, kHistorySlots> history{};
  double nearDepth = -1.0, farDepth = 1.0;
  double lensAngle = kDefaultLensAngle;
  double eyeDistance = -100.0;
  std::int16_t drawingView = 0;
  std::uint8_t historyPosition = 0;
  double valueC = 1.0;
  std::int16_t valueD = 0;
  // The view's kind (its entity subtype): 1 to 8 the standard views, 20 a
  // view the user stored under a name. Not part of either record: the view
  // entity's header carries it.
  static constexpr std::uint8_t kUserView = 20;
  std::uint8_t subType = kUserView;

 private:
  // The record after its length field.
  short LoadRecordBody(ModelStream* stream, short kind);
};
