#include "preferences/PrefsMgr.h"

namespace {
PrefsMgr* g_prefsMgr = nullptr;
}

PrefsMgr::PrefsMgr() : previous_(g_prefsMgr) { g_prefsMgr = this; }

PrefsMgr::~PrefsMgr() {
  if (g_prefsMgr == this) g_prefsMgr = previous_;
}

PrefsMgr* PrefsMgr::Get() { return g_prefsMgr; }

zolUnitPrefsGroup CurrentUnitPrefs() { return g_prefsMgr ? g_prefsMgr->unitPrefs : zolUnitPrefsGroup{}; }

zolLocalPrefsGroup CurrentLocalPrefs() { return g_prefsMgr ? g_prefsMgr->localPrefs : zolLocalPrefsGroup{}; }
