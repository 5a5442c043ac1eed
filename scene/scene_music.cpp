#include "scene/scene.h"

#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_stream.h"
#include "scene/scene_tables.h"

void Scene::StartMusic() {
    soundDevice.reset(new SoundDevice());
    musicPlayer.reset(
        new VorbisPlayer(soundDevice, [] { return OpenResourceStream(MusicResource); }));
}

void Scene::StopMusic() {
    // The player first: it writes into the device's buffer.
    musicPlayer.reset();
    soundDevice.reset();
}

void Scene::AdvanceMusic(float step) {
    if (musicPlayer) {
        musicPlayer->Update(step);
    }
}
