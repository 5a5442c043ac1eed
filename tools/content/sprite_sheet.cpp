#include "tools/content/sprite_sheet.h"

#include "tools/content/canvas.h"

cairo_surface_t* PaintSheet(const SpriteSheetSpec& sheet, const FramePainter& paint) {
    cairo_surface_t* s = NewSurface(sheet.width, sheet.height);
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const SheetFrame& f = sheet.frames[i];
        cairo_save(cr);
        cairo_rectangle(cr, f.left + 1, f.top + 1, f.width - 2, f.height - 2);
        cairo_clip(cr);
        cairo_translate(cr, f.left + f.pivotX, f.top + f.pivotY);
        paint(cr, int(i) + 1, f);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return s;
}
