#pragma once

#include <cstdint>
#include <span>
#include <string>

// Checks the parts of a TrueType file that stb_truetype reads without bounds: the
// table directory (every table inside the file), the tables it needs (cmap, head, hhea,
// hmtx, maxp, loca, glyf) at their least sizes, each glyph's place inside glyf, the
// horizontal metrics for every glyph, the character maps' subtables and the kerning
// pairs. Returns what is wrong, or an empty text when the font is safe to read.
std::string FontTablesProblem(std::span<const uint8_t> font);
