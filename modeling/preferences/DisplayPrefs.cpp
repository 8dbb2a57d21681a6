#include "preferences/DisplayPrefs.h"

zolDisplayPrefsGroup* gDisplayPrefs = nullptr;

const zolDisplayPrefsGroup::KindRecord& zolDisplayPrefsGroup::Record(int kind, int subtype) const {
  static const KindRecord kBuiltIn;
  if (subtype != kAnySubtype)
    if (auto it = records_.find({kind, subtype}); it != records_.end()) return it->second;
  if (auto it = records_.find({kind, kAnySubtype}); it != records_.end()) return it->second;
  return kBuiltIn;
}

void zolDisplayPrefsGroup::SetRecord(int kind, const KindRecord& record) { records_[{kind, kAnySubtype}] = record; }

void zolDisplayPrefsGroup::SetSubtypeRecord(int kind, int subtype, const KindRecord& record) {
  records_[{kind, subtype}] = record;
}
