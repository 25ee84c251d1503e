// The export's husband check: a marriage is written only when its husband's
// record lists it among his own marriages (or it has no husband). The check
// uses what the pass over the persons read; these tests hold it to the rule
// over broken databases, and show that the person file is read only once.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gedcom/converter_program.h"
#include "gedcom_test_rig.h"
#include "support/filling_disk_host_io.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::FixtureDatabase;

// The real host, watching the reads of the person file: it counts their
// bytes, and can make the first of them fail as a bad sector would.
class PersonFileWatch : public FillingDiskHostIo {
public:
    void FailFirstRead() { fail_first_ = true; }
    long bytes_read() const { return bytes_read_; }

    int Open(const std::string& path, int flags, mode_t mode) override {
        const int fd = FillingDiskHostIo::Open(path, flags, mode);
        if (fd >= 0 && path.find("FAMLFILE.DT4") != std::string::npos) {
            person_files_.insert(fd);
        }
        return fd;
    }
    int Close(int fd) override {
        person_files_.erase(fd);
        return FillingDiskHostIo::Close(fd);
    }
    long PRead(int fd, void* buffer, std::size_t count, off_t offset) override {
        if (person_files_.count(fd) == 0) {
            return FillingDiskHostIo::PRead(fd, buffer, count, offset);
        }
        if (fail_first_) {
            fail_first_ = false;
            return -EIO;
        }
        const long got = FillingDiskHostIo::PRead(fd, buffer, count, offset);
        if (got > 0) {
            bytes_read_ += got;
        }
        return got;
    }

private:
    std::set<int> person_files_;
    bool fail_first_ = false;
    long bytes_read_ = 0;
};

// The exported lines from the first marriage record on, one per row.
std::string MarriageLines(const std::string& gedcom) {
    const std::size_t at = gedcom.find("0 @F");
    std::string lines = gedcom.substr(at == std::string::npos ? gedcom.find("0 TRLR") : at);
    std::string rows;
    for (char c : lines) {
        if (c != '\r') {
            rows += c;
        }
    }
    return rows;
}

std::string RunExport(const TempDir& dir, platform::HostIo& io) {
    ConverterRig rig(dir.path(), "", io);
    EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Ended);
    return dir.Read("OUT.GED");
}

TEST(ExportHusbandCheck, WhichMarriagesAreWritten) {
    using database::EncodePackedNumber;
    using database::PackedNumber;
    // Each case is one marriage with a husband of its own (no wife, no
    // children), numbered in the order of the table; `husband` sets up the
    // husband's record `h`, or the marriage's husband link, for marriage m.
    struct Case {
        const char* what;
        std::function<void(FixtureDatabase& db, int m, int h)> husband;
        const char* lines;  // what is written of marriage m by person h
    };
    const auto lists = [](FixtureDatabase& db, int h, std::size_t slot, int m) {
        db.person(h).MarriageLinks[slot] = EncodePackedNumber(m);
    };
    const std::vector<Case> cases = {
        {"lists it once", [&](FixtureDatabase& db, int m, int h) { lists(db, h, 0, m); },
         "0 @F{m}@ FAM\n1 HUSB @I{h}@\n"},
        {"lists it twice",
         [&](FixtureDatabase& db, int m, int h) {
             lists(db, h, 0, m);
             lists(db, h, 5, m);
         },
         "0 @F{m}@ FAM\n1 HUSB @I{h}@\n"},
        {"lists it last, after garbage links",
         [&](FixtureDatabase& db, int m, int h) {
             db.person(h).MarriageLinks[0] = PackedNumber{'\0', '\0'};
             db.person(h).MarriageLinks[1] = PackedNumber{'\xff', '\xff'};
             lists(db, h, 7, m);
         },
         "0 @F{m}@ FAM\n1 HUSB @I{h}@\n"},
        {"lists other marriages only",
         [&](FixtureDatabase& db, int m, int h) {
             lists(db, h, 0, m + 1);
             lists(db, h, 1, 300);
         },
         ""},
        {"names it as parents and in a message link only",
         [&](FixtureDatabase& db, int m, int h) {
             db.person(h).ParentsLink = EncodePackedNumber(m);
             db.person(h).MessageLinks[0] = EncodePackedNumber(m);
         },
         ""},
        {"is not used, and lists it",
         [&](FixtureDatabase& db, int m, int h) {
             database::SetText(db.person(h).Name, "NOT USED");
             lists(db, h, 2, m);
         },
         "0 @F{m}@ FAM\n"},
        {"has a blank name, and lists it",
         [&](FixtureDatabase& db, int m, int h) {
             database::SetText(db.person(h).Name, "");
             lists(db, h, 0, m);
         },
         "0 @F{m}@ FAM\n"},
        {"is past the person file",
         [&](FixtureDatabase& db, int m, int) {
             db.marriage(m).Husband = EncodePackedNumber(99);
         },
         ""},
        {"is a link that decodes to 0",
         [&](FixtureDatabase& db, int m, int) {
             db.marriage(m).Husband = PackedNumber{'\x1f', '\xfe'};
         },
         ""},
        {"is a link that decodes below 0",
         [&](FixtureDatabase& db, int m, int) {
             db.marriage(m).Husband = PackedNumber{'\xff', '\xff'};
         },
         ""},
        {"is no link", [&](FixtureDatabase& db, int m, int) {
             db.marriage(m).Husband = database::kNoLink;
         },
         "0 @F{m}@ FAM\n"},
    };
    // The last person, cut short below, is the husband of two more
    // marriages: one listed in a slot that the cut keeps, one in a slot
    // that it takes away.
    TempDir dir;
    FixtureDatabase db;
    std::string expected;
    const auto fill = [](std::string text, int m, int h) {
        for (std::size_t at; (at = text.find("{m}")) != std::string::npos;) {
            text.replace(at, 3, std::to_string(m));
        }
        for (std::size_t at; (at = text.find("{h}")) != std::string::npos;) {
            text.replace(at, 3, std::to_string(h));
        }
        return text;
    };
    for (const Case& c : cases) {
        const int h = db.AddPerson(std::string("Hal ") + c.what, 'M');
        const int m = db.AddMarriage(h, 0, false);
        c.husband(db, m, h);
        expected += fill(c.lines, m, h);
    }
    const int last = db.AddPerson("Cut Short", 'M');
    const int kept = db.AddMarriage(last, 0, false);
    const int lost = db.AddMarriage(last, 0, false);
    lists(db, last, 1, kept);  // at offsets 175 and 176 of the record
    lists(db, last, 3, lost);  // at 179 and 180; the cut keeps 179 only
    expected += fill("0 @F{m}@ FAM\n1 HUSB @I{h}@\n", kept, last);
    expected += "0 TRLR\n";
    db.Write(dir);
    const std::string persons = FixtureDatabase::Bytes(db.persons);
    dir.Write("FAMLFILE.DT4", persons.substr(0, persons.size() - 230 + 180));

    PersonFileWatch io;
    EXPECT_EQ(MarriageLines(RunExport(dir, io)), expected);
}

// The marriages pass reads no person record again: a person file larger
// than what is kept read ahead, whose husbands lie at its start, is read
// once in all.
TEST(ExportHusbandCheck, ThePersonFileIsReadOnce) {
    TempDir dir;
    FixtureDatabase db;
    constexpr int kCouples = 400;
    for (int k = 1; k <= kCouples; ++k) {
        db.AddPerson("Hal Fox", 'M');  // person k
    }
    for (int k = 1; k <= kCouples; ++k) {
        db.AddMarriage(k, db.AddPerson("Wyn Fox", 'F'));
    }
    db.Write(dir);
    PersonFileWatch io;
    const std::string written = RunExport(dir, io);
    EXPECT_NE(written.find("0 @F400@ FAM\r\n1 HUSB @I400@\r\n1 WIFE @I800@\r\n0 TRLR"),
              std::string::npos);
    EXPECT_EQ(io.bytes_read(), 2 * kCouples * 230);
}

// A husband whose record the pass over the persons could not read is read
// again for the check: his marriage is written, without the HUSB line of a
// person that was not written.
TEST(ExportHusbandCheck, AHusbandTheFirstPassCouldNotRead) {
    TempDir dir;
    FixtureDatabase db;
    const int hal = db.AddPerson("Hal Fox", 'M');
    const int wyn = db.AddPerson("Wyn Fox", 'F');
    db.AddMarriage(hal, wyn);
    db.Write(dir);
    PersonFileWatch io;
    io.FailFirstRead();
    const std::string written = RunExport(dir, io);
    EXPECT_EQ(written.find("0 @I1@"), std::string::npos);
    EXPECT_EQ(MarriageLines(written), "0 @F1@ FAM\n1 WIFE @I2@\n0 TRLR\n");
}

}  // namespace
}  // namespace gedcom
