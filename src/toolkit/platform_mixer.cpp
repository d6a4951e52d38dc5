// SDL2_mixer opened at run time (see platform_mixer.h).
#include "toolkit/platform_mixer.h"

#include <dlfcn.h>

namespace {

template <typename F>
int mixer_find(void* handle, const char* name, F* out)
{
    *out = reinterpret_cast<F>(dlsym(handle, name));
    if (*out == nullptr)
        SDL_SetError("%s is missing from the sound library", name);
    return *out != nullptr;
}

}  // namespace

int mixer_open(MixerLib* m)
{
    *m = MixerLib{};
    m->handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (m->handle == nullptr) {
        SDL_SetError("%s", dlerror());
        return 0;
    }
    void* h = m->handle;
    if (mixer_find(h, "Mix_OpenAudio", &m->open_audio) &&
        mixer_find(h, "Mix_CloseAudio", &m->close_audio) &&
        mixer_find(h, "Mix_AllocateChannels", &m->allocate_channels) &&
        mixer_find(h, "Mix_QuerySpec", &m->query_spec) &&
        mixer_find(h, "Mix_LoadWAV_RW", &m->load_wav_rw) &&
        mixer_find(h, "Mix_QuickLoad_RAW", &m->quick_load_raw) &&
        mixer_find(h, "Mix_FreeChunk", &m->free_chunk) &&
        mixer_find(h, "Mix_PlayChannelTimed", &m->play_channel_timed) &&
        mixer_find(h, "Mix_HaltChannel", &m->halt_channel))
        return 1;
    dlclose(m->handle);
    *m = MixerLib{};
    return 0;
}

// The library stays loaded to the end of the process: what it and its decoders' libraries
// keep allocated is still theirs to reach, as when it was linked.
void mixer_close(MixerLib* m) { *m = MixerLib{}; }
