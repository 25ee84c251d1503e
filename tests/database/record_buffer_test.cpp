// The record store's buffers: appended records wait and go to the disk
// together, reads see them at once, reads in order take many records at a
// time, and a flush that fails leaves the file in whole records as it was
// before the waiting ones, with a count that says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/person_record.h"
#include "database/record_file.h"
#include "platform/dos_files.h"
#include "platform/host_settings.h"
#include "support/filling_disk_host_io.h"
#include "support/temp_dir.h"

namespace database {
namespace {

constexpr std::size_t kLength = 230;
constexpr const char* kFile = "FAMLFILE.DT4";

// A record of kLength bytes that says which it is: "<n>:<tag>", then dots.
std::string Record(int n, const std::string& tag = "new") {
    std::string bytes = std::to_string(n) + ":" + tag;
    bytes.resize(kLength, '.');
    return bytes;
}

std::string Records(int first, int last, const std::string& tag = "new") {
    std::string bytes;
    for (int n = first; n <= last; ++n)
        bytes += Record(n, tag);
    return bytes;
}

// The real disk, with the reads and writes at offsets counted.
class CountingHostIo : public FillingDiskHostIo {
public:
    long PRead(int fd, void* buffer, std::size_t count, off_t offset) override {
        ++preads;
        return FillingDiskHostIo::PRead(fd, buffer, count, offset);
    }
    long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
        ++pwrites;
        return FillingDiskHostIo::PWrite(fd, buffer, count, offset);
    }
    int preads = 0;
    int pwrites = 0;
};

class RecordBuffers : public ::testing::Test {
protected:
    RecordBuffers() : files_(platform::HostSettings::Defaults(dir_.path()), io_) {}

    RecordStore Open(FileAccess access = FileAccess::ReadWrite) {
        auto store = RecordStore::Open(files_, kFile, kLength, access);
        EXPECT_TRUE(store.ok()) << store.error().detail;
        return std::move(store).value();
    }
    // Appends records first to last, each of which must be taken.
    static void Append(RecordStore& store, int first, int last, const std::string& tag = "new") {
        for (int n = first; n <= last; ++n)
            ASSERT_TRUE(store.Write(n, Record(n, tag)).ok()) << "record " << n;
    }

    TempDir dir_;
    CountingHostIo io_;
    platform::DosFileSystem files_;
};

TEST_F(RecordBuffers, ReadsSeeAppendedRecordsThatHaveNotReachedTheDisk) {
    dir_.Write(kFile, Records(1, 2, "old"));
    RecordStore store = Open();
    Append(store, 3, 6);
    ASSERT_TRUE(store.Write(4, Record(4, "again")).ok());  // over a waiting record
    EXPECT_EQ(dir_.Read(kFile), Records(1, 2, "old")) << "the new records wait";
    EXPECT_EQ(io_.pwrites, 0);

    EXPECT_EQ(store.RecordCount(), 6);
    EXPECT_EQ(store.Read(2), Record(2, "old"));
    EXPECT_EQ(store.Read(3), Record(3));
    EXPECT_EQ(store.Read(4), Record(4, "again"));
    EXPECT_EQ(store.Read(6), Record(6));
    EXPECT_FALSE(store.Read(7).has_value());
    const std::string all = Records(1, 2, "old") + Record(3) + Record(4, "again") + Records(5, 6);
    EXPECT_EQ(store.ReadAll(), all);
    // The next append follows the waiting ones.
    EXPECT_FALSE(store.Write(8, Record(8)).ok());
    ASSERT_TRUE(store.Write(7, Record(7)).ok());

    ASSERT_TRUE(store.Flush().ok());
    EXPECT_EQ(io_.pwrites, 1) << "the waiting records go out in one write";
    EXPECT_EQ(dir_.Read(kFile), all + Record(7));
    EXPECT_EQ(store.Read(7), Record(7));
    EXPECT_TRUE(store.Close().ok());
    EXPECT_EQ(io_.pwrites, 1);
}

// With records waiting at the end of the file, each write is still checked:
// only the next free record is appended, one of the wrong length or out of
// reach is refused and changes nothing, and a waiting one is written over.
TEST_F(RecordBuffers, WritesAfterTheWaitingRecordsAreCheckedAsAnyOther) {
    dir_.Write(kFile, Record(1, "old"));
    RecordStore store = Open();
    Append(store, 2, 3);
    const struct {
        int n;
        std::string bytes;
        bool taken;
    } writes[] = {
        {4, Record(4).substr(0, kLength - 1), false},
        {4, Record(4) + ".", false},
        {5, Record(5), false},
        {0, Record(0), false},
        {-2147483647, Record(0), false},
        {3, Record(3, "again"), true},
        {4, Record(4), true},
        {1, Record(1, "again"), true},
        {6, Record(6), false},
        {5, Record(5), true},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.n);
        EXPECT_EQ(store.Write(w.n, w.bytes).ok(), w.taken);
    }
    EXPECT_EQ(store.RecordCount(), 5);
    ASSERT_TRUE(store.Close().ok());
    EXPECT_EQ(dir_.Read(kFile),
              Record(1, "again") + Record(2) + Record(3, "again") + Records(4, 5));
}

// How many records of kLength bytes the write buffer holds: 1139 of 230
// bytes in 256 KiB.
constexpr int kRecordsInBuffer = static_cast<int>(RecordStore::kBufferBytes / kLength);

TEST_F(RecordBuffers, AppendsGoOutWhenTheBufferHasNoRoomForAnotherRecord) {
    // The buffer holds kRecordsInBuffer records, and the next would not fit:
    // the append that fills it writes them, and the disk holds whole records
    // only.
    const int fit = kRecordsInBuffer;
    RecordStore store = Open();
    Append(store, 1, fit - 1);
    EXPECT_EQ(dir_.Read(kFile), "");
    Append(store, fit, fit + 16);
    EXPECT_EQ(dir_.Read(kFile), Records(1, fit));
    EXPECT_EQ(io_.pwrites, 1);
    Append(store, fit + 17, 3 * fit + 100);
    EXPECT_EQ(io_.pwrites, 3);  // after 2 * fit and 3 * fit
    EXPECT_EQ(dir_.Read(kFile).size(), static_cast<std::size_t>(3 * fit) * kLength);
    ASSERT_TRUE(store.Close().ok());
    EXPECT_EQ(io_.pwrites, 4);
    EXPECT_EQ(dir_.Read(kFile), Records(1, 3 * fit + 100));
}

TEST_F(RecordBuffers, ReadsInOrderTakeManyRecordsAtATimeAndJumpsStillReadRight) {
    dir_.Write(kFile, Records(1, 1000, "old"));
    const RecordStore store = Open(FileAccess::ReadOnly);
    for (int n = 1; n <= 1000; ++n)
        ASSERT_EQ(store.Read(n), Record(n, "old"));
    EXPECT_LT(io_.preads, 10) << "a read per record";
    // Jumps back and forth, and reads in order again from one of them.
    for (int n : {900, 5, 600, 601, 602, 1000, 1, 999})
        EXPECT_EQ(store.Read(n), Record(n, "old")) << n;
    EXPECT_EQ(store.ReadAll(), Records(1, 1000, "old"));
}

TEST_F(RecordBuffers, TwoRunsOfReadsInTurnEachKeepTheirRecordsReadAhead) {
    // As the export reads the husband of marriage m (person 2m - 1) and its
    // children (persons from 5m - 2 on), marriage after marriage.
    dir_.Write(kFile, Records(1, 1000, "old"));
    const RecordStore store = Open(FileAccess::ReadOnly);
    for (int m = 1; 5 * m <= 1000; ++m) {
        for (int n : {2 * m - 1, 5 * m - 2, 5 * m - 1, 5 * m})
            ASSERT_EQ(store.Read(n), Record(n, "old")) << n;
    }
    EXPECT_LT(io_.preads, 20) << "the runs take turns at one window";
}

TEST_F(RecordBuffers, RecordsWrittenOverOnTheDiskReadAsWrittenAfterReadsAhead) {
    dir_.Write(kFile, Records(1, 100, "old"));
    RecordStore store = Open();
    for (int n = 1; n <= 50; ++n)
        ASSERT_EQ(store.Read(n), Record(n, "old"));
    // Old records are written at once, and where they were read ahead the
    // next reads show the new bytes.
    std::string expected = Records(1, 100, "old");
    for (int n : {10, 30, 49, 50, 51, 90}) {
        ASSERT_TRUE(store.Write(n, Record(n, "changed")).ok());
        expected.replace(static_cast<std::size_t>(n - 1) * kLength, kLength, Record(n, "changed"));
    }
    EXPECT_EQ(dir_.Read(kFile), expected);
    for (int n = 1; n <= 100; ++n)
        ASSERT_EQ(store.Read(n),
                  expected.substr(static_cast<std::size_t>(n - 1) * kLength, kLength))
            << n;
    Append(store, 101, 102);
    EXPECT_EQ(store.Read(102), Record(102));
    ASSERT_TRUE(store.Close().ok());
    EXPECT_EQ(dir_.Read(kFile), expected + Records(101, 102));
}

TEST_F(RecordBuffers, AFlushThatFailsCutsTheFileBackToTheRecordsBeforeTheWaitingOnes) {
    // Room for 300 bytes: the flush writes the first record and part of the
    // second, then the disk refuses the rest.
    const struct Case {
        const char* name;
        int error;
        platform::Fault fault;
        int appended;  // records appended before the flush
        platform::Status (*flush)(RecordStore&);
    } cases[] = {
        {"Flush, disk full", ENOSPC, platform::Fault::DiskFull, 3,
         [](RecordStore& s) { return s.Flush(); }},
        {"Close, I/O error", EIO, platform::Fault::IoError, 3,
         [](RecordStore& s) { return s.Close(); }},
        // The append that fills the buffer flushes, and its failure is that
        // append's: after the two old records, the buffer's last.
        {"the append that fills the buffer", ENOSPC, platform::Fault::DiskFull,
         kRecordsInBuffer - 1,
         [](RecordStore& s) {
             return s.Write(2 + kRecordsInBuffer, Record(2 + kRecordsInBuffer));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write(kFile, Records(1, 2, "old"));
        RecordStore store = Open();
        Append(store, 3, 2 + c.appended);
        io_.FailWritesAfter(300, c.error);
        const platform::Status flushed = c.flush(store);
        io_.LiftWriteLimit();
        ASSERT_FALSE(flushed.ok());
        EXPECT_EQ(flushed.fault(), c.fault);
        EXPECT_EQ(dir_.Read(kFile), Records(1, 2, "old"));
        EXPECT_EQ(store.RecordCount(), 2);
        if (store.is_open()) {
            EXPECT_EQ(store.Read(2), Record(2, "old"));
            EXPECT_FALSE(store.Read(3).has_value()) << "a record that never reached the disk";
            EXPECT_TRUE(store.Write(3, Record(3, "again")).ok()) << "the next number is 3 again";
            store.Discard();
        }
        // Nothing waits any more: closing writes nothing.
        const int writes = io_.pwrites;
        EXPECT_TRUE(store.Close().ok());
        EXPECT_EQ(io_.pwrites, writes);
        EXPECT_EQ(dir_.Read(kFile), Records(1, 2, "old"));
    }
}

TEST_F(RecordBuffers, DiscardedRecordsNeverReachTheDiskAndAStoreThatGoesFlushes) {
    dir_.Write(kFile, Records(1, 2, "old"));
    {
        RecordStore store = Open();
        Append(store, 3, 5);
        store.Discard();
        EXPECT_EQ(store.RecordCount(), 2);
        EXPECT_FALSE(store.Read(3).has_value());
        Append(store, 3, 3, "after");
        store.Discard();
        EXPECT_TRUE(store.Close().ok());
    }
    EXPECT_EQ(io_.pwrites, 0);
    EXPECT_EQ(dir_.Read(kFile), Records(1, 2, "old"));
    {
        RecordStore store = Open();
        Append(store, 3, 4);
        RecordStore moved = std::move(store);
        Append(moved, 5, 5);
    }
    EXPECT_EQ(dir_.Read(kFile), Records(1, 2, "old") + Records(3, 5));
}

TEST_F(RecordBuffers, ALastRecordCutShortStillReadsAndIsWrittenOverAsBefore) {
    const struct Case {
        const char* name;
        std::size_t kept;  // bytes of record 2 in the file
        int count;
    } cases[] = {
        {"less than half of it: not counted", 100, 1},
        {"half of it or more: counted", 200, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cut = Record(2, "old").substr(0, c.kept);
        dir_.Write(kFile, Record(1, "old") + cut);
        RecordStore store = Open();
        ASSERT_EQ(store.RecordCount(), c.count);
        std::string padded = cut;
        padded.resize(kLength, ' ');
        if (c.count == 2) {
            EXPECT_EQ(store.Read(2), padded);
            EXPECT_EQ(store.ReadAll(), Record(1, "old") + padded);
            // Written over, the record is whole on the disk at once.
            ASSERT_TRUE(store.Write(2, Record(2)).ok());
            EXPECT_EQ(dir_.Read(kFile), Record(1, "old") + Record(2));
        } else {
            EXPECT_EQ(store.ReadAll(), Record(1, "old"));
            // The next record starts where the cut one did.
            ASSERT_TRUE(store.Write(2, Record(2)).ok());
            EXPECT_EQ(store.Read(2), Record(2));
            EXPECT_EQ(store.ReadAll(), Record(1, "old") + Record(2));
        }
        Append(store, 3, 3);
        ASSERT_TRUE(store.Close().ok());
        EXPECT_EQ(dir_.Read(kFile), Record(1, "old") + Records(2, 3));
    }
}

// A read that finds its record whole in the bytes read ahead takes it from
// there at once; these are the reads where bytes read ahead must not
// answer: a record past the count, of which the read took some bytes, the
// record waiting in its place, and a store that was closed.
TEST_F(RecordBuffers, BytesReadAheadAnswerOnlyForWholeCountedRecords) {
    const std::string cut = Record(3, "old").substr(0, 100);
    dir_.Write(kFile, Records(1, 2, "old") + cut);
    RecordStore store = Open();
    ASSERT_EQ(store.RecordCount(), 2);
    const std::optional<std::string> none;
    struct Read {
        int n;
        std::optional<std::string> bytes;
    };
    const auto reads = [&](const char* when, const std::vector<Read>& expected) {
        SCOPED_TRACE(when);
        for (const Read& read : expected) {
            EXPECT_EQ(store.Read(read.n), read.bytes) << "record " << read.n;
        }
    };
    // The first read takes the whole file, the cut record's 100 bytes too.
    reads("as opened",
          {{1, Record(1, "old")}, {3, none}, {0, none}, {-1, none}, {2, Record(2, "old")}});
    EXPECT_EQ(io_.preads, 1);
    // The next record begins where the cut one does, and waits there.
    ASSERT_TRUE(store.Write(3, Record(3)).ok());
    reads("with record 3 waiting", {{3, Record(3)}, {2, Record(2, "old")}, {4, none}});
    store.Discard();
    reads("after the discard", {{3, none}, {1, Record(1, "old")}});
    ASSERT_TRUE(store.Close().ok());
    reads("closed", {{1, none}, {2, none}});
}

// A record file's reads copy a record they find read ahead at once, at
// its known length; they answer as the store's own reads do, and where
// there is no record they leave the one read into as it was.
TEST_F(RecordBuffers, RecordReadsTakeTheBytesReadAheadOnlyWhereTheStoreWould) {
    const std::string cut = Record(3, "old").substr(0, 100);
    dir_.Write(kFile, Records(1, 2, "old") + cut);
    RecordFile<PersonRecord> file(Open());
    static_assert(PersonRecord::kLength == kLength);
    const std::string untouched(kLength, 'x');
    const std::optional<std::string> none;
    struct Read {
        int n;
        std::optional<std::string> bytes;
    };
    const auto reads = [&](const char* when, const std::vector<Read>& expected) {
        SCOPED_TRACE(when);
        for (const Read& read : expected) {
            PersonRecord record;
            std::memset(&record, 'x', sizeof record);
            EXPECT_EQ(ReadRecordTo(file, read.n, record), read.bytes.has_value())
                << "record " << read.n;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record), sizeof record),
                      read.bytes.value_or(untouched))
                << "record " << read.n;
        }
    };
    reads("as opened", {{2, Record(2, "old")},
                        {1, Record(1, "old")},
                        {3, none},
                        {0, none},
                        {-1, none},
                        {2, Record(2, "old")}});
    ASSERT_TRUE(file.store().Write(3, Record(3)).ok());
    reads("with record 3 waiting", {{3, Record(3)}, {1, Record(1, "old")}, {4, none}});
    file.store().Discard();
    reads("after the discard", {{3, none}, {2, Record(2, "old")}});
    ASSERT_TRUE(file.store().Close().ok());
    reads("closed", {{1, none}, {2, none}});
}

// A record file made of a store of shorter records reads each of them as
// the store holds it, into the front of the record, and never copies more
// than the store's record from the bytes read ahead.
TEST_F(RecordBuffers, ARecordFileOfShorterRecordsReadsNoMoreThanEachRecord) {
    constexpr std::size_t kShort = 100;
    dir_.Write(kFile, std::string(kShort, 'a') + std::string(kShort, 'b'));
    auto opened = RecordStore::Open(files_, kFile, kShort, FileAccess::ReadOnly);
    ASSERT_TRUE(opened.ok());
    const RecordFile<PersonRecord> file(std::move(opened).value());
    for (const auto& [n, filler] : {std::pair{2, 'b'}, std::pair{1, 'a'}, std::pair{2, 'b'}}) {
        PersonRecord record;
        std::memset(&record, 'x', sizeof record);
        ASSERT_TRUE(ReadRecordTo(file, n, record)) << n;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record), sizeof record),
                  std::string(kShort, filler) + std::string(kLength - kShort, 'x'))
            << n;
    }
}

TEST_F(RecordBuffers, RecordReadsInOrderAndByJumpsGiveEachRecord) {
    dir_.Write(kFile, Records(1, 1000, "old"));
    const RecordFile<PersonRecord> file(Open(FileAccess::ReadOnly));
    std::vector<int> numbers;
    for (int n = 1; n <= 1000; ++n)
        numbers.push_back(n);
    // Jumps back and forth, two runs in turn, and the records at either
    // end of a read's bytes.
    for (int n : {900, 5, 600, 601, 602, 1000, 1, 999, 18, 19, 36, 37, 1001, 0})
        numbers.push_back(n);
    for (int m = 1; 5 * m <= 1000; m += 7) {
        for (int n : {2 * m - 1, 5 * m - 2, 5 * m})
            numbers.push_back(n);
    }
    for (int n : numbers) {
        PersonRecord record;
        std::memset(&record, 'x', sizeof record);
        const bool there = n >= 1 && n <= 1000;
        ASSERT_EQ(ReadRecordTo(file, n, record), there) << n;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(&record), sizeof record),
                  there ? Record(n, "old") : std::string(kLength, 'x'))
            << n;
    }
    EXPECT_LT(io_.preads, 40) << "a read per record";
}

TEST_F(RecordBuffers, ReadAllTakesTheWholeFileInOneRead) {
    // The name index of 6000 persons: 60000 bytes.
    std::string keys;
    for (int n = 1; n <= 6000; ++n) {
        std::string key = "K" + std::to_string(n);
        key.resize(10, ' ');
        keys += key;
    }
    dir_.Write("ALPHFILE.DT4", keys);
    auto index = RecordStore::Open(files_, "ALPHFILE.DT4", 10, FileAccess::ReadOnly);
    ASSERT_TRUE(index.ok());
    io_.preads = 0;
    EXPECT_EQ(index->ReadAll(), keys);
    EXPECT_EQ(io_.preads, 1);
}

}  // namespace
}  // namespace database
