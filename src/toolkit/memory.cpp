// Memory for the game: never empty. When memory runs out the reason goes to
// "apperror.txt" and the program ends with exit code 1, since the game has no way on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include "toolkit/toolkit.h"

namespace {

long g_alloc_calls = 0;
long g_zalloc_calls = 0;
long g_free_calls = 0;
int g_reported = 0;

// Nothing on these machines gives a terabyte; such a size is a damaged count.
constexpr long ALLOC_LIMIT = 1L << 40;

// app_zalloc is app_alloc with the block cleared, so both report as app_alloc.
[[noreturn]] void mem_out()
{
    FILE* f = std::fopen("apperror.txt", "a");
    if (f != nullptr) {
        std::fputs("app_alloc: ran out of memory.\n", f);
        if (!g_reported)
            std::fprintf(f, "allocation calls: app_alloc %ld, app_zalloc %ld, app_free %ld\n",
                         g_alloc_calls, g_zalloc_calls, g_free_calls);
        std::fclose(f);
    }
    g_reported = 1;
    std::exit(1);
}

}  // namespace

void* app_alloc(long size)
{
    g_alloc_calls++;
    if (size < 1)
        return nullptr;
    void* p = size > ALLOC_LIMIT ? nullptr : std::malloc(size_t(size));
    if (p == nullptr)
        mem_out();
    return p;
}

void* app_zalloc(long size)
{
    g_zalloc_calls++;
    if (size < 1)
        return nullptr;
    void* p = size > ALLOC_LIMIT ? nullptr : std::calloc(1, size_t(size));
    if (p == nullptr)
        mem_out();
    return p;
}

void app_free(void* block)
{
    g_free_calls++;
    std::free(block);
}

void app_return_free() { malloc_trim(0); }

// A 1024 x 768 store takes 1.9 ms to fault in a page at a time and 1.2 ms so; a block of
// a few pages gains nothing.
void app_populate(void* block, long size)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(block) + page - 1) & ~(page - 1);
    const uintptr_t to = (uintptr_t(block) + uintptr_t(size > 0 ? size : 0)) & ~(page - 1);
    if (block != nullptr && to > from && to - from >= 64 * page)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)size;
#endif
}
