#pragma once
// A hidden-line scene on the exact geometry of bodies: every model edge, and
// every outline of a curved face, cut into visible and hidden segments that
// lie on the edge's own curve, given by parameters on it.
#include <memory>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct D3EW_scene_results;

// Option codes of set_option.
namespace hlm_option {
// Bodies hide edges behind them; off, every segment is visible.
constexpr int OCCLUSION = 0;
// Edges where faces meet smoothly are kept; off, they are dropped.
constexpr int TANGENT_EDGES = 3;
// Hidden pieces of face outlines are kept; off, only visible outline
// pieces are given.
constexpr int LOCAL_OUTLINE = 7;
// Segments are parameter ranges on the model curves (always so here).
constexpr int PARAMETERISE_ANALYTIC_SEGMENTS = 17;
}  // namespace hlm_option

// Edge kinds of edge_array's mask.
constexpr int kHlmModelEdges = 1;
constexpr int kHlmOutlines = 2;

// What compute_hidden_line answers besides 0.
constexpr int kHlmFailed = 1;
constexpr int kHlmAborted = 2;

class D3EW_segment {
 public:
  D3EW_segment(const Pt& start, const Pt& end, double startParam, double endParam, short visibility, bool edgeFlag)
      : start_(start), end_(end), startParam_(startParam), endParam_(endParam), visibility_(visibility),
        edgeFlag_(edgeFlag) {}
  const Pt& start_point() const { return start_; }
  const Pt& end_point() const { return end_; }
  // On the edge's curve, in the edge's direction: an edge that runs against
  // its curve gives the negated curve parameters, the larger first.
  double start_param() const { return startParam_; }
  double end_param() const { return endParam_; }
  // 0 visible, 2 hidden, 1 hidden under a visible piece whose image lies
  // on its image (the drawing shows the visible piece alone).
  short visibility() const { return visibility_; }
  // Clear on the segments of face outlines.
  bool edge_flag() const { return edgeFlag_; }

 private:
  Pt start_, end_;
  double startParam_, endParam_;
  short visibility_;
  bool edgeFlag_;
};

class D3EW_edge {
 public:
  D3EW_edge(Ref edge, Ref face, BodyPtr built, bool smooth);
  ~D3EW_edge();
  D3EW_edge(const D3EW_edge&) = delete;
  D3EW_edge& operator=(const D3EW_edge&) = delete;

  // The segments in order along the edge, visible, hidden and covered
  // pieces covering its whole range without overlap.
  const std::vector<D3EW_segment>& segments() const { return segments_; }
  // The face an outline lies on; null for a model edge.
  const Ref& face() const { return face_; }
  // The model edge; null for an outline.
  const Ref& edge() const { return edge_; }
  // An outline's own edge (a free edge on the outline's curve, which the
  // segments' parameters refer to); the caller takes it. Null for a model
  // edge and once taken.
  BodyPtr take_built_edge();
  // The faces at the edge meet smoothly.
  bool smooth() const { return smooth_; }


 private:
  friend struct D3EW_scene_results;
  Ref edge_, face_;
  BodyPtr built_;
  bool smooth_;
  std::vector<D3EW_segment> segments_;
};

class D3EW_scene {
 public:
  using AbortCheck = bool (*)();

  D3EW_scene();
  ~D3EW_scene();
  D3EW_scene(const D3EW_scene&) = delete;
  D3EW_scene& operator=(const D3EW_scene&) = delete;

  // Asked between the steps of a computation; true stops it.
  void set_abort(AbortCheck check);
  // Seen from the eye towards the target; perspective when the flag is set.
  void set_view(const double eye[3], const double target[3], short perspective);
  // 1 on, 0 off; unknown codes are ignored.
  void set_option(int code, int value);
  // Kept for the caller's record; the exact computation needs no tolerance.
  void set_silhouette_tolerance(double angular, double distance);
  // The bodies of one computation; all hide each other. They must outlive
  // the scene's results and stay unchanged meanwhile; the scene never
  // changes them.
  void add_bodies(Body* const* bodies, int count);
  // 0 when computed; kHlmAborted when the abort check stopped it,
  // kHlmFailed when there was nothing to compute, the view was degenerate or
  // the kernel failed (last_outcome says why). Earlier results are dropped
  // first.
  int compute_hidden_line(void* reserved = nullptr);
  const Outcome& last_outcome() const { return outcome_; }

  // With a null array: the number of result edges of the body of the kinds
  // in the mask. Else fills up to capacity and answers how many it gave.
  // The edges stay the scene's.
  int edge_array(const Body* body, void* reserved, int kindMask, int capacity, D3EW_edge** out) const;

 private:
  AbortCheck abort_ = nullptr;
  Pt eye_{0, 0, 1}, target_{0, 0, 0};
  bool perspective_ = false;
  bool occlusion_ = true, tangentEdges_ = true, localOutline_ = false, parameterised_ = true;
  double silhouetteTolerance_[2] = {0, 0};
  std::vector<Body*> bodies_;
  std::unique_ptr<D3EW_scene_results> results_;
  Outcome outcome_;
};

// True when the body runs the edge against its curve's direction.
bool EdgeReversed(const Ref& edge);

}  // namespace kern
