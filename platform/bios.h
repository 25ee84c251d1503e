// The few BIOS data-area bytes that the programs read or write.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Bios {
    static constexpr std::uint8_t kMonochromeMode = 7;
    static constexpr std::uint8_t kColourMode = 3;
    static constexpr std::uint8_t kCapsLockBit = 0x40;

    std::uint8_t video_mode = kColourMode;  // 0040:0049
    std::uint8_t keyboard_flags = 0;        // 0040:0017
    // 0040:0008, base I/O address of LPT1 and LPT2; 0 = no such port.
    std::array<std::uint16_t, 2> printer_ports{0x378, 0};

    bool CapsLock() const { return (keyboard_flags & kCapsLockBit) != 0; }
};

}  // namespace platform
