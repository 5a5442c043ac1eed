#pragma once

#include <cstdio>

// An anonymous temporary file opened for binary reading and writing, removed when the
// stream is closed (and when the process dies); null when none can be made.
FILE* OpenTempFile();
