#include "acis/KernelWorkFlags.h"

KernelWorkFlags& KernelWork() {
  static KernelWorkFlags flags;
  return flags;
}
