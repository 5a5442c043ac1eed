// Runs dialog template 2003 of the saver executable with its exported procedure, checks the
// controls, then ends the dialog the way the case names and checks what DialogBoxParamA
// returned. Usage: dialog_runner PATH-TO-SCR ok|enter|cancel|escape|close|typing
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const DialogTitle = "Hollows Screen Saver";
int failures = 0;
std::string action;
DWORD dialogThread = 0;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
}

std::string TextOf(HWND w) {
    char buffer[256] = {};
    SendMessageA(w, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::string ClassOf(HWND w) {
    char buffer[64] = {};
    GetClassNameA(w, buffer, sizeof buffer);
    return buffer;
}

struct Expected {
    int id;
    const char* className;
    const char* text;
    DWORD styleBits;
    DWORD typeMask;
};

// Template order; typeMask picks the low style bits that hold the control's kind.
const Expected controls[] = {
    {1, "Button", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0xF},
    {2, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 0xF},
    {1001, "Button", "Reset terrain every", BS_AUTOCHECKBOX | WS_TABSTOP, 0xF},
    {1002, "Edit", "", WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 0},
    {0xFFFF, "Static", "by X", SS_CENTER | WS_GROUP, 0x1F},
    {0xFFFF, "Static", "minutes", SS_LEFT | WS_GROUP, 0x1F},
    {0xFFFF, "Static", "Version 3.0", SS_CENTER | WS_GROUP, 0x1F},
    {0xFFFF, "Static", nullptr, SS_CENTER | WS_GROUP, 0x1F},
};

void CheckControls(HWND dialog) {
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const Expected& e : controls) {
        const std::string name = "control " + std::to_string(e.id) + " " + e.className;
        Check(child != nullptr, name + " exists");
        if (child == nullptr) {
            return;
        }
        const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        Check((GetDlgCtrlID(child) & 0xFFFF) == e.id, name + " id");
        Check(lstrcmpiA(ClassOf(child).c_str(), e.className) == 0, name + " class");
        if (e.text != nullptr) {
            Check(TextOf(child) == e.text, name + " text \"" + TextOf(child) + "\"");
        } else {
            Check(!TextOf(child).empty(), name + " has a web address");
        }
        DWORD wanted = e.styleBits | WS_CHILD | WS_VISIBLE;
        if (e.id == 1002) {
            // An edit box in a dialog trades its border for a sunken client edge.
            Check((style & WS_BORDER) != 0 ||
                      (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0,
                  name + " border");
            wanted &= ~WS_BORDER;
        }
        Check((style & (wanted & ~e.typeMask)) == (wanted & ~e.typeMask), name + " style bits");
        Check((style & e.typeMask) == (e.styleBits & e.typeMask), name + " kind");
        child = GetWindow(child, GW_HWNDNEXT);
    }
    Check(child == nullptr, "no further controls");
    Check(SendDlgItemMessageA(dialog, 1001, BM_GETCHECK, 0, 0) == BST_UNCHECKED,
          "check box starts unchecked");
    Check(TextOf(GetDlgItem(dialog, 1002)).empty(), "edit box starts empty");
    char title[64] = {};
    GetWindowTextA(dialog, title, sizeof title);
    Check(std::strcmp(title, DialogTitle) == 0, "caption");
}

void PostKey(HWND dialog, UINT key) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(dialogThread, &info);
    HWND target = info.hwndFocus != nullptr ? info.hwndFocus : dialog;
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

// What a click on a push button sends its dialog.
void PressButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

DWORD WINAPI Driver(void*) {
    HWND dialog = nullptr;
    for (int i = 0; i < 200 && dialog == nullptr; ++i) {
        Sleep(50);
        HWND w = FindWindowA("#32770", DialogTitle);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (w != nullptr && pid == GetCurrentProcessId() && IsWindowVisible(w)) {
            dialog = w;
        }
    }
    if (dialog == nullptr) {
        std::printf("FAIL: the dialog did not appear\n");
        ExitProcess(3);
    }
    Sleep(200);
    CheckControls(dialog);

    if (action == "ok") {
        PressButton(dialog, IDOK);
    } else if (action == "cancel") {
        PressButton(dialog, IDCANCEL);
    } else if (action == "enter") {
        PostKey(dialog, VK_RETURN);
    } else if (action == "escape") {
        PostKey(dialog, VK_ESCAPE);
    } else if (action == "close") {
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (action == "typing") {
        HWND edit = GetDlgItem(dialog, 1002);
        SendDlgItemMessageA(dialog, 1001, BM_CLICK, 0, 0);
        for (char c : std::string("1a2B")) {
            SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
        }
        Check(SendDlgItemMessageA(dialog, 1001, BM_GETCHECK, 0, 0) == BST_CHECKED,
              "check box ticks");
        Check(TextOf(edit) == "12", "edit box takes digits only, has \"" + TextOf(edit) + "\"");
        PressButton(dialog, IDOK);
    }
    return 0;
}

// Wine maps an executable loaded as a library without binding its imports or applying its
// relocations; do both, as the loader does for a DLL, so its exported code can run.
bool BindExecutable(HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& relocs =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC];
    const ULONG_PTR delta = reinterpret_cast<ULONG_PTR>(base) - nt->OptionalHeader.ImageBase;
    if (delta != 0 && relocs.Size != 0) {
        BYTE* block = base + relocs.VirtualAddress;
        BYTE* end = block + relocs.Size;
        while (block < end) {
            auto* header = reinterpret_cast<IMAGE_BASE_RELOCATION*>(block);
            if (header->SizeOfBlock == 0) {
                break;
            }
            const WORD* entry = reinterpret_cast<const WORD*>(header + 1);
            const size_t count = (header->SizeOfBlock - sizeof *header) / sizeof(WORD);
            for (size_t i = 0; i < count; ++i) {
                if ((entry[i] >> 12) == IMAGE_REL_BASED_DIR64) {
                    auto* target = reinterpret_cast<ULONG_PTR*>(base + header->VirtualAddress +
                                                                (entry[i] & 0xFFF));
                    DWORD old = 0;
                    VirtualProtect(target, sizeof *target, PAGE_READWRITE, &old);
                    *target += delta;
                    VirtualProtect(target, sizeof *target, old, &old);
                }
            }
            block += header->SizeOfBlock;
        }
    }
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         imports.Size != 0 && d->Name != 0; ++d) {
        HMODULE dll = LoadLibraryA(reinterpret_cast<const char*>(base + d->Name));
        if (dll == nullptr) {
            return false;
        }
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (d->OriginalFirstThunk != 0 ? d->OriginalFirstThunk : d->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            FARPROC f = nullptr;
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                f = GetProcAddress(dll, MAKEINTRESOURCEA(IMAGE_ORDINAL(names->u1.Ordinal)));
            } else {
                auto* byName =
                    reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                f = GetProcAddress(dll, reinterpret_cast<const char*>(byName->Name));
            }
            DWORD old = 0;
            VirtualProtect(slots, sizeof *slots, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(f);
            VirtualProtect(slots, sizeof *slots, old, &old);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dialog_runner PATH ok|enter|cancel|escape|close|typing\n");
        return 2;
    }
    action = argv[2];
    const bool endsWithOk = action == "ok" || action == "enter" || action == "typing";
    HMODULE module = LoadLibraryA(argv[1]);
    if (module == nullptr) {
        std::printf("FAIL: LoadLibraryA %s: error %lu\n", argv[1], GetLastError());
        return 3;
    }
    // Through void* because FARPROC and DLGPROC have different signatures.
    if (!BindExecutable(module)) {
        std::printf("FAIL: cannot bind the imports of %s\n", argv[1]);
        return 3;
    }
    auto procedure = reinterpret_cast<DLGPROC>(
        reinterpret_cast<void*>(GetProcAddress(module, "ScreenSaverConfigureDialog")));
    if (procedure == nullptr) {
        std::printf("FAIL: ScreenSaverConfigureDialog is not exported\n");
        return 3;
    }
    dialogThread = GetCurrentThreadId();
    HANDLE driver = CreateThread(nullptr, 0, Driver, nullptr, 0, nullptr);
    const INT_PTR result = DialogBoxParamA(module, MAKEINTRESOURCEA(2003), nullptr, procedure, 0);
    WaitForSingleObject(driver, 5000);
    CloseHandle(driver);
    std::printf("%s: result=%lld\n", action.c_str(), static_cast<long long>(result));
    Check(result == (endsWithOk ? 1 : 0), "dialog result");
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
