#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
