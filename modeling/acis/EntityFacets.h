#pragma once
// The display facets a solid or kernel surface keeps: its face list, filled
// face by face by faceting, the retry state the next request reads and the
// mark a kernel failure leaves.
#include <cstdint>
#include <memory>

#include "acis/AcisFacets.h"
#include "math/FaceList.h"
#include "math/pt3d.h"

class EntData;

class EntityFacets : public FaceFacetStore {
 public:
  // Retry states: what the next faceting request changes.
  static constexpr std::uint8_t kRetryNone = 0;
  static constexpr std::uint8_t kRetryFailed = 1;
  static constexpr std::uint8_t kRetryDefaultTolerance = 2;
  static constexpr std::uint8_t kRetryTriangulated = 3;
  // The failure mark after the kernel could not facet the body.
  static constexpr std::uint8_t kFacetingFailed = 3;

  // The face list; null until faceting first starts a face.
  FaceListClass* Faces() const { return faces_.get(); }
  bool HasFaces() const { return faces_ && faces_->GetCount() > 0; }

  // Makes the facets when the list holds none: the owner's display
  // refinement, changed by the retry state. True only when facets were
  // made in this call. A failure leaves the list empty, the retry state at
  // kRetryFailed and, when the owner has a body the kernel could not facet,
  // the failure mark set; running out of memory is left in the
  // application's error code by the faceting itself.
  bool Ensure(EntData* owner);

  // Drops the facets (the list stays, empty).
  void Free();
  // Takes a copy of the faces as its facets (none: drops them); false, with
  // the facets dropped, when memory ran out.
  bool CopyFaces(const FaceListClass* faces);
  // Takes the faces read from a file as its facets.
  void TakeFaces(std::unique_ptr<FaceListClass> faces);

  // Creates the list when there is none and starts the face's record in it.
  bool StartFaceFacets(int faceId, int vertices, int facets, int normals);

  // The store side, used by faceting.
  void Clear() override;
  bool StartFace(int faceKey, int faceId, int vertices, int facets) override;
  bool AddVertex(const Pt3D& position, const DPt3D& normal) override;
  bool AddFacet(int a, int b, int c, int d) override;

  // The view the silhouettes in the owner's display points were found for:
  // its unit direction and, in perspective, its eye. Drawing in a view that
  // looks another way finds them again; panning and zooming do not.
  struct ViewStamp {
    Pt3D eye, direction;
    std::uint8_t perspective = 0;
    bool set = false;
    bool operator==(const ViewStamp& o) const {
      return set == o.set && perspective == o.perspective && eye.x == o.eye.x && eye.y == o.eye.y &&
             eye.z == o.eye.z && direction.x == o.direction.x && direction.y == o.direction.y &&
             direction.z == o.direction.z;
    }
  };
  ViewStamp SilhouetteView;
  // The stamp of the current view; unset without one.
  static ViewStamp CurrentViewStamp();

  std::uint8_t RetryState = kRetryNone;
  std::uint8_t FailureMark = 0;
  // Set when the body's faces point inwards: stored normals are negated.
  bool ReversedNormals = false;

 private:
  std::unique_ptr<FaceListClass> faces_;
  std::size_t record_ = 0;
  bool started_ = false;
};
