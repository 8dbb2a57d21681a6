#pragma once
// Run-time class records of the drawing database's objects: a name and a
// parent, so that a table keyed on classes can fall back to the nearest
// base class that has an entry.
#include <string>

class OdRxClass {
 public:
  OdRxClass(const char* name, const OdRxClass* parent) : name_(name), parent_(parent) {}
  const char* name() const { return name_; }
  const OdRxClass* myParent() const { return parent_; }
  // Whether this class is the other or derives from it.
  bool isDerivedFrom(const OdRxClass* other) const {
    for (const OdRxClass* c = this; c; c = c->parent_)
      if (c == other) return true;
    return false;
  }

 private:
  const char* name_;
  const OdRxClass* parent_;
};
