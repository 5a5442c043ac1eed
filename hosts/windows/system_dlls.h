#pragma once

// Takes the current folder out of the DLL search for the whole process, leaving everything
// else about how Windows finds DLLs (the GPU driver's own loads among them) as it is.
void KeepCurrentFolderOutOfDllSearch();

// Makes every later load by name look in the system folder only, never beside the program:
// for the modes that draw nothing, where the shell and the message boxes load DLLs of their
// own (and an install may run with administrator rights from a Downloads folder).
void RestrictDllSearchToSystemFolder();

// Loads opengl32.dll and dsound.dll from the system folder and keeps them loaded, so that
// the delay-loaded imports and gdi32's pixel-format calls find them by name and never
// look beside the program. Called before the first use of either. When the system folder
// has no usable copy, the program runs as if the library were missing: the search is
// restricted as above, and the delay-loaded calls answer as a missing device or context.
void LoadSystemDlls();
