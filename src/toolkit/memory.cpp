// Memory for the game: never empty. When memory runs out the reason goes to
// "apperror.txt" and the program ends with exit code 1, since the game has no way on.
#include <cstdio>
#include <cstdlib>

#include <malloc.h>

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
