// The string table, dialog 2003 and the "IMAGE" content, read back from the built saver.
#include <gtest/gtest.h>
#include <windows.h>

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

} // namespace
