#pragma once

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "gfx/texture.h"
#include "sprite/anim_sprite.h"

class SoundDevice;
class VorbisPlayer;

// The scene's process-wide objects: empty until SetupScene fills them, never replaced,
// released at process exit in the reverse of this order (the music player first).
extern boost::shared_ptr<TexRes> backgroundTexture;
extern boost::shared_ptr<TexRes> overlayTexture;
extern boost::shared_ptr<TexRes> hourHandTexture;
extern boost::shared_ptr<TexRes> minuteHandTexture;
extern boost::shared_ptr<TexRes> hourShadowTexture;
extern boost::shared_ptr<TexRes> minuteShadowTexture;
extern boost::shared_ptr<AnimSprite> figureTopLeft;
extern boost::shared_ptr<AnimSprite> figureBottomLeft;
extern boost::shared_ptr<AnimSprite> figureBottomRight;
extern boost::shared_ptr<AnimSprite> figureTopRight;
constexpr int MarkerCount = 60;
extern boost::shared_ptr<AnimSprite> secondMarkers[MarkerCount];
extern boost::shared_ptr<SoundDevice> soundDevice;
extern boost::shared_ptr<VorbisPlayer> musicPlayer;

// Position in the overlay's 6-second opacity pulse.
extern float pulseTime;

// The frame's own memory of the clock: the second seen on the previous frame and whether
// the quarter-minute trigger fired during the current second.
extern int32_t lastSecond;
extern bool quarterFired;

// True once SetupScene has built everything; frames before or without it draw nothing.
extern bool sceneBuilt;
