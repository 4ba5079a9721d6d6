// Fuzz builds only: stb_image compiled from its header with the fuzzer's
// coverage instrumentation, so that libFuzzer sees the decoder's branches rather
// than a closed library call. The program's own copy takes precedence over the
// one in the shared stb library.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
