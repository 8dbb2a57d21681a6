#include "acis/KernelFileInfo.h"

#include <cstdio>

#include "acis/AcisKernel.h"
#include "kernel/Kernel.h"

namespace {

constexpr const char* kProductName = "Duzevuru";
constexpr long kVersion[] = {8, 2, 863};

std::string gProductId;
int gMajor = 0;
int gMinor = 0;

}  // namespace

void PrepareKernelFileInfo() {
  char id[128];
  std::snprintf(id, sizeof id, "%s v%ld.%ld.%ld", kProductName, kVersion[0], kVersion[1], kVersion[2]);
  SetKernelProductId(id);
  int major = 0, minor = 0;
  KernelSaveVersion(&major, &minor);
  SetKernelSaveVersion(major, minor);
  if (GetKernelUnits() != kern::InchUnits) SetKernelUnits(kern::InchUnits);
}

void SetKernelUnits(double millimetresPerUnit) { kern::SetFileUnits(millimetresPerUnit); }
double GetKernelUnits() { return kern::FileUnits(); }
void SetKernelProductId(const std::string& text) { gProductId = text; }
const std::string& GetKernelProductId() { return gProductId; }

void SetKernelSaveVersion(int major, int minor) {
  gMajor = major;
  gMinor = minor;
}

void GetKernelSaveVersion(int& major, int& minor) {
  major = gMajor;
  minor = gMinor;
}
