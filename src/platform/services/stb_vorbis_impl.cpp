// The one translation unit that compiles the Ogg Vorbis decoder (a single-header library).
#include <stb/stb_vorbis.h>
