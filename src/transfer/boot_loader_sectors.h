#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace devicelink {

// One flash sector of the LPC2138 (512 KiB, 27 sectors).
struct FlashSector {
  uint32_t number;
  uint32_t first;  // first address
  uint32_t last;   // last address
};

constexpr uint32_t kFlashSectorCount = 27;
constexpr uint32_t kFlashSize = 0x7D000;  // sectors 0 to 26; the boot block follows

// Sectors 0-7 are 4 KiB from 0, 8-21 are 32 KiB from 0x8000, 22-26 are 4 KiB
// from 0x78000.
constexpr std::array<FlashSector, kFlashSectorCount> MakeFlashSectors() {
  std::array<FlashSector, kFlashSectorCount> sectors{};
  uint32_t address = 0;
  for (uint32_t n = 0; n < kFlashSectorCount; ++n) {
    const uint32_t size = (n >= 8 && n <= 21) ? 0x8000 : 0x1000;
    sectors[n] = FlashSector{n, address, address + size - 1};
    address += size;
  }
  return sectors;
}

inline constexpr std::array<FlashSector, kFlashSectorCount> kFlashSectors = MakeFlashSectors();

// The sector holding `address`, if any.
constexpr std::optional<FlashSector> SectorOf(uint32_t address) {
  for (const auto& sector : kFlashSectors) {
    if (sector.first <= address && address <= sector.last) return sector;
  }
  return std::nullopt;
}

}  // namespace devicelink
