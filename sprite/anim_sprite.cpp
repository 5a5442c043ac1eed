#include "sprite/anim_sprite.h"

#include <utility>

#include "sprite/frame_list.h"

AnimSprite::AnimSprite(boost::shared_ptr<TexRes> tex)
    : texture(std::move(tex)), selectedSteps(&animations[0]) {}

void AnimSprite::AddFrame(float pivotX, float pivotY, float left, float top, float width,
                          float height) {
    frames.push_back(FrameRect{pivotX, pivotY, left, top, width, height});
}

void AnimSprite::AddFrameList(int32_t animationId, std::string frameList, float secondsPerStep) {
    size_t pos = 0;
    int number = 0;
    while (NextFrameNumber(frameList, &pos, &number)) {
        AddStep(animationId, number, secondsPerStep);
    }
}

void AnimSprite::AddStep(int32_t animationId, int32_t frameNumber, float duration) {
    std::vector<AnimStep>& steps = animations[animationId];
    float startTime = 0.0f;
    if (!steps.empty()) {
        startTime = steps.back().startTime + steps.back().duration;
    }
    // frameNumber 0 (index -1) has no frame; Draw skips it.
    int32_t frameIndex = frameNumber > 0 ? frameNumber - 1 : -1;
    steps.push_back(AnimStep{frameIndex, duration, startTime});
}

void AnimSprite::Play(int32_t animationId) {
    auto found = animations.find(animationId);
    if (found == animations.end() || found->second.empty()) {
        return;
    }
    clock = 0.0f;
    currentAnimation = animationId;
    selectedSteps = &found->second;
    currentStep = 0;
    playing = 1;
}

void AnimSprite::ShowStep(int32_t animationId, int32_t stepIndex) {
    // Another animation's step index would not fit the selected one's steps.
    if (animationId != currentAnimation || selectedSteps->empty()) {
        return;
    }
    const std::vector<AnimStep>& steps = *selectedSteps;
    if (static_cast<uint32_t>(stepIndex) >= steps.size()) {
        stepIndex = static_cast<int32_t>(steps.size()) - 1;
    }
    currentStep = stepIndex;
    clock = steps[stepIndex].startTime;
}

void AnimSprite::Update(float dt) {
    const std::vector<AnimStep>& steps = *selectedSteps;
    if (steps.empty() || playing != 1) {
        return;
    }
    clock = clock + dt;
    const AnimStep& step = steps[currentStep];
    float end = step.startTime + step.duration;
    if (end < clock) {
        currentStep++;
        if (static_cast<size_t>(currentStep) >= steps.size()) {
            currentStep = static_cast<int32_t>(steps.size()) - 1;
            playing = 0;
        }
    }
}

void AnimSprite::Draw(float x, float y, float scaleX, float scaleY, float angle) {
    const std::vector<AnimStep>& steps = *selectedSteps;
    if (steps.empty() || !texture) {
        return;
    }
    int32_t index = steps[currentStep].frameIndex;
    if (index < 0 || static_cast<size_t>(index) >= frames.size()) {
        return; // a step without a frame shows nothing
    }
    const FrameRect& f = frames[index];
    texture->DrawRegion(x, y, scaleX, scaleY, angle, f.pivotX, f.pivotY, f.left, f.top,
                        f.left + f.width, f.top + f.height);
}
