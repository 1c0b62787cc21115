// The file a preset is read from or written to. Standard C files by default; tests put a file in its
// place that fails at a chosen step, to see every failure the preset code reports.
#pragma once
#include <cstddef>
#include <cstdio>

class zk_preset_file {
public:
    virtual ~zk_preset_file() = default;
    virtual bool openRead(const char* path) = 0;
    virtual bool openWrite(const char* path) = 0;
    virtual bool isOpen() const = 0;
    // The size, found by seeking to the end; -1 when that fails. Leaves the position at the end.
    virtual long size() = 0;
    virtual bool rewind() = 0;
    // One item of n bytes each.
    virtual bool read(void* bytes, size_t n) = 0;
    virtual bool write(const void* bytes, size_t n) = 0;
    // False when what was written could not be flushed.
    virtual bool close() = 0;
};

class zk_stdio_preset_file : public zk_preset_file {
public:
    ~zk_stdio_preset_file() override { close(); }
    bool openRead(const char* path) override { return (file_ = std::fopen(path, "rb")) != nullptr; }
    bool openWrite(const char* path) override { return (file_ = std::fopen(path, "wb")) != nullptr; }
    bool isOpen() const override { return file_ != nullptr; }
    long size() override { return std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1; }
    bool rewind() override { return std::fseek(file_, 0, SEEK_SET) == 0; }
    bool read(void* bytes, size_t n) override { return std::fread(bytes, n, 1, file_) == 1; }
    bool write(const void* bytes, size_t n) override { return std::fwrite(bytes, n, 1, file_) == 1; }
    bool close() override {
        if (!file_) return true;
        bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

private:
    std::FILE* file_ = nullptr;
};
