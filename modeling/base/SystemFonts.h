#pragma once

// Font id of the system's default font. The font list is not filled from the
// system yet, so this is the first entry's id.
short GetDefaultFontIndex();
