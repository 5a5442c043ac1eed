// The string table, dialog 2003, the "IMAGE" content, the manifest, the icon and the version,
// read back from the built saver.
#include <gtest/gtest.h>
#include <windows.h>

#include <winver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Wine shows the Unix file system as drive Z:.
std::string WindowsPath(const char* unixPath) {
    std::string p = std::string("Z:") + unixPath;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

class SaverModule : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* scr = std::getenv("FW_SCR");
        ASSERT_NE(scr, nullptr);
        module = LoadLibraryExA(WindowsPath(scr).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << WindowsPath(scr);
    }
    void TearDown() override {
        if (module)
            FreeLibrary(module);
    }
    HMODULE module = nullptr;
};

TEST_F(SaverModule, StringTableHoldsTheTextsAndNoEntryTwo) {
    const std::pair<UINT, const char*> strings[] = {
        {1, "Fernwick"},
        {105, "Insufficient memory to generate hollows."},
        {1002, "ScreenSaver"},
        {1007, "Screen Saver.FW"},
        {1008, "Not enough memory to start Help.\n\nQuit one or more applications to increase "
               "available memory, and then try again."},
        {1009, "control.hlp"}};
    char buf[512];
    for (const auto& [id, text] : strings) {
        const int n = LoadStringA(module, id, buf, sizeof buf);
        EXPECT_EQ(std::string(buf, n > 0 ? n : 0), text) << id;
    }
    EXPECT_EQ(LoadStringA(module, 2, buf, sizeof buf), 0);
}

// Reader of an extended dialog template.
struct TemplateReader {
    const BYTE* p;
    WORD Word() {
        WORD v;
        std::memcpy(&v, p, 2);
        p += 2;
        return v;
    }
    DWORD Dword() {
        DWORD v;
        std::memcpy(&v, p, 4);
        p += 4;
        return v;
    }
    std::string Text() { // zero-terminated UTF-16, ASCII expected
        std::string s;
        for (WORD c; (c = Word()) != 0;)
            s += char(c);
        return s;
    }
    // A name or an ordinal: returns the ordinal, or -1 with the text in name.
    int NameOrOrdinal(std::string* name) {
        WORD first;
        std::memcpy(&first, p, 2);
        if (first == 0xFFFF) {
            p += 2;
            return Word();
        }
        *name = Text();
        return -1;
    }
    void Align() {
        while (reinterpret_cast<uintptr_t>(p) % 4)
            ++p;
    }
};

TEST_F(SaverModule, Dialog2003IsLaidOutAsTheSettingsDialog) {
    HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(2003), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    ASSERT_NE(r, nullptr);
    TemplateReader t{static_cast<const BYTE*>(LockResource(LoadResource(module, r)))};
    EXPECT_EQ(t.Word(), 1);      // version
    EXPECT_EQ(t.Word(), 0xFFFF); // extended template
    EXPECT_EQ(t.Dword(), 0u);    // help id
    EXPECT_EQ(t.Dword(), 0u);    // extended style
    EXPECT_EQ(t.Dword(),
              DWORD(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    const WORD count = t.Word();
    EXPECT_EQ(count, 8);
    EXPECT_EQ(short(t.Word()), 34);
    EXPECT_EQ(short(t.Word()), 32);
    EXPECT_EQ(short(t.Word()), 427);
    EXPECT_EQ(short(t.Word()), 311);
    std::string menu, cls;
    EXPECT_EQ(t.NameOrOrdinal(&menu), -1);
    EXPECT_EQ(menu, "");
    EXPECT_EQ(t.NameOrOrdinal(&cls), -1);
    EXPECT_EQ(cls, "");
    EXPECT_EQ(t.Text(), "Hollows Screen Saver");
    EXPECT_EQ(t.Word(), 8); // points
    const WORD weight = t.Word();
    EXPECT_TRUE(weight == 0 || weight == FW_NORMAL) << weight;
    EXPECT_EQ(*t.p++, 0); // not italic
    EXPECT_EQ(*t.p++, 0); // character set
    EXPECT_EQ(t.Text(), "Helv");

    struct Control {
        int id, atom;
        const char* text;
        DWORD style;
        short x, y, cx, cy;
    };
    const DWORD base = WS_CHILD | WS_VISIBLE;
    const Control expected[8] = {
        {1, 0x80, "OK", base | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 41, 62, 40, 14},
        {2, 0x80, "Cancel", base | BS_PUSHBUTTON | WS_TABSTOP, 97, 62, 40, 14},
        {1001, 0x80, "Reset terrain every", base | BS_AUTOCHECKBOX | WS_TABSTOP, 31, 41, 73, 10},
        {1002, 0x81, "", base | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 104, 40, 21,
         12},
        {-1, 0x82, "by X", base | SS_CENTER | WS_GROUP, 23, 12, 134, 8},
        {-1, 0x82, "minutes", base | SS_LEFT | WS_GROUP, 129, 42, 26, 8},
        {-1, 0x82, "Version 3.0", base | SS_CENTER | WS_GROUP, 23, 3, 134, 8},
        {-1, 0x82, nullptr, base | SS_CENTER | WS_GROUP, 7, 21, 165, 8},
    };
    for (int i = 0; i < 8 && i < count; ++i) {
        const Control& c = expected[i];
        t.Align();
        EXPECT_EQ(t.Dword(), 0u) << i; // help id
        EXPECT_EQ(t.Dword(), 0u) << i; // extended style
        EXPECT_EQ(t.Dword(), c.style) << "control " << i + 1;
        EXPECT_EQ(short(t.Word()), c.x) << i;
        EXPECT_EQ(short(t.Word()), c.y) << i;
        EXPECT_EQ(short(t.Word()), c.cx) << i;
        EXPECT_EQ(short(t.Word()), c.cy) << i;
        EXPECT_EQ(int(t.Dword()), c.id) << i;
        std::string name, text;
        EXPECT_EQ(t.NameOrOrdinal(&name), c.atom) << i;
        const int ordinal = t.NameOrOrdinal(&text);
        EXPECT_EQ(ordinal, -1) << i;
        if (c.text) {
            EXPECT_EQ(text, c.text) << i;
        } else {
            // A web address in the reserved example domain.
            EXPECT_NE(text.find("example.org"), std::string::npos) << text;
        }
        const WORD extra = t.Word();
        t.p += extra;
    }
}

std::vector<char> ReadFile(const std::string& path) {
    std::vector<char> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    return bytes;
}

std::string ContentFile(int id) {
    const char* src = std::getenv("FW_SOURCE_DIR");
    const std::string dir = WindowsPath(src ? src : ".") + "\\resources\\";
    WIN32_FIND_DATAA found;
    std::string result;
    for (const char* pattern : {"_*.png", "_*.ogg", ".png", ".ogg"}) {
        HANDLE h = FindFirstFileA((dir + std::to_string(id) + pattern).c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            result = dir + found.cFileName;
            FindClose(h);
            break;
        }
    }
    return result;
}

TEST_F(SaverModule, ImageResourcesCarryTheContentFilesInLanguage1049) {
    const WORD russian = MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
    ASSERT_EQ(russian, 1049);
    for (int id : {4, 114, 116, 120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 132, 133}) {
        HRSRC r = FindResourceExA(module, "IMAGE", MAKEINTRESOURCEA(id), russian);
        ASSERT_NE(r, nullptr) << id;
        const std::vector<char> file = ReadFile(ContentFile(id));
        ASSERT_FALSE(file.empty()) << id;
        ASSERT_EQ(SizeofResource(module, r), file.size()) << id;
        const void* data = LockResource(LoadResource(module, r));
        EXPECT_EQ(std::memcmp(data, file.data(), file.size()), 0) << id;
    }
}

std::string ResourceText(HMODULE module, int id, int type) {
    HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
    if (!r)
        return "";
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, r)));
    return std::string(data, SizeofResource(module, r));
}

// Whether the manifest holds ELEMENT with VALUE as its text (the element's name alone,
// whatever namespace declaration follows it).
bool HasElementText(const std::string& manifest, const std::string& element,
                    const std::string& value) {
    for (size_t at = manifest.find("<" + element); at != std::string::npos;
         at = manifest.find("<" + element, at + 1)) {
        const size_t end = manifest.find('>', at);
        const size_t close = manifest.find("</" + element + ">", end);
        if (end != std::string::npos && close != std::string::npos &&
            manifest.substr(end + 1, close - end - 1) == value)
            return true;
    }
    return false;
}

TEST_F(SaverModule, ManifestDeclaresDpiAwarenessSystemsControlsAndLevel) {
    const std::string manifest = ResourceText(module, 1, 24 /* RT_MANIFEST */);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    EXPECT_TRUE(HasElementText(manifest, "dpiAwareness", "PerMonitorV2, PerMonitor")) << manifest;
    EXPECT_TRUE(HasElementText(manifest, "dpiAware", "true/pm")) << manifest;
    const char* systems[] = {
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // Windows 10 and 11
    };
    for (const char* id : systems)
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos)
            << id;
    const size_t controls = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(controls, std::string::npos);
    const size_t identityEnd = manifest.find("/>", controls);
    const size_t identityStart = manifest.rfind("<assemblyIdentity", controls);
    ASSERT_NE(identityStart, std::string::npos);
    const std::string identity = manifest.substr(identityStart, identityEnd - identityStart);
    EXPECT_NE(identity.find("version=\"6.0.0.0\""), std::string::npos) << identity;
    EXPECT_NE(identity.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    EXPECT_NE(manifest.find("<dependentAssembly>"), std::string::npos);
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(SaverModule, Icon100HoldsTheFiveSizesAsDrawablePictures) {
    const std::string group = ResourceText(module, 100, 14 /* RT_GROUP_ICON */);
    ASSERT_GE(group.size(), 6u) << "no icon group 100";
    WORD header[3];
    std::memcpy(header, group.data(), sizeof header);
    EXPECT_EQ(header[1], 1); // icons, not cursors
    ASSERT_EQ(group.size(), 6 + header[2] * sizeof(IconGroupEntry));
    std::vector<int> sizes;
    for (int i = 0; i < header[2]; ++i) {
        IconGroupEntry e;
        std::memcpy(&e, group.data() + 6 + i * sizeof e, sizeof e);
        const int side = e.width ? e.width : 256;
        sizes.push_back(side);
        EXPECT_EQ(e.height, e.width);
        EXPECT_EQ(e.bitCount, 32) << side;
        HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(e.id), MAKEINTRESOURCEA(3) /* RT_ICON */);
        ASSERT_NE(r, nullptr) << side;
        ASSERT_EQ(SizeofResource(module, r), e.bytes) << side;
        BYTE* bits = static_cast<BYTE*>(LockResource(LoadResource(module, r)));
        // The system turns each into an icon of that size.
        HICON icon = CreateIconFromResourceEx(bits, e.bytes, TRUE, 0x00030000, side, side, 0);
        ASSERT_NE(icon, nullptr) << side;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << side;
        BITMAP bm{};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, side);
        EXPECT_EQ(bm.bmHeight, side);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        // A round face: the corner clear, the middle opaque (bottom-up 32-bit pictures).
        if (side < 256) {
            const BYTE* pixels = bits + sizeof(BITMAPINFOHEADER);
            const BYTE* middle = pixels + ((side / 2) * side + side / 2) * 4;
            EXPECT_EQ(pixels[3], 0) << side;
            EXPECT_EQ(middle[3], 255) << side;
        } else {
            EXPECT_EQ(std::memcmp(bits, "\x89PNG", 4), 0) << "the largest is stored as PNG";
        }
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
}

std::string VersionString(const std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value)
        return "<none>";
    return std::string(value, length && value[length - 1] == '\0' ? length - 1 : length);
}

TEST(SaverVersion, NamesTheProductItsVersionAndItsFile) {
    const char* scr = std::getenv("FW_SCR");
    ASSERT_NE(scr, nullptr);
    const std::string path = WindowsPath(scr);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00030000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00030000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(VersionString(info, "ProductName"), "Fernwick");
    EXPECT_EQ(VersionString(info, "FileDescription"), "Fernwick");
    EXPECT_EQ(VersionString(info, "FileVersion"), "3.0.0.0");
    EXPECT_EQ(VersionString(info, "ProductVersion"), "3.0.0.0");
    EXPECT_EQ(VersionString(info, "OriginalFilename"), "Fernwick.scr");
    EXPECT_EQ(VersionString(info, "LegalCopyright").rfind("Copyright (c) 2026 ", 0), 0u)
        << VersionString(info, "LegalCopyright");
}

} // namespace
