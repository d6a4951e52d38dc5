// SDL2_mixer, opened only when there is a sound device to play on: its decoders and
// their libraries (dozens, some of which build tables as they load) cost start-up time
// and memory that a run without sound never repays.
#pragma once

#include <SDL_mixer.h>

struct MixerLib {
    void* handle = nullptr;
    int (*open_audio)(int frequency, Uint16 format, int channels, int chunksize) = nullptr;
    void (*close_audio)() = nullptr;
    int (*allocate_channels)(int count) = nullptr;
    int (*query_spec)(int* frequency, Uint16* format, int* channels) = nullptr;
    Mix_Chunk* (*load_wav_rw)(SDL_RWops* src, int freesrc) = nullptr;
    Mix_Chunk* (*quick_load_raw)(Uint8* mem, Uint32 len) = nullptr;
    void (*free_chunk)(Mix_Chunk* chunk) = nullptr;
    int (*play_channel_timed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*halt_channel)(int channel) = nullptr;
};

// Opens the library and finds its functions; 0, with the reason in SDL_GetError, when
// the library or one of them is missing.
int mixer_open(MixerLib* m);
// Forgets the functions; the library itself stays loaded (see platform_mixer.cpp).
void mixer_close(MixerLib* m);
