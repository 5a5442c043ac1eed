#pragma once

// OpenGL 1.x for portable code. MinGW's <GL/gl.h> pulls in <windows.h> unless these two
// macros are already defined, so define them the way <windows.h> would.
#ifdef _WIN32
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#endif
#endif
#include <GL/gl.h>
