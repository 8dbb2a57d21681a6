/*
 * Turns the results of the OpenCASCADE shape checker into a flat list of problems, tied to parts
 * of the body where possible. Check walks the parts by type and passes the statuses of each to
 * AddStatuses, which drops repeats. An ok outcome with an empty list means the checker found
 * nothing wrong. FacesCross is a separate test for faces that interfere, which Check does not run.
 */
#include "kernel/Check.h"

#include <BRepCheck.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>

#include <algorithm>
#include <sstream>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SelfInterference.h"

namespace kern {

using namespace detail;

namespace {

std::string StatusName(BRepCheck_Status status) {
  std::ostringstream text;
  BRepCheck::Print(status, text);
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

void AddStatuses(const BRepCheck_ListOfStatus& statuses, const Ref& item,
                 std::vector<Problem>& problems) {
  for (BRepCheck_Status status : statuses) {
    if (status == BRepCheck_NoError) continue;
    const bool known = std::any_of(problems.begin(), problems.end(), [&](const Problem& p) {
      return p.code == status && p.item == item;
    });
    if (!known) problems.push_back(Problem{static_cast<int>(status), StatusName(status), item});
  }
}

constexpr TopAbs_ShapeEnum kCheckedTypes[] = {TopAbs_VERTEX, TopAbs_EDGE,  TopAbs_WIRE,
                                              TopAbs_FACE,   TopAbs_SHELL, TopAbs_SOLID};

}  // namespace

Outcome Check(Body& body, std::vector<Problem>& problems) {
  problems.clear();
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BRepCheck_Analyzer analyzer(data.shape, Standard_True);
    if (analyzer.IsValid()) return {};
    const TopAbs_ShapeEnum rootType = data.shape.ShapeType();
    // kCheckedTypes stops at solids, so a compound or compsolid at the root is asked here; its
    // problems carry a null item.
    if (rootType == TopAbs_COMPOUND || rootType == TopAbs_COMPSOLID) {
      if (const Handle(BRepCheck_Result)& root = analyzer.Result(data.shape); !root.IsNull())
        AddStatuses(root->Status(), Ref{}, problems);
    }
    for (TopAbs_ShapeEnum type : kCheckedTypes) {
      const auto& map = data.Map(type);
      for (int i = 1; i <= map.Extent(); ++i) {
        const Handle(BRepCheck_Result)& result = analyzer.Result(map(i));
        if (result.IsNull()) continue;
        const Ref item = MakeRef(body, type, i);
        AddStatuses(result->Status(), item, problems);
        // Some statuses are held against a part within its parent, such as an edge on one of its
        // faces. The parent is not recorded, so the same status from two faces gives one problem.
        for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
          AddStatuses(result->StatusOnShape(), item, problems);
      }
    }
    // The analyzer has already called the body invalid, so the list must not stay empty, which
    // would read as sound.
    if (problems.empty()) problems.push_back(Problem{-1, "Invalid body", Ref{}});
    return {};
  });
}

Outcome FacesCross(const Body& body, bool& crossing) {
  crossing = false;
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    crossing = SelfInterferes(data.shape);
    return {};
  });
}

}  // namespace kern
