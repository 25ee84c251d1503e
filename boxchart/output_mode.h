// Where a chart goes: the menu's output device, changed with F9.
#pragma once

namespace boxchart {

inline constexpr char kOutputPrinter = 'P';
inline constexpr char kOutputScreen = 'D';
inline constexpr char kOutputDiskPages = 'A';
inline constexpr char kOutputDiskLines = 'B';

// The next device of the cycle P -> D -> A -> B -> P; any other value gives P.
char NextOutputMode(char mode);

}  // namespace boxchart
