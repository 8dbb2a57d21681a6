#include "acis/AcisItemCheck.h"

#include <cstdint>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "base/IString.h"
#include "kernel/ItemCheck.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint32_t kCheckCaptionText = 25;

struct FaultGrade {
  kern::ItemFault fault;
  short severity;
  std::uint32_t text;
};

constexpr FaultGrade kGrades[] = {
    {kern::ItemFault::Irregular, 3, 17},        {kern::ItemFault::NoGeometry, 2, 16},
    {kern::ItemFault::CoincidentPoints, 4, 18}, {kern::ItemFault::BadDegeneracy, 5, 19},
    {kern::ItemFault::NotG1, 7, 21},            {kern::ItemFault::NotC1, 8, 22},
    {kern::ItemFault::BadRange, 9, 23},         {kern::ItemFault::NotSameParameter, 10, 24},
};

std::string CheckText(std::uint32_t id) {
  LocalString s(id);
  return s.c_str() ? s.c_str() : "";
}

}  // namespace

short GradeItemFaults(const std::vector<kern::ItemFault>& faults, std::string* message) {
  short severity = 1;
  const FaultGrade* last = nullptr;
  for (kern::ItemFault fault : faults)
    for (const FaultGrade& grade : kGrades)
      if (grade.fault == fault) {
        severity = grade.severity;
        last = &grade;
      }
  if (message) {
    message->clear();
    if (last) *message = CheckText(kCheckCaptionText) + ": " + CheckText(last->text) + "\n";
  }
  return severity;
}

short CheckCurveEntity(EntData* curve, std::string* message) {
  const kern::Ref edge = GetCurveEdge(curve);
  std::vector<kern::ItemFault> faults;
  if (edge.IsNull() || !kern::CheckEdge(edge, faults).ok()) return 0;
  return GradeItemFaults(faults, message);
}

short CheckFaceEntity(EntData* entity, std::string* message) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  std::vector<kern::ItemFault> faults;
  if (faces.empty() || !kern::CheckFace(faces.front(), faults).ok()) return 0;
  return GradeItemFaults(faults, message);
}
