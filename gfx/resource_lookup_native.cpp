#include "gfx/resource_lookup.h"

#include <map>
#include <utility>

#include "gfx/embedded_resources.h"

namespace {
std::map<int, std::vector<unsigned char>>& TestResources() {
    static std::map<int, std::vector<unsigned char>> resources;
    return resources;
}
} // namespace

ResourceBytes LookupImageResource(uint16_t resourceId) {
    auto added = TestResources().find(resourceId);
    if (added != TestResources().end()) {
        return ResourceBytes{added->second.data(), static_cast<uint32_t>(added->second.size())};
    }
    for (const EmbeddedResource* r = embeddedResources; r->id != -1; r++) {
        if (r->id == resourceId) {
            return ResourceBytes{r->data, static_cast<uint32_t>(r->size)};
        }
    }
    return ResourceBytes{nullptr, 0};
}

void AddTestResource(int resourceId, std::vector<unsigned char> bytes) {
    TestResources()[resourceId] = std::move(bytes);
}

void ClearTestResources() {
    TestResources().clear();
}
