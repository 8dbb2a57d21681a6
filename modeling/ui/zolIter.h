#pragma once
// Visitor over controls, pages or tree items.
#include <cstdint>

class zolIter {
 public:
  virtual ~zolIter() = default;
  virtual bool Begin(int /*count*/, void* /*context*/) { return true; }
  virtual bool Visit(void* item, void* context) = 0;
  virtual bool End(void* /*context*/) { return !failed; }

  // 1 exhausted, 2 stopped on a find.
  std::int16_t state = 0;

 protected:
  bool failed = false;
};
