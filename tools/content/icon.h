#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// The program's icon: the clock's face cut from the clock picture, hands at ten past ten,
// as a square of the given size with a transparent corner. The caller destroys it.
cairo_surface_t* PaintIcon(int size);

// The sizes Windows picks from for lists, the taskbar, Explorer and the Apps list.
const std::vector<int>& IconSizes();

// An .ico file of the pictures given (square, largest last): 32-bit pictures with a mask,
// and the 256-pixel one as PNG, which is how Windows stores large icons.
bool WriteIco(const std::vector<cairo_surface_t*>& pictures, const std::string& path);
