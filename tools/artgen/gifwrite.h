// Writes a cairo ARGB surface as a GIF89a file: at most 256 colours chosen by median
// cut, pixels under half opacity mapped to one transparent palette index.
#pragma once

#include <cairo.h>

#include <string>

// Returns an empty string on success, else the reason.
std::string gif_write(const std::string& path, cairo_surface_t* s);
