#include "base/SystemFonts.h"

short GetDefaultFontIndex() { return 0; }
