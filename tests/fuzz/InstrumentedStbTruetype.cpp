// Fuzz builds only: stb_truetype built into the font target, instrumented (see CMakeLists.txt).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
