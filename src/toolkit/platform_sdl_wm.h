// What the window system does with the SDL window: whether a window manager looks after
// it, and whether it frames it with a title bar of its own.
#pragma once

struct SDL_Window;

// 1 when a window manager runs: it then makes the window full screen when asked. Without
// one a request for full screen changes nothing on the display.
int sdlwm_managed(SDL_Window* w);
// 1 when the window system draws a frame with a title bar round the window.
int sdlwm_decorated(SDL_Window* w);
