#include "tools/content/dial_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

FT_Library library = nullptr;
FT_Face face = nullptr;
cairo_font_face_t* cairoFace = nullptr;

} // namespace

bool LoadDialFont(std::string* error) {
    if (cairoFace)
        return true;
    if (!library && FT_Init_FreeType(&library) != 0) {
        *error = "FreeType did not start";
        return false;
    }
    if (FT_New_Face(library, kDialFontFile, 0, &face) != 0) {
        *error = std::string("cannot read the numerals' font ") + kDialFontFile +
                 " (Debian package fonts-ebgaramond)";
        return false;
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    return true;
}

cairo_font_face_t* DialFont() {
    return cairoFace;
}
