#pragma once
// Bevels whose widths change along their edges: each record's edges (its
// smooth chain, or every edge of a face record's face) take widths running
// straight from the record's start values to its end values.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

// One record's edges and widths (sides as the kernel's bevel takes them for
// the record's edge: left is the face using the edge in its own direction).
struct ChamferRun {
  kern::Ref edge;  // the record's own
  std::vector<kern::Ref> edges;
  bool chain = false;  // the edges are one chain: the widths run along all of it
  double leftStart = 0, leftEnd = 0, rightStart = 0, rightEnd = 0;
};

// Every run bevelled in one pass on the body into out. Along a
// chain the widths change with the length run from the chain's start (where
// the chain, turned to run as the record's edge runs, starts); an
// edge that runs against the chain takes the sides the other way round. An
// edge an earlier run holds keeps that run's widths.
kern::Outcome VariableChamferRuns(const kern::Body& body, const std::vector<ChamferRun>& runs, kern::BodyPtr& out);
