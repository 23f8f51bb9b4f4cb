#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/draw_surface.h"

// Image surfaces and PNG files for code that must not include Qt (the tests,
// the benchmarks and the command-line renderers).
namespace qtseam {

// A surface on an in-memory RGB image, black at first.
std::unique_ptr<platform::DrawSurface> MakeImageSurface(int width, int height);

// Writes the surface's pixels as a PNG file, replacing `path` atomically;
// false (and `path` untouched) when it cannot be written.
bool SavePng(platform::DrawSurface& surface, const std::filesystem::path& path);

// Reads a PNG file into a new surface; nullptr when the file is missing,
// larger than kLargestPngBytes or not a PNG image.
std::unique_ptr<platform::DrawSurface> LoadPng(const std::filesystem::path& path);
constexpr std::uintmax_t kLargestPngBytes = 64u << 20;

}  // namespace qtseam
