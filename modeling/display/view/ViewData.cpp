#include "display/view/ViewData.h"

#include <algorithm>
#include <cstring>

#include "base/IString.h"

namespace {

constexpr std::uint32_t kDefaultViewNameText = 563;

void WriteBox(ModelStream* stream, short kind, const ViewBox& b) {
  for (double v : {b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ}) ModelWriteDouble(stream, kind, v);
}

void ReadBox(ModelStream* stream, short kind, ViewBox& b) {
  for (double* v : {&b.minX, &b.minY, &b.minZ, &b.maxX, &b.maxY, &b.maxZ}) *v = ModelReadDouble(stream, kind);
}

}  // namespace

ViewData::ViewData() {
  history.fill(box);
  LocalString text(kDefaultViewNameText);
  SetName(text.c_str());
}

ViewData::ViewData(const ViewData& other) { Copy(other); }

ViewData& ViewData::operator=(const ViewData& other) {
  if (this != &other) Copy(other);
  return *this;
}

void ViewData::SetName(const char* text) {
  std::memset(name, 0, sizeof name);
  if (!text) return;
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(ViewData::kNameKept));
  std::memcpy(name, text, length);
}

void ViewData::Copy(const ViewData& o) {
  SetName(o.name);
  viewMatrix = o.viewMatrix;
  inverseMatrix = o.inverseMatrix;
  valueA = o.valueA;
  valueB = o.valueB;
  eye = o.eye;
  reference = o.reference;
  up = o.up;
  normal = o.normal;
  box = o.box;
  screenLeft = o.screenLeft;
  screenRight = o.screenRight;
  screenTop = o.screenTop;
  screenBottom = o.screenBottom;
  xScale = o.xScale;
  yScale = o.yScale;
  depth = o.depth;
  history = o.history;
  nearDepth = o.nearDepth;
  farDepth = o.farDepth;
  lensAngle = o.lensAngle;
  eyeDistance = o.eyeDistance;
  drawingView = o.drawingView;
  historyPosition = o.historyPosition;
  valueC = o.valueC;
  valueD = o.valueD;
  subType = o.subType;
}

short ViewData::Write(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  ModelWriteShort(stream, kind, 1);
  ModelWriteString(stream, kind, name);
  viewMatrix.Write(stream, kind);
  inverseMatrix.Write(stream, kind);
  ModelWriteShort(stream, kind, valueA);
  ModelWriteShort(stream, kind, valueB);
  for (const Pt3D* p : {&eye, &reference, &up, &normal}) p->Write(stream, kind);
  WriteBox(stream, kind, box);
  for (std::int16_t v : {screenLeft, screenRight, screenTop, screenBottom}) ModelWriteShort(stream, kind, v);
  for (double v : {xScale, yScale, depth}) ModelWriteDouble(stream, kind, v);
  for (const ViewBox& h : history) WriteBox(stream, kind, h);
  for (double v : {nearDepth, farDepth, lensAngle, eyeDistance}) ModelWriteDouble(stream, kind, v);
  ModelWriteBool(stream, kind, drawingView != 0);
  ModelWriteChar(stream, kind, static_cast<std::int8_t>(historyPosition));
  ModelWriteDouble(stream, kind, valueC);
  return ModelWriteBool(stream, kind, valueD != 0);
}

short ViewData::Read(ModelStream* stream, short kind) {
  if (!stream) return 0;
  if (ModelReadShort(stream, kind) < 1) return 0;
  char text[kNameSize] = {};
  ModelReadString(stream, kind, text, kNameSize);
  SetName(text);
  viewMatrix.Read(stream, kind);
  inverseMatrix.Read(stream, kind);
  valueA = ModelReadShort(stream, kind);
  valueB = ModelReadShort(stream, kind);
  for (Pt3D* p : {&eye, &reference, &up, &normal}) p->Read(stream, kind);
  ReadBox(stream, kind, box);
  for (std::int16_t* v : {&screenLeft, &screenRight, &screenTop, &screenBottom}) *v = ModelReadShort(stream, kind);
  for (double* v : {&xScale, &yScale, &depth}) *v = ModelReadDouble(stream, kind);
  for (ViewBox& h : history) ReadBox(stream, kind, h);
  for (double* v : {&nearDepth, &farDepth, &lensAngle, &eyeDistance}) *v = ModelReadDouble(stream, kind);
  if (lensAngle < 1e-6 || lensAngle > 180.0) lensAngle = ViewData::kDefaultLensAngle;
  drawingView = ModelReadBool(stream, kind) ? 1 : 0;
  historyPosition = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
  valueC = ModelReadDouble(stream, kind);
  valueD = ModelReadBool(stream, kind) ? 1 : 0;
  return 1;
}
