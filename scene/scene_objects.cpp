#include "scene/scene_objects.h"

#include "audio/sound_device.h"
#include "audio/vorbis_player.h"

boost::shared_ptr<TexRes> backgroundTexture;
boost::shared_ptr<TexRes> overlayTexture;
boost::shared_ptr<TexRes> hourHandTexture;
boost::shared_ptr<TexRes> minuteHandTexture;
boost::shared_ptr<TexRes> hourShadowTexture;
boost::shared_ptr<TexRes> minuteShadowTexture;
boost::shared_ptr<AnimSprite> figureTopLeft;
boost::shared_ptr<AnimSprite> figureBottomLeft;
boost::shared_ptr<AnimSprite> figureBottomRight;
boost::shared_ptr<AnimSprite> figureTopRight;
boost::shared_ptr<AnimSprite> secondMarkers[MarkerCount];
boost::shared_ptr<SoundDevice> soundDevice;
boost::shared_ptr<VorbisPlayer> musicPlayer;

float pulseTime = 0.0f;
int32_t lastSecond = 0;
bool quarterFired = false;
bool sceneBuilt = false;
