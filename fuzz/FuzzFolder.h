// A private folder for the files that fuzz targets hand to readers by name, in memory where
// the system offers it; it goes, with everything in it, when the fuzzer ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

class FuzzFolder {
public:
    FuzzFolder()
    {
        for (std::string base : {"/dev/shm", "/tmp"}) {
            std::string name = base + "/vantrel-fuzz-XXXXXX";
            if (mkdtemp(name.data())) {
                m_path = name;
                return;
            }
        }
    }
    // A program the fuzzed code started (the file-type database's update) may still be writing
    // here: a file it adds or renames while the folder goes is taken on the next try.
    ~FuzzFolder()
    {
        if (m_path.empty())
            return;
        std::error_code error;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::remove_all(m_path, error);
            if (!error)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::fprintf(stderr, "could not remove %s: %s\n", m_path.c_str(), error.message().c_str());
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    bool IsUsable() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return m_path + "/" + name; }

    // Replaces the file's content with the bytes.
    static bool Write(const std::string& file, const uint8_t* data, size_t size)
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out)
            return false;
        bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
        return std::fclose(out) == 0 && written;
    }

private:
    std::string m_path;
};
