// Arbitrary frame lists: the reader must stop cleanly, and a sprite built from them must
// keep its step index valid however it is played and advanced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sprite/anim_sprite.h"
#include "sprite/frame_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string list(reinterpret_cast<const char*>(data), size);

    size_t pos = 0;
    int number = 0;
    size_t count = 0;
    while (NextFrameNumber(list, &pos, &number)) {
        if (pos > list.size() || number < 0) {
            abort();
        }
        if (++count > list.size()) {
            abort(); // every number consumes at least one byte
        }
    }

    AnimSprite sprite{boost::shared_ptr<TexRes>()};
    sprite.AddFrame(1, 1, 0, 0, 2, 2);
    sprite.AddFrameList(0, list, 0.05f);
    sprite.AddFrameList(1, list, 0.0f);
    sprite.Play(size % 2);
    sprite.ShowStep(0, static_cast<int32_t>(size) - 3);
    for (int i = 0; i < 64; i++) {
        sprite.Update(0.04f);
        const std::vector<AnimStep>& steps = *sprite.selectedSteps;
        if (!steps.empty() && (sprite.currentStep < 0 ||
                               static_cast<size_t>(sprite.currentStep) >= steps.size())) {
            abort();
        }
    }
    return 0;
}
