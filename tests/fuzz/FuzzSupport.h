#pragma once

// Shared by the fuzz targets: a quiet engine log, a private asset folder for readers that
// only take file names, and the clean-up after every input so that nothing grows from
// one input to the next.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Files/FileUtils.h"

namespace fuzzsupport {

// The input as text; readers of C texts see it up to its first NUL, as they would a file.
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of its own for the process: the only asset folder and the writable folder.
// Removed when the process ends normally.
class Folder {
public:
    static const std::string& path() {
        static Folder folder;
        return folder.path_;
    }

private:
    Folder() {
        char pattern[] = "/tmp/qvfuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        owned_ = made != nullptr;
        path_ = made ? std::string(made) + "/" : std::string("/tmp/");
        platform::FileUtils::shared().setSearchPaths({path_});
        platform::FileUtils::shared().setWritablePath(path_ + "save/");
    }
    ~Folder() {
        // Only a folder this run made is removed: the /tmp/ fallback is never emptied.
        if (!owned_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path_;
    bool owned_ = false;
};

// Writes the bytes as the asset file of that relative name (its folder is made once).
inline bool writeAsset(const std::string& name, const uint8_t* data, size_t size) {
    const std::string full = Folder::path() + name;
    const size_t slash = full.rfind('/');
    ::mkdir(full.substr(0, slash).c_str(), 0700);
    FILE* file = std::fopen(full.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

// Once per process: the log goes to its buffer only (the fuzzer's output stays readable),
// unless QV_FUZZ_LOG is set, as when one input is run again to see what it does.
inline void quiet() {
    static const bool done = [] {
        if (!std::getenv("QV_FUZZ_LOG")) platform::LogBuffer::setEchoToStderr(false);
        Folder::path();
        return true;
    }();
    (void)done;
}

// After every input: autoreleased objects go and the log buffer is emptied.
inline void endInput() {
    platform::AutoreleasePool::shared().drain();
    platform::LogBuffer::clear();
}

} // namespace fuzzsupport
