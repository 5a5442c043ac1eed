#pragma once

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "gfx/texture.h"
#include "sprite/anim_sprite.h"

class Renderer;
class Surface;
class SoundDevice;
class VorbisPlayer;

constexpr int MarkerCount = 60;

// The clock scene on one surface, drawn through a renderer: built by the first frame, then
// updated and drawn every frame from the step the host hands in. A host holds one per
// window (or one for several outputs, drawn once per output).
class Scene {
  public:
    Scene(Surface& surface, Renderer& renderer);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One frame: the first call builds the scene (SetupScene), then every call clears,
    // updates and draws by step seconds and presents. Without a built scene nothing is
    // drawn and nothing is tried again.
    void DrawFrame(float step);
    // The letterbox of a drawable of this size, set on the context (once one exists).
    void Reshape(int width, int height);
    // Back to a scene never started: music stopped, every object and the texture cache
    // dropped, the surface's context released.
    void Release();

    // A host lets go of the sound device while nothing is seen and takes it again
    // afterwards; a started scene's music then begins at the next second, as at the start.
    void StartMusic();
    void StopMusic();
    bool HasMusic() const { return musicPlayer != nullptr; }
    // Lets the music stream on for step seconds while no frame is drawn.
    void AdvanceMusic(float step);

    // True once the first frame has begun (closing input is armed from then on).
    bool Started() const { return sceneStarted; }
    // True once SetupScene has built everything; frames before or without it draw nothing.
    bool Built() const { return sceneBuilt; }

    // Released in the reverse of this order (the music player first).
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

    // Position in the overlay's 6-second opacity pulse.
    float pulseTime = 0.0f;
    // The frame's own memory of the clock: the second seen on the previous frame and
    // whether the quarter-minute trigger fired during the current second.
    int32_t lastSecond = 0;
    bool quarterFired = false;

  private:
    void SetupScene();
    void DrawScene(float frameDelta, bool firstCall);
    void SecondEvents(int s);
    void QuarterTrigger(int s, AnimSprite* const figures[4]);

    Surface* surface_;
    Renderer& renderer_;
    bool sceneStarted = false;
    bool sceneBuilt = false;
    bool haveContext = false;
};
