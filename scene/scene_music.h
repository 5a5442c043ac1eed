#pragma once

// The scene's sound, apart from its pictures: a host lets go of the sound device while
// nothing is seen (screens off, a lock over the clock) and takes it again afterwards.
// A started scene's music then begins as at the start of a run, at the next second.
void StartSceneMusic();
void StopSceneMusic();
