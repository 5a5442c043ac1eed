#pragma once

class Surface;

// Every use the hack makes of the scene, in one place: the run loop draws, reshapes and
// releases it, and lets go of and takes again its music, only through these.
bool SceneBuilt();
// One frame of `step` seconds on `surface` (the first call builds the scene there).
void DrawSceneOn(Surface& surface, float step);
// The letterbox for a drawable of this size, on the current context.
void ReshapeScene(int width, int height);
// As the saver's WM_DESTROY: the context goes first; then the scene, the music and the
// device.
void ReleaseSceneAndSurface();
bool SceneMusicOn();
// The music streams on while no frame is drawn.
void AdvanceMusicAlone(float step);
// Lets go of the sound device (the player first); TakeMusicAgain opens it anew.
void ReleaseMusic();
void TakeMusicAgain();
