/*
 * Defines the one shared pointer to the current view, initially null.
 */
#include "display/View.h"

ViewClass* gCurView = nullptr;
