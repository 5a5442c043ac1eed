#pragma once

class Scene;
class WindowSurface;

// The hack's one scene and the surface it draws on; the running host points the surface
// at its window (on Wayland at each output's surface in turn).
WindowSurface& HackSurface();
Scene& HackScene();

// The time step of the frame being drawn: 0 for the repeats on further Wayland outputs,
// so that the -fps meter counts each step of the scene once.
extern float frameDelta;
