// The fuzz targets' bytes as a file for the game's readers, and the records they read into,
// allocated once like the game's own (zeroed, on the heap: some are large).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The bytes as a file open for reading; nullptr when there are none or it cannot be opened.
inline FILE* ts_fuzz_file(const uint8_t* data, size_t size)
{
    if (size == 0)
        return nullptr;
    return fmemopen(const_cast<uint8_t*>(data), size, "r");
}

template <typename T>
T* ts_fuzz_record()
{
    return static_cast<T*>(std::calloc(1, sizeof(T)));
}
