#include "drafting/views/AuxViewCamera.h"

#include <new>

#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"


namespace {

bool SamePlacement(const ViewClass& a, const ViewClass& b) {
  const auto same = [](const Pt3D& p, const Pt3D& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  return same(a.eye, b.eye) && same(a.target, b.target) && same(a.up, b.up) && a.perspective == b.perspective &&
         a.fieldOfView == b.fieldOfView && a.name == b.name;
}

}  // namespace

void WriteAuxViewCamera(ModelStream* s, short mode, short fileVersion, const AuxViewClass& view) {
  const AuxViewClass::CameraRecord* read = view.cameraRecord.get();
  const ViewClass* camera = view.data.Camera;
  EntData fresh;
  fresh.Header.SetKind(EntKind::kView);
  fresh.Header.EntityId = 0;
  EntData* shell = read && read->shell ? read->shell.get() : &fresh;
  if (!read && camera) shell->Header.SetSubType(camera->subType);
  EntData::WriteBinaryHeader(s, mode, shell, fileVersion);
  if (read && (!camera || SamePlacement(*camera, read->asRead))) {
    read->view.SaveRecord(s, mode);
    return;
  }
  ViewData data = camera ? CaptureView(*camera, camera->name) : ViewData();
  data.SaveRecord(s, mode);
}

std::unique_ptr<AuxViewClass::CameraRecord> ReadAuxViewCamera(ModelStream* s, short mode) {
  auto record = std::make_unique<AuxViewClass::CameraRecord>();
  record->shell.reset(new (std::nothrow) EntData);
  if (!record->shell) return nullptr;
  if (EntData::ReadBinaryHeader(s, mode, record->shell.get()) != 1) return nullptr;
  if (record->shell->Header.Kind != EntKind::kView) return nullptr;
  if (record->view.LoadRecord(s, mode) != kEntKeep) return nullptr;
  record->view.subType = record->shell->Header.SubType;
  ViewClass camera;
  if (!ApplyStoredView(record->view, &camera)) return nullptr;
  camera.screenLeft = record->view.screenLeft;
  camera.screenRight = record->view.screenRight;
  camera.screenTop = record->view.screenTop;
  camera.screenBottom = record->view.screenBottom;
  camera.auxiliary = 1;
  record->asRead = camera;
  return record;
}

ViewClass* TakeAuxViewCamera(const AuxViewClass::CameraRecord* record) {
  if (!record) return nullptr;
  auto* camera = new (std::nothrow) ViewClass(record->asRead);
  if (camera) camera->auxiliary = 1;
  return camera;
}
