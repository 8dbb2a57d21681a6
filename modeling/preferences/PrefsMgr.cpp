#include "preferences/PrefsMgr.h"

namespace {
PrefsMgr* g_prefsMgr = nullptr;
}

PrefsMgr::PrefsMgr() : previous_(g_prefsMgr), previousGeneral_(gGeneralPrefs), previousGrid_(gGridPrefs), previousCopying_(gCopyingPrefs),
      previousDisplay_(gDisplayPrefs) {
  g_prefsMgr = this;
  gGeneralPrefs = &generalPrefs;
  gGridPrefs = &gridPrefs;
  gCopyingPrefs = &copyingPrefs;
  gDisplayPrefs = &displayPrefs;
  previousFoundation_ = PublishFoundationPrefs({&unitPrefs, &localPrefs, &pathesPrefs, &skinPrefs});
}

PrefsMgr::~PrefsMgr() {
  if (g_prefsMgr == this) {
    g_prefsMgr = previous_;
    PublishFoundationPrefs(previousFoundation_);
  }
  if (gGeneralPrefs == &generalPrefs) gGeneralPrefs = previousGeneral_;
  if (gGridPrefs == &gridPrefs) gGridPrefs = previousGrid_;
  if (gCopyingPrefs == &copyingPrefs) gCopyingPrefs = previousCopying_;
  if (gDisplayPrefs == &displayPrefs) gDisplayPrefs = previousDisplay_;
}

PrefsMgr* PrefsMgr::Get() { return g_prefsMgr; }

