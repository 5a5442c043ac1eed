// The Windows side of picture access: "IMAGE" resources of the running program and the
// temporary files they are staged through.
#include <gtest/gtest.h>

#include <windows.h>

#include <io.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"

namespace {

constexpr uint16_t kOwnPicture = 7001; // tests/gfx/corpus/png/rgba8.png, 4 x 3 RGBA

std::string TempDirectory() {
    char path[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof path, path);
    char longPath[MAX_PATH + 1];
    if (n != 0 && GetLongPathNameA(path, longPath, sizeof longPath) != 0) {
        return longPath;
    }
    return std::string(path, n);
}

// Our temporary files now in the user's temp directory.
int TempFilesPresent() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((TempDirectory() + "fw*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 0;
    do {
        count++;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

std::string PathOf(FILE* stream) {
    HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    char path[MAX_PATH * 2];
    DWORD n = GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED);
    std::string result(path, n < sizeof path ? n : 0);
    if (result.rfind("\\\\?\\", 0) == 0) {
        result.erase(0, 4);
    }
    return result;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && _strnicmp(a.data(), b.data(), a.size()) == 0;
}

TEST(ImageResources, EmbeddedPictureIsFoundAndDecodes) {
    ResourceBytes bytes = LookupImageResource(kOwnPicture);
    ASSERT_EQ(bytes.size, uint32_t(FW_OWN_PICTURE_SIZE));
    ASSERT_NE(bytes.data, nullptr);
    EXPECT_EQ(memcmp(bytes.data, "\x89PNG\r\n\x1a\n", 8), 0);

    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    unsigned char* pixels = nullptr;
    ASSERT_EQ(DecodePngResource(kOwnPicture, &width, &height, &channels, &pixels), 1);
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(channels, 4);
    free(pixels);

    FILE* stream = OpenResourceStream(kOwnPicture);
    ASSERT_NE(stream, nullptr);
    std::vector<unsigned char> copy(bytes.size + 1);
    EXPECT_EQ(fread(copy.data(), 1, copy.size(), stream), bytes.size);
    EXPECT_EQ(memcmp(copy.data(), bytes.data, bytes.size), 0);
    fclose(stream);
}

#ifdef FW_CONTENT_ID
TEST(ImageResources, ContentOfTheBuildIsEmbedded) {
    ResourceBytes bytes = LookupImageResource(FW_CONTENT_ID);
    EXPECT_EQ(bytes.size, uint32_t(FW_CONTENT_SIZE));
    EXPECT_NE(bytes.data, nullptr);
}
#endif

TEST(ImageResources, MissingIdGivesNothing) {
    const int before = TempFilesPresent(); // an earlier run may have left some behind
    ResourceBytes bytes = LookupImageResource(7999);
    EXPECT_EQ(bytes.size, 0u);
    EXPECT_EQ(bytes.data, nullptr);
    EXPECT_EQ(OpenResourceStream(7999), nullptr);
    uint32_t width = 0;
    uint32_t height = 0;
    unsigned char* pixels = nullptr;
    EXPECT_EQ(DecodePngResource(7999, &width, &height, nullptr, &pixels), 0);
    EXPECT_EQ(TempFilesPresent(), before);
}

TEST(ResourceStreams, LiveInTheUserTempDirectoryUntilClosed) {
    const int before = TempFilesPresent();
    FILE* stream = OpenResourceStream(kOwnPicture);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(TempFilesPresent(), before + 1);
    std::string path = PathOf(stream);
    std::string dir = TempDirectory();
    EXPECT_TRUE(SameTextIgnoringCase(path.substr(0, dir.size()), dir))
        << path << " is not in " << dir;
    EXPECT_EQ(path.find('\\', dir.size()), std::string::npos) << path;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // Binary: no newline translation, no end-of-file byte.
    fseek(stream, 0, SEEK_END);
    long end = ftell(stream);
    EXPECT_EQ(fwrite("\r\n\x1a\n", 1, 4, stream), 4u);
    fseek(stream, end, SEEK_SET);
    char back[5] = {};
    EXPECT_EQ(fread(back, 1, 5, stream), 4u);
    EXPECT_EQ(memcmp(back, "\r\n\x1a\n", 4), 0);

    fclose(stream);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(TempFilesPresent(), before);
}

TEST(ResourceStreams, EveryStreamHasAFileOfItsOwn) {
    const int before = TempFilesPresent();
    std::vector<FILE*> streams;
    for (int i = 0; i < 40; i++) {
        streams.push_back(OpenResourceStream(kOwnPicture));
        ASSERT_NE(streams.back(), nullptr);
    }
    EXPECT_EQ(TempFilesPresent(), before + 40);
    fputc('X', streams[0]);
    fflush(streams[0]);
    EXPECT_EQ(fgetc(streams[1]), 0x89);
    for (FILE* stream : streams) {
        fclose(stream);
    }
    EXPECT_EQ(TempFilesPresent(), before);
}

TEST(ResourceStreams, FileGoesAwayWhenTheProcessDies) {
    const int before = TempFilesPresent();
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = std::string("\"") + self + "\" --open-stream-and-die";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 3u) << "the child did not see its temporary file";
    // The system closes the dead process's handles; wait for that to reach the directory.
    for (int i = 0; i < 100 && TempFilesPresent() != before; i++) {
        Sleep(20);
    }
    EXPECT_EQ(TempFilesPresent(), before);
}

// Child: open a stream and die holding it. Exit code 3 says its file was there.
int OpenStreamAndDie() {
    const int before = TempFilesPresent();
    FILE* stream = OpenResourceStream(kOwnPicture);
    bool seen = stream != nullptr && TempFilesPresent() == before + 1;
    TerminateProcess(GetCurrentProcess(), seen ? 3 : 4);
    return 4;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "--open-stream-and-die") == 0) {
        return OpenStreamAndDie();
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
