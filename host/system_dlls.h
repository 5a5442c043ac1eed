#pragma once

// Takes the current folder out of the DLL search for the whole process, leaving everything
// else about how Windows finds DLLs (the GPU driver's own loads among them) as it is.
void KeepCurrentFolderOutOfDllSearch();

// Loads opengl32.dll and dsound.dll from the system folder and keeps them loaded, so that
// the delay-loaded imports and gdi32's pixel-format calls find them by name and never
// look beside the program. Called before the first use of either.
void LoadSystemDlls();
