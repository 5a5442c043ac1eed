#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "gfx/texture.h"
#include "sprite/frame_rect.h"

// One step of an animation's timeline.
struct AnimStep {
    int32_t frameIndex; // 0-based into frames
    float duration;
    float startTime;
};

// One-shot animations cut out of one texture. Update and Draw work on the selected
// animation through selectedSteps, never through the map, and allocate nothing.
class AnimSprite {
  public:
    explicit AnimSprite(boost::shared_ptr<TexRes> texture);
    virtual ~AnimSprite() = default;
    AnimSprite(const AnimSprite&) = delete;
    AnimSprite& operator=(const AnimSprite&) = delete;

    void AddFrame(float pivotX, float pivotY, float left, float top, float width, float height);
    void AddFrameList(int32_t animationId, std::string frameList, float secondsPerStep);
    void AddStep(int32_t animationId, int32_t frameNumber, float duration);
    void Play(int32_t animationId);
    // Only acts on the selected animation; other ids are ignored.
    void ShowStep(int32_t animationId, int32_t stepIndex);
    void Update(float dt);
    void Draw(float x, float y, float scaleX, float scaleY, float angle);

    boost::shared_ptr<TexRes> texture;
    std::vector<FrameRect> frames;
    std::map<int32_t, std::vector<AnimStep>> animations;
    int32_t currentAnimation = 0;
    std::vector<AnimStep>* selectedSteps; // the entry of animations for currentAnimation
    int32_t currentStep = 0;
    float clock = 0.0f;
    int32_t playing = 0;
};
