// winprobe: finds, reads and drives windows of other programs for the Wine scenarios.
// Run it under wine in the same session (WINEPREFIX, DISPLAY) as the program it watches.
//
//   winprobe find (--class C | --title T) [--visible] [--timeout MS]
//       Waits until a top-level window matches, prints
//       hwnd=0x.. pid=N x=.. y=.. w=.. h=.. style=0x.. exstyle=0x.. class=".." title=".."
//       visible=0|1 topmost=0|1
//       Exit 0, or 1 on time-out (default 10000 ms).
//   winprobe gone (--class C | --title T) [--visible] [--timeout MS]
//       Exit 0 once no such window exists, 1 on time-out.
//   winprobe children (--class C | --title T) [--timeout MS]
//       One line per child control: id=N class=".." style=0x.. text="..".
//   winprobe click (--class C | --title T) (--id N | --text T) [--timeout MS]
//       Presses that button: WM_COMMAND to a dialog (class "#32770"), BM_CLICK elsewhere.
//   winprobe key (--class C | --title T) VK [--timeout MS]
//       Posts WM_KEYDOWN VK (decimal, 0x hex, or one letter/digit) and WM_KEYUP to it.
//   winprobe ping (--class C | --title T | --hwnd H) [--timeout MS]
//       Sends WM_NULL to that window and waits (up to the time-out) for the answer: a round
//       trip through its thread's message loop. Prints "answered", exit 0; 1 without a
//       window or an answer.
//   winprobe syscommand (--class C | --title T) CMD [--timeout MS]
//       Posts WM_SYSCOMMAND CMD (decimal or 0x hex; SC_CLOSE is 0xF060) to it, as Alt+F4 would.
//   winprobe activate-other [--hold MS] [(--class C | --title T) [--timeout MS]]
//       Creates a visible window, makes it the foreground window and keeps it for MS
//       (default 1500), so that whichever window was active loses activation. With a
//       window named, first waits until that one is the foreground window (exit 1 if it
//       never is): one that is activated only later would take activation back.
//   winprobe list
//       Every top-level window, in the format of find.
//   winprobe load-library NAME
//       LoadLibraryA(NAME) as any program would, prints "loaded path=..." (exit 0) or "not
//       loaded error=N" (exit 1).
//   winprobe monitors
//       One line per monitor: x=.. y=.. w=.. h=.. primary=0|1.
//   winprobe system-state
//       Prints "saver-running=0|1": the system's saver-running flag. (Wine 8 does not show
//       another process's cursor: GetCursorInfo gives no cursor, shown, in every run.)
//   winprobe preview-host [--size WxH] [--framed] [--destroy-after MS] [--input]
//                         [--timeout MS] -- PROGRAM ARG...
//       Creates a visible borderless parent window of that size (default 152x112; with
//       --framed one with a caption and a sizing border), starts PROGRAM with ARGs and the
//       parent's handle in decimal appended (a Unix path for PROGRAM is mapped to drive
//       Z:), prints "parent hwnd=.. w=.. h=.. cw=.. ch=.." (cw, ch: its client area), then
//       "child hwnd=.. x=.. y=.. w=.. h=.. class=".." style=0x.. exstyle=0x.." for the child
//       window it gets (or "child none" after the time-out). With --input it posts a key,
//       clicks and mouse moves to the child, sends it WM_NULL and prints
//       "after-input answered=0|1 alive=0|1" (alive: a second later). With
//       --destroy-after it destroys the parent MS after the child appeared. It then waits
//       (up to the time-out after the parent is gone) for the program, prints "exit=N" and
//       exits with N; "exit=timeout" and 124 if the program does not end.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Match {
    std::string className;
    std::string title;
    HWND handle = nullptr; // any window, child or top-level
    bool visibleOnly = false;
};

struct Options {
    Match match;
    DWORD timeout = 10000;
    int id = -1;
    std::string text;
    bool hasText = false;
    std::vector<std::string> rest;
    int width = 152;
    int height = 112;
    DWORD destroyAfter = 0;
    bool hasDestroyAfter = false;
    bool input = false;
    bool framed = false;
    DWORD hold = 1500;
};

std::string ClassOf(HWND w) {
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

std::string TextOf(HWND w) {
    char buf[1024] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

bool Matches(HWND w, const Match& m) {
    if (m.visibleOnly && !IsWindowVisible(w)) {
        return false;
    }
    if (!m.className.empty()) {
        return ClassOf(w) == m.className;
    }
    return TextOf(w) == m.title;
}

struct EnumState {
    const Match* match;
    HWND found;
};

BOOL CALLBACK FindProc(HWND w, LPARAM p) {
    EnumState* s = reinterpret_cast<EnumState*>(p);
    if (Matches(w, *s->match)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(const Match& m) {
    EnumState s{&m, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Keeps our own windows served while we wait.
void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DWORD used = GetTickCount() - start;
        if (used >= ms) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - used < 50 ? ms - used : 50, QS_ALLINPUT);
    }
}

HWND WaitForWindow(const Match& m, DWORD timeout) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND w = m.handle != nullptr ? (IsWindow(m.handle) ? m.handle : nullptr) : FindTopLevel(m);
        if (w != nullptr || GetTickCount() - start >= timeout) {
            return w;
        }
        PumpFor(50);
    }
}

// Prints text with the quote and backslash escaped and line breaks as \n.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void PrintWindow(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    LONG exstyle = GetWindowLongA(w, GWL_EXSTYLE);
    std::printf("hwnd=0x%llx pid=%lu x=%ld y=%ld w=%ld h=%ld style=0x%lx exstyle=0x%lx class=%s "
                "title=%s visible=%d topmost=%d\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(w)),
                static_cast<unsigned long>(pid), r.left, r.top, r.right - r.left, r.bottom - r.top,
                static_cast<unsigned long>(GetWindowLongA(w, GWL_STYLE)),
                static_cast<unsigned long>(exstyle), Quoted(ClassOf(w)).c_str(),
                Quoted(TextOf(w)).c_str(), IsWindowVisible(w) ? 1 : 0,
                (exstyle & WS_EX_TOPMOST) ? 1 : 0);
}

BOOL CALLBACK CollectProc(HWND w, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
    return TRUE;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> out;
    EnumChildWindows(parent, CollectProc, reinterpret_cast<LPARAM>(&out));
    return out;
}

std::vector<HWND> TopLevels() {
    std::vector<HWND> out;
    EnumWindows(CollectProc, reinterpret_cast<LPARAM>(&out));
    return out;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: winprobe find|gone|children|click|key|ping|syscommand|"
        "activate-other|list|load-library|monitors|system-state|preview-host ... (see the top of "
        "winprobe_win32.cpp)\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, int first, Options* o) {
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char** v) {
            if (i + 1 >= argc) {
                return false;
            }
            *v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--") {
            for (++i; i < argc; ++i) {
                o->rest.push_back(argv[i]);
            }
            return true;
        } else if (a == "--class" && next(&v)) {
            o->match.className = v;
        } else if (a == "--title" && next(&v)) {
            o->match.title = v;
        } else if (a == "--hwnd" && next(&v)) {
            o->match.handle =
                reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(v, nullptr, 0)));
        } else if (a == "--visible") {
            o->match.visibleOnly = true;
        } else if (a == "--timeout" && next(&v)) {
            o->timeout = std::strtoul(v, nullptr, 10);
        } else if (a == "--id" && next(&v)) {
            o->id = std::atoi(v);
        } else if (a == "--text" && next(&v)) {
            o->text = v;
            o->hasText = true;
        } else if (a == "--size" && next(&v)) {
            if (std::sscanf(v, "%dx%d", &o->width, &o->height) != 2) {
                return false;
            }
        } else if (a == "--destroy-after" && next(&v)) {
            o->destroyAfter = std::strtoul(v, nullptr, 10);
            o->hasDestroyAfter = true;
        } else if (a == "--hold" && next(&v)) {
            o->hold = std::strtoul(v, nullptr, 10);
        } else if (a == "--input") {
            o->input = true;
        } else if (a == "--framed") {
            o->framed = true;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return false;
        } else {
            o->rest.push_back(a);
        }
    }
    return true;
}

bool HasMatch(const Options& o) {
    return !o.match.className.empty() || !o.match.title.empty() || o.match.handle != nullptr;
}

// A message sent to another thread is answered once that thread looks at its queue again.
bool RoundTrip(HWND w, DWORD timeout) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, timeout, &result) != 0;
}

int Ping(const Options& o) {
    HWND w = WaitForWindow(o.match, o.timeout);
    if (w == nullptr) {
        std::fprintf(stderr, "winprobe: no window found\n");
        return 1;
    }
    if (!RoundTrip(w, o.timeout)) {
        std::fprintf(stderr, "winprobe: no answer (error %lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    std::printf("answered\n");
    return 0;
}

int Find(const Options& o) {
    HWND w = WaitForWindow(o.match, o.timeout);
    if (w == nullptr) {
        std::fprintf(stderr, "winprobe: no window found\n");
        return 1;
    }
    PrintWindow(w);
    return 0;
}

int Gone(const Options& o) {
    DWORD start = GetTickCount();
    while (FindTopLevel(o.match) != nullptr) {
        if (GetTickCount() - start >= o.timeout) {
            std::fprintf(stderr, "winprobe: window still there\n");
            return 1;
        }
        PumpFor(50);
    }
    return 0;
}

int Children(const Options& o) {
    HWND w = WaitForWindow(o.match, o.timeout);
    if (w == nullptr) {
        std::fprintf(stderr, "winprobe: no window found\n");
        return 1;
    }
    for (HWND c : ChildrenOf(w)) {
        std::printf(
            "id=%d class=%s style=0x%lx text=%s\n", GetDlgCtrlID(c), Quoted(ClassOf(c)).c_str(),
            static_cast<unsigned long>(GetWindowLongA(c, GWL_STYLE)), Quoted(TextOf(c)).c_str());
    }
    return 0;
}

HWND FindControl(HWND parent, const Options& o) {
    for (HWND c : ChildrenOf(parent)) {
        if (o.hasText ? TextOf(c) == o.text : GetDlgCtrlID(c) == o.id) {
            return c;
        }
    }
    return nullptr;
}

int Click(const Options& o) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND w = FindTopLevel(o.match);
        HWND c = w != nullptr ? FindControl(w, o) : nullptr;
        if (c != nullptr) {
            if (ClassOf(w) == "#32770") {
                WPARAM wp = MAKEWPARAM(GetDlgCtrlID(c), BN_CLICKED);
                PostMessageA(w, WM_COMMAND, wp, reinterpret_cast<LPARAM>(c));
            } else {
                SendMessageA(c, BM_CLICK, 0, 0);
            }
            return 0;
        }
        if (GetTickCount() - start >= o.timeout) {
            std::fprintf(stderr, "winprobe: no such button\n");
            return 1;
        }
        PumpFor(50);
    }
}

bool ParseKey(const std::string& s, UINT* vk) {
    if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0]))) {
        *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(s[0])));
        return true;
    }
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str(), &end, 0);
    if (end == s.c_str() || *end != '\0' || v == 0 || v > 0xFE) {
        return false;
    }
    *vk = static_cast<UINT>(v);
    return true;
}

int Key(const Options& o) {
    UINT vk = 0;
    if (o.rest.size() != 1 || !ParseKey(o.rest[0], &vk)) {
        return Usage();
    }
    HWND w = WaitForWindow(o.match, o.timeout);
    if (w == nullptr) {
        std::fprintf(stderr, "winprobe: no window found\n");
        return 1;
    }
    UINT scan = MapVirtualKeyA(vk, 0);
    PostMessageA(w, WM_KEYDOWN, vk, 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageA(w, WM_KEYUP, vk, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
    return 0;
}

int SysCommand(const Options& o) {
    char* end = nullptr;
    unsigned long cmd = o.rest.size() == 1 ? std::strtoul(o.rest[0].c_str(), &end, 0) : 0;
    if (cmd == 0 || *end != '\0') {
        return Usage();
    }
    HWND w = WaitForWindow(o.match, o.timeout);
    if (w == nullptr) {
        std::fprintf(stderr, "winprobe: no window found\n");
        return 1;
    }
    PostMessageA(w, WM_SYSCOMMAND, cmd, 0);
    return 0;
}

LRESULT CALLBACK PlainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, msg, wp, lp);
}

ATOM RegisterPlainClass(const char* name) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

int ActivateOther(const Options& o) {
    if (HasMatch(o)) {
        HWND first = WaitForWindow(o.match, o.timeout);
        const DWORD start = GetTickCount();
        while (first == nullptr || GetForegroundWindow() != first) {
            if (GetTickCount() - start > o.timeout) {
                std::fprintf(stderr, "winprobe: that window is not the foreground window\n");
                return 1;
            }
            Sleep(50);
            first = WaitForWindow(o.match, 0);
        }
    }
    RegisterPlainClass("WinprobeOther");
    HWND w =
        CreateWindowExA(0, "WinprobeOther", "winprobe other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                        10, 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (w == nullptr) {
        return 1;
    }
    SetForegroundWindow(w);
    SetActiveWindow(w);
    SetFocus(w);
    PumpFor(o.hold);
    std::printf("foreground=%d\n", GetForegroundWindow() == w ? 1 : 0);
    DestroyWindow(w);
    return 0;
}

int LoadLibraryNamed(const Options& o) {
    if (o.rest.size() != 1) {
        return Usage();
    }
    HMODULE module = LoadLibraryA(o.rest[0].c_str());
    if (module == nullptr) {
        std::printf("not loaded error=%lu\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    std::printf("loaded path=%s\n", Quoted(path).c_str());
    FreeLibrary(module);
    return 0;
}

int List() {
    for (HWND w : TopLevels()) {
        PrintWindow(w);
    }
    return 0;
}

BOOL CALLBACK PrintMonitorProc(HMONITOR m, HDC, LPRECT, LPARAM) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(m, &info)) {
        const RECT& r = info.rcMonitor;
        std::printf("x=%ld y=%ld w=%ld h=%ld primary=%d\n", r.left, r.top, r.right - r.left,
                    r.bottom - r.top, (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
    }
    return TRUE;
}

int Monitors() {
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitorProc, 0);
    return 0;
}

int SystemState() {
    BOOL running = FALSE;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0)) {
        std::fprintf(stderr, "winprobe: SPI_GETSCREENSAVERRUNNING failed\n");
        return 1;
    }
    std::printf("saver-running=%d\n", running ? 1 : 0);
    return 0;
}

std::string QuoteArg(const std::string& a) {
    if (!a.empty() && a.find_first_of(" \t\"") == std::string::npos) {
        return a;
    }
    std::string out = "\"";
    for (char c : a) {
        if (c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// wine accepts Unix paths on its own command line, CreateProcess does not.
std::string WindowsPath(const std::string& p) {
    if (p.empty() || p[0] != '/') {
        return p;
    }
    std::string out = "Z:" + p;
    for (char& c : out) {
        if (c == '/') {
            c = '\\';
        }
    }
    return out;
}

void PostInput(HWND child) {
    PostMessageA(child, WM_KEYDOWN, VK_SPACE, 1);
    PostMessageA(child, WM_KEYUP, VK_SPACE, 1 | (3LL << 30));
    PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(child, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(6, 6));
    PostMessageA(child, WM_RBUTTONUP, 0, MAKELPARAM(6, 6));
    PostMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    PostMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
    PostMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(30, 25));
}

int PreviewHost(const Options& o) {
    if (o.rest.empty()) {
        return Usage();
    }
    RegisterPlainClass("WinprobePreviewHost");
    const DWORD style = (o.framed ? WS_OVERLAPPEDWINDOW : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN;
    HWND parent =
        CreateWindowExA(0, "WinprobePreviewHost", "winprobe preview host", style, 40, 40, o.width,
                        o.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (parent == nullptr) {
        std::fprintf(stderr, "winprobe: cannot create the parent window\n");
        return 1;
    }
    RECT pr = {};
    RECT client = {};
    GetWindowRect(parent, &pr);
    GetClientRect(parent, &client);
    std::printf("parent hwnd=0x%llx w=%ld h=%ld cw=%ld ch=%ld\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(parent)),
                pr.right - pr.left, pr.bottom - pr.top, client.right, client.bottom);
    std::fflush(stdout);

    std::string cmd = QuoteArg(WindowsPath(o.rest[0]));
    for (size_t i = 1; i < o.rest.size(); ++i) {
        cmd += " " + QuoteArg(o.rest[i]);
    }
    cmd +=
        " " + std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(parent)));
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        std::fprintf(stderr, "winprobe: cannot start %s (error %lu)\n", cmd.c_str(),
                     static_cast<unsigned long>(GetLastError()));
        DestroyWindow(parent);
        return 1;
    }
    CloseHandle(pi.hThread);

    DWORD start = GetTickCount();
    HWND child = nullptr;
    while (child == nullptr && GetTickCount() - start < o.timeout &&
           WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
        PumpFor(50);
        child = GetWindow(parent, GW_CHILD);
    }
    if (child != nullptr) {
        // The child is seen as soon as it exists; report it once it has been shown.
        DWORD shown = GetTickCount();
        while (!IsWindowVisible(child) && IsWindow(child) && GetTickCount() - shown < 2000) {
            PumpFor(20);
        }
        RECT r = {};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        std::printf(
            "child hwnd=0x%llx x=%ld y=%ld w=%ld h=%ld class=%s style=0x%lx exstyle=0x%lx\n",
            static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(child)), r.left, r.top,
            r.right - r.left, r.bottom - r.top, Quoted(ClassOf(child)).c_str(),
            static_cast<unsigned long>(GetWindowLongA(child, GWL_STYLE)),
            static_cast<unsigned long>(GetWindowLongA(child, GWL_EXSTYLE)));
    } else {
        std::printf("child none\n");
    }
    std::fflush(stdout);

    if (child != nullptr && o.input) {
        // Let the scene start, so that input would count if it were closing input.
        PumpFor(2000);
        PostInput(child);
        bool answered = RoundTrip(child, 5000);
        PumpFor(1000);
        bool alive = IsWindow(child) && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT;
        std::printf("after-input answered=%d alive=%d\n", answered ? 1 : 0, alive ? 1 : 0);
        std::fflush(stdout);
    }
    if (o.hasDestroyAfter) {
        PumpFor(o.destroyAfter);
        DestroyWindow(parent);
        parent = nullptr;
    }

    DWORD waitStart = GetTickCount();
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 50, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) {
            break;
        }
        PumpFor(0);
        // Without --destroy-after the program may run as long as it likes.
        if (parent == nullptr && GetTickCount() - waitStart >= o.timeout) {
            std::printf("exit=timeout\n");
            return 124;
        }
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    if (parent != nullptr) {
        DestroyWindow(parent);
    }
    std::printf("exit=%lu\n", static_cast<unsigned long>(code));
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    // Plain \n line ends, so that the scenarios can match whole lines.
    _setmode(_fileno(stdout), _O_BINARY);
    std::string cmd = argv[1];
    Options o;
    if (!ParseOptions(argc, argv, 2, &o)) {
        return Usage();
    }
    int rc = 2;
    if (cmd == "list") {
        rc = List();
    } else if (cmd == "monitors") {
        rc = Monitors();
    } else if (cmd == "system-state") {
        rc = SystemState();
    } else if (cmd == "activate-other") {
        rc = ActivateOther(o);
    } else if (cmd == "load-library") {
        rc = LoadLibraryNamed(o);
    } else if (cmd == "preview-host") {
        rc = PreviewHost(o);
    } else if (!HasMatch(o)) {
        rc = Usage();
    } else if (cmd == "find") {
        rc = Find(o);
    } else if (cmd == "gone") {
        rc = Gone(o);
    } else if (cmd == "children") {
        rc = Children(o);
    } else if (cmd == "click" && (o.id >= 0 || o.hasText)) {
        rc = Click(o);
    } else if (cmd == "key") {
        rc = Key(o);
    } else if (cmd == "ping") {
        rc = Ping(o);
    } else if (cmd == "syscommand") {
        rc = SysCommand(o);
    } else {
        rc = Usage();
    }
    std::fflush(stdout);
    return rc;
}
