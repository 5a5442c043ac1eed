#pragma once

#include "seams/renderer.h"

// What both renderers do alike with textures, on calls OpenGL 1.1 and ES 2 share.
RenderTexture CreateGlTexture();
// The picture's RGB or RGBA rows (other pixel sizes are not read) into the texture, repeated
// and filtered linearly. Where asIs is false it goes into the corner of a power-of-two
// texture, padded so that its edges filter as the repeating picture of its own size would,
// and *texture records its share.
void UploadGlTexture(RenderTexture* texture, const Pixels& pixels, bool asIs);
