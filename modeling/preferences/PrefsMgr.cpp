#include "preferences/PrefsMgr.h"

namespace {
PrefsMgr* g_prefsMgr = nullptr;
}

PrefsMgr::PrefsMgr() : previous_(g_prefsMgr), previousGeneral_(gGeneralPrefs), previousGrid_(gGridPrefs) {
  g_prefsMgr = this;
  gGeneralPrefs = &generalPrefs;
  gGridPrefs = &gridPrefs;
}

PrefsMgr::~PrefsMgr() {
  if (g_prefsMgr == this) g_prefsMgr = previous_;
  if (gGeneralPrefs == &generalPrefs) gGeneralPrefs = previousGeneral_;
  if (gGridPrefs == &gridPrefs) gGridPrefs = previousGrid_;
}

PrefsMgr* PrefsMgr::Get() { return g_prefsMgr; }

zolUnitPrefsGroup CurrentUnitPrefs() { return g_prefsMgr ? g_prefsMgr->unitPrefs : zolUnitPrefsGroup{}; }

zolLocalPrefsGroup CurrentLocalPrefs() { return g_prefsMgr ? g_prefsMgr->localPrefs : zolLocalPrefsGroup{}; }
