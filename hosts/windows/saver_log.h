#pragma once

// Creates "logfile.txt" empty in the current directory, once per process (logStarted).
// Nothing is ever written to it; a file that cannot be created is ignored.
void StartLogOnce();
