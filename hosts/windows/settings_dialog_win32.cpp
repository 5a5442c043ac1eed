#include <windows.h>

#include "hosts/windows/settings_dialog.h"
#include "hosts/windows/saver_window.h"
#include "hosts/windows/host_state.h"

// Procedure of dialog template 2003, exported by name for whoever runs the dialog. It
// stores nothing: OK ends with 1, Cancel (Escape, the close box) with 0.
extern "C" __declspec(dllexport) INT_PTR CALLBACK
    ScreenSaverConfigureDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    const DialogAnswer answer =
        DecideDialogMessage(message, wParam, saverWindow != nullptr, SaverSceneHasContext());
    switch (answer.step) {
    case DialogStep::StartLog:
        if (!logStarted) {
            logStarted = true;
        }
        break;
    case DialogStep::EndOk:
        EndDialog(dialog, 1);
        break;
    case DialogStep::EndCancel:
        EndDialog(dialog, 0);
        break;
    case DialogStep::DrawFrame: {
        // The frame goes to the saver window; the dialog's DC is only borrowed.
        HDC dc = GetDC(dialog);
        DrawSaverFrame();
        if (dc != nullptr) {
            ReleaseDC(dialog, dc);
        }
        break;
    }
    case DialogStep::Nothing:
        break;
    }
    return answer.result;
}
