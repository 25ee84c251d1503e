// One print job on a printer port: opened, the bytes written, closed; the
// first failure is the result.
#pragma once

#include <string_view>

#include "platform/devices.h"
#include "platform/result.h"

inline platform::Status PrintOnPort(platform::Devices& devices, int port, std::string_view bytes) {
    auto sink = devices.OpenPort(port);
    if (!sink.ok())
        return sink.error();
    if (platform::Status written = sink.value()->Write(bytes); !written.ok())
        return written;
    return sink.value()->Close();
}
