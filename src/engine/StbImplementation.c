/* The one place where the stb single-header libraries are compiled (PNG reading and writing,
   font rasterising, Ogg Vorbis decoding). Nothing links Debian's libstb, so the web build works the same. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
/* Glyph atlases are packed by stb_rect_pack (tight, tallest glyphs first); the fonts' own code
   sees its rectangle type as well. */
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
/* Sounds decode from memory (the resources are read whole); no stdio file access is needed. */
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
