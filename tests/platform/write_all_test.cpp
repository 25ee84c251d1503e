// The one loop that writes a whole buffer: short writes are offered the
// rest, a write that takes nothing asks the caller whether to go on, and
// the first failure ends it.
#include "platform/write_all.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(WriteAll, ShortWritesAreOfferedTheRestUntilAllIsTaken) {
    std::string written;
    std::string offers;  // the length of each offer, as digits
    int stalls = 0;
    // Takes two bytes at most, and nothing at its second and third call.
    int calls = 0;
    const Status status = WriteAll(
        "abcdefg",
        [&](std::string_view rest) -> Result<std::size_t> {
            ++calls;
            offers += std::to_string(rest.size());
            if (calls == 2 || calls == 3)
                return std::size_t{0};
            const std::size_t n = rest.size() < 2 ? rest.size() : 2;
            written.append(rest.substr(0, n));
            return n;
        },
        [&]() -> Status {
            ++stalls;
            return Status::Ok();
        });
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(written, "abcdefg");
    EXPECT_EQ(offers, "755531");  // 7; 5 taking nothing twice; 5, 3, 1
    EXPECT_EQ(stalls, 2);
}

TEST(WriteAll, TheFirstFailureEndsIt) {
    int calls = 0;
    const Status stalled = WriteAll(
        "abc",
        [&](std::string_view) -> Result<std::size_t> {
            ++calls;
            return std::size_t{0};
        },
        []() -> Status { return Error{Fault::DiskFull, "no room"}; });
    EXPECT_EQ(stalled.fault(), Fault::DiskFull);
    EXPECT_EQ(calls, 1);

    calls = 0;
    const Status failed = WriteAll(
        "abc",
        [&](std::string_view) -> Result<std::size_t> {
            ++calls;
            if (calls == 1)
                return std::size_t{1};
            return Error{Fault::IoError, "gone"};
        },
        []() -> Status {
            ADD_FAILURE() << "a failed write is not a stall";
            return Status::Ok();
        });
    EXPECT_EQ(failed.fault(), Fault::IoError);
    EXPECT_EQ(calls, 2);

    // Nothing to write: no write at all.
    const Status empty = WriteAll(
        "",
        [](std::string_view) -> Result<std::size_t> {
            ADD_FAILURE() << "nothing to offer";
            return std::size_t{0};
        },
        []() { return Status::Ok(); });
    EXPECT_TRUE(empty.ok());
}

}  // namespace
}  // namespace platform
