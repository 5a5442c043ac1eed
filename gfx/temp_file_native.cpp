#include "gfx/temp_file.h"

FILE* OpenTempFile() {
    return tmpfile();
}
