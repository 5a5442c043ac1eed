#include "scene/scene_music.h"

#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_stream.h"
#include "scene/scene_objects.h"
#include "scene/scene_tables.h"

void StartSceneMusic() {
    soundDevice.reset(new SoundDevice());
    musicPlayer.reset(
        new VorbisPlayer(soundDevice, [] { return OpenResourceStream(MusicResource); }));
}

void StopSceneMusic() {
    // The player first: it writes into the device's buffer.
    musicPlayer.reset();
    soundDevice.reset();
}
