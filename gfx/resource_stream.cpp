#include "gfx/resource_stream.h"

#include "gfx/resource_lookup.h"
#include "gfx/resource_staging.h"
#include "gfx/temp_file.h"

FILE* StageResource(uint16_t resourceId, bool requireBytes) {
    ResourceBytes bytes = LookupImageResource(resourceId);
    FILE* stream = OpenTempFile();
    if (stream == nullptr) {
        return nullptr;
    }
    size_t written = bytes.size == 0 ? 0 : fwrite(bytes.data, 1, bytes.size, stream);
    if (requireBytes && written == 0) {
        fclose(stream);
        return nullptr;
    }
    fseek(stream, 0, SEEK_SET);
    return stream;
}

FILE* OpenResourceStream(uint16_t resourceId) {
    return StageResource(resourceId, true);
}
