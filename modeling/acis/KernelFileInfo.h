#pragma once
// The file information written with kernel data: the product id, the kernel
// version and the units (millimetres per model unit; model units are inches).
#include <string>

void PrepareKernelFileInfo();
void SetKernelUnits(double millimetresPerUnit);
double GetKernelUnits();
void SetKernelProductId(const std::string& text);
const std::string& GetKernelProductId();
void SetKernelSaveVersion(int major, int minor);
// The version set last.
void GetKernelSaveVersion(int& major, int& minor);
