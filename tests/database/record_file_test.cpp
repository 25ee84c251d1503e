// Database files on disk: opening and creating them, counting, reading past
// the end or a record cut short, appending, and person text files.
#include <gtest/gtest.h>

#include <string>

#include "database/database_files.h"
#include "database/person_markers.h"
#include "database/person_text_file.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "support/temp_dir.h"

namespace database {
namespace {

// Exercises the database files on a real disk directory: tests lay down raw bytes through dir_,
// open them by DOS name through files_, and compare the records read back or the bytes left
// behind. OpenDatabase opens the four files together and fails if one of them cannot be opened,
// while OpenDatabaseFile<T> opens just the file that holds records of type T. The test framework
// builds a new fixture for each test, so no test sees files written by another.
class DatabaseFiles : public ::testing::Test {
protected:
    DatabaseFiles()
        : files_(platform::HostSettings::Defaults(dir_.path()), platform::RealHostIo()) {}

    // Gives the raw bytes of one record, so that several can be joined into a file image in which
    // record n starts at byte (n - 1) x 230.
    static std::string Person(int number, const std::string& name) {
        PersonRecord person = BlankPersonRecord(number);
        SetText(person.Name, name);
        return ToBytes(person);
    }

    // Must stay above files_: members are built in declaration order, and the constructor hands
    // dir_.path() to files_.
    TempDir dir_;
    platform::DosFileSystem files_;
};

TEST_F(DatabaseFiles, OpenDatabaseCreatesMissingFilesEmpty) {
    auto db = OpenDatabase(files_, "");
    ASSERT_TRUE(db.ok()) << db.error().detail;
    EXPECT_EQ(RecordCount(db->persons), 0);
    EXPECT_EQ(RecordCount(db->marriages), 0);
    EXPECT_EQ(RecordCount(db->messages), 0);
    EXPECT_EQ(RecordCount(db->locations), 0);
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"}) {
        EXPECT_EQ(dir_.Read(name), "") << name;
    }
    // Numbers start at 1, so in an empty file even the first record is past the end; the answer is
    // an empty optional.
    EXPECT_FALSE(ReadRecord(db->persons, 1).has_value());
}

TEST_F(DatabaseFiles, FindsFilesWhateverTheirCaseUnderTheDataPath) {
    dir_.MakeDir("sw");
    dir_.Write("sw/famlfile.dt4", Person(1, "Ann") + Person(2, "Bob"));
    // Drive C: stands for the temporary directory, so this path has to reach the lower-case sw
    // made above.
    auto db = OpenDatabase(files_, "C:\\SW\\");
    ASSERT_TRUE(db.ok()) << db.error().detail;
    EXPECT_EQ(RecordCount(db->persons), 2);
    auto bob = ReadRecord(db->persons, 2);
    ASSERT_TRUE(bob.has_value());
    EXPECT_EQ(View(bob->Name).substr(0, 4), "Bob ");
    // The missing marriage file is created beside the persons file that was found, and nothing is
    // made in the root.
    EXPECT_TRUE(dir_.Exists("sw/MARRFILE.DT4"));
    EXPECT_FALSE(dir_.Exists("FAMLFILE.DT4"));
}

TEST_F(DatabaseFiles, ReportsWhichFileCouldNotBeOpened) {
    auto on_missing_drive = OpenDatabase(files_, "A:\\");
    ASSERT_FALSE(on_missing_drive.ok());
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // detail begins with the full DOS name.
    EXPECT_EQ(on_missing_drive.error().detail.rfind("A:\\FAMLFILE.DT4", 0), 0u)
        << on_missing_drive.error().detail;

    dir_.MakeDir("MESSFILE.DT4");  // a directory cannot be opened as a file
    auto with_directory = OpenDatabase(files_, "");
    ASSERT_FALSE(with_directory.ok());
    EXPECT_EQ(with_directory.error().detail.rfind("MESSFILE.DT4", 0), 0u)
        << with_directory.error().detail;
}

TEST_F(DatabaseFiles, RecordsOutsideTheCountAreAbsent) {
    dir_.Write("FAMLFILE.DT4", Person(1, "Ann") + Person(2, "Bob"));
    auto persons = OpenDatabaseFile<PersonRecord>(files_, "");
    ASSERT_TRUE(persons.ok());
    // Both sides of the valid range 1 to 2: 3 is the number a write would append at, yet a read
    // finds nothing there.
    for (int n : {-1, 0, 3, 4, 32767}) {
        EXPECT_FALSE(ReadRecord(*persons, n).has_value()) << "record " << n;
    }
    EXPECT_TRUE(ReadRecord(*persons, 1).has_value());
    EXPECT_TRUE(ReadRecord(*persons, 2).has_value());
}

TEST_F(DatabaseFiles, ALastRecordCutShortReadsItsMissingBytesAsSpaces) {
    const std::string second = Person(2, "Bob");
    // 200 of 230 bytes: counted (more than half), the rest are spaces.
    dir_.Write("FAMLFILE.DT4", Person(1, "Ann") + second.substr(0, 200));
    auto persons = OpenDatabaseFile<PersonRecord>(files_, "");
    ASSERT_TRUE(persons.ok());
    // 430 bytes over 230 is 1.87 and counts as 2; the 40 over 98 below is 0.41 and counts as 0.
    ASSERT_EQ(RecordCount(*persons), 2);
    auto bob = ReadRecord(*persons, 2);
    ASSERT_TRUE(bob.has_value());
    // The 30 lost bytes held twelve zero bytes and the closing "*\r\n", so the padded record is
    // not equal to the one first made.
    EXPECT_EQ(ToBytes(*bob), second.substr(0, 200) + std::string(30, ' '));

    // 40 of 98 bytes: less than half, not counted and not read.
    dir_.Write("MARRFILE.DT4", ToBytes(BlankMarriageRecord(1)).substr(0, 40));
    auto marriages = OpenDatabaseFile<MarriageRecord>(files_, "");
    ASSERT_TRUE(marriages.ok());
    EXPECT_EQ(RecordCount(*marriages), 0);
    EXPECT_FALSE(ReadRecord(*marriages, 1).has_value());
}

// A write is taken for numbers 1 to count + 1: an existing record is replaced in place, count + 1
// appends, and 0 or a number further on is refused, which keeps the file free of gaps.
TEST_F(DatabaseFiles, WritingAppendsAtTheNextFreeNumberOnly) {
    auto messages = OpenDatabaseFile<MessageLine>(files_, "");
    ASSERT_TRUE(messages.ok());
    EXPECT_FALSE(WriteRecord(*messages, 2, NewMessageLine(2, 1, "too far")).ok());
    EXPECT_FALSE(WriteRecord(*messages, 0, NewMessageLine(0, 1, "no such")).ok());
    ASSERT_TRUE(WriteRecord(*messages, 1, NewMessageLine(1, 7, "one")).ok());
    ASSERT_TRUE(WriteRecord(*messages, 2, NewMessageLine(2, 7, "two")).ok());
    EXPECT_EQ(RecordCount(*messages), 2);
    ASSERT_TRUE(WriteRecord(*messages, 1, NewMessageLine(1, 7, "ONE")).ok());
    EXPECT_EQ(RecordCount(*messages), 2);
    auto second = ReadRecord(*messages, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(TrimRight(View(second->Text)), "two");
    // Closed before the raw bytes are compared, so that the store has finished with the file.
    ASSERT_TRUE(messages->store().Close().ok());
    // Two numbers of five columns each, then 78 columns of text (3 letters and 75 blanks) and the
    // three closing bytes make 91 bytes a record.
    EXPECT_EQ(dir_.Read("MESSFILE.DT4"), "1    7    ONE" + std::string(75, ' ') + "*\r\n" +
                                             "2    7    two" + std::string(75, ' ') + "*\r\n");
}

TEST_F(DatabaseFiles, PersonTextFileNames) {
    struct Case {
        std::string text;
        bool names_file;
        std::string name;
    };
    // The "$$" must fill the first two columns. At most 30 characters after it are the name, with
    // trailing blanks dropped, so "tail" is lost; "$$" alone still counts as naming a file, with
    // an empty name.
    const Case cases[] = {
        {"$$F1N12.TXT", true, "F1N12.TXT"},
        {"$$C:\\TXT\\F2N7.TXT   ", true, "C:\\TXT\\F2N7.TXT"},
        {"$$" + std::string(30, 'x') + "tail", true, std::string(30, 'x')},
        {"$$", true, ""},
        {"$ $F1N1.TXT", false, ""},
        {" $$F1N1.TXT", false, ""},
        {"an ordinary note", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MessageLine line = NewMessageLine(1, 1, c.text);
        EXPECT_EQ(NamesPersonTextFile(line), c.names_file);
        EXPECT_EQ(PersonTextFileName(line).value_or("<none>"), c.names_file ? c.name : "<none>");
    }
    // This form keeps the full 30-column field: 9 characters of name and 21 blanks.
    EXPECT_EQ(PersonTextFileField(NewMessageLine(1, 1, "$$F1N12.TXT")),
              "F1N12.TXT" + std::string(21, ' '));
}

TEST_F(DatabaseFiles, PersonTextFilesAreFoundThroughTheDosNames) {
    dir_.MakeDir("txt");
    dir_.Write("txt/f1n12.txt", "first\r\nsecond\r\n");
    auto found = OpenPersonTextFile(files_, "C:\\TXT\\F1N12.TXT");
    ASSERT_TRUE(found.ok()) << found.error().detail;
    std::string line;
    // The line comes back without its carriage return and line feed.
    ASSERT_TRUE(found->ReadLine(line));
    EXPECT_EQ(line, "first");
    // Whatever stands in the way, a file that is not there is not found:
    // no such file, no name, a drive that is not mapped, a missing
    // directory.
    for (const char* missing : {"C:\\TXT\\F1N13.TXT", "", "A:F1N12.TXT", "C:\\NONE\\F1N12.TXT"}) {
        auto result = OpenPersonTextFile(files_, missing);
        ASSERT_FALSE(result.ok()) << missing;
        EXPECT_EQ(result.fault(), platform::Fault::NotFound) << missing;
    }
}

}  // namespace
}  // namespace database
