/*
 * Answers font index 0 as the default, without any lookup.
 */
#include "windows/SystemFonts.h"

short GetDefaultFontIndex() { return 0; }
