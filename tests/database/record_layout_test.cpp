// The four record layouts, byte for byte, and the templates for new records.
#include <gtest/gtest.h>

#include <string>

#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_markers.h"
#include "database/person_record.h"

namespace database {
namespace {

// Pins the fixed-width layouts by turning records into bytes and comparing them with strings built
// by hand, so a field that moves, changes width or is padded differently fails here. The layout
// tests start from the template functions, fill fields with SetText or two-byte packed numbers,
// and then compare whole records or slices at literal offsets. The marker tests at the end rely on
// the same padding, since they look for marker words in the blank-filled name field.
std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

TEST(RecordLayout, BlankPersonRecordIsTheTemplate) {
    // The number is left-aligned in five columns, hence three blanks after 12.
    std::string expected = "12   ";
    expected += Spaces(40);               // Name
    expected += Spaces(5 * (15 + 2));     // five dates and places
    expected += Spaces(15) + Spaces(25);  // RefNumber, Occupation
    expected += " ";                      // Sex
    expected += Spaces(2 + 16 + 14);      // ParentsLink, MarriageLinks, MessageLinks
    expected += Spaces(12);               // ReservedText
    // Zero bytes, not blanks: a blank person is not all spaces between its number and its end.
    expected += std::string(12, '\0');    // ReservedLinks
    expected += "*\r\n";
    // Checks the hand-built string first: 5 + 40 + 85 + 40 + 1 + 32 + 12 + 12 + 3 = 230.
    ASSERT_EQ(expected.size(), 230u);
    EXPECT_EQ(ToBytes(BlankPersonRecord(12)), expected);
}

TEST(RecordLayout, BlankMarriageRecordIsTheTemplate) {
    // After the number come the two spouses (4), two dates with places (34), four blank bytes and
    // 24 children of two bytes each (48).
    const std::string expected = "3    " + Spaces(4 + 34 + 4 + 48) + "*\r\n";
    ASSERT_EQ(expected.size(), 98u);
    EXPECT_EQ(ToBytes(BlankMarriageRecord(3)), expected);
}

TEST(RecordLayout, NewMessageLineAndLocationRecord) {
    EXPECT_EQ(ToBytes(NewMessageLine(4, 12, "hello")), "4    12   hello" + Spaces(73) + "*\r\n");
    // The third argument does not follow the second in the record: 6 is written behind the
    // 40-column name and five blanks.
    EXPECT_EQ(ToBytes(NewLocationRecord(9, 3, 6, "Rome")),
              "9    3    Rome" + Spaces(36) + Spaces(5) + "6 *\r\n");
    // Texts longer than the field are cut.
    EXPECT_EQ(ToBytes(NewLocationRecord(1, 1, 1, std::string(50, 'x'))),
              "1    1    " + std::string(40, 'x') + Spaces(5) + "1 *\r\n");
}

// Events are counted from 1 and link arrays from 0. Date i starts at 45 + 17 x (i - 1), so date 3
// is at 79, and its place follows 15 bytes later, so place 5 is at 128.
TEST(RecordLayout, PersonFieldsLieAtTheirOffsets) {
    PersonRecord person = BlankPersonRecord(1);
    SetText(person.Name, "John Smith");
    SetText(person.EventDate(1), "04 MAY 1954");
    SetText(person.EventDate(3), "1 JAN 1900");
    person.EventPlace(5) = PackedNumber{'!', '"'};
    SetText(person.RefNumber, "R7");
    SetText(person.Occupation, "Miller");
    person.Sex = 'F';
    person.ParentsLink = PackedNumber{'a', 'b'};
    // The last of each link array is set, to catch a wrong array length: 173 + 7 x 2 = 187 here,
    // and 189 + 6 x 2 = 201 for the messages.
    person.MarriageLinks[7] = PackedNumber{'c', 'd'};
    person.MessageLinks[6] = PackedNumber{'e', 'f'};
    const std::string bytes = ToBytes(person);
    EXPECT_EQ(bytes.substr(5, 40), "John Smith" + Spaces(30));
    EXPECT_EQ(bytes.substr(45, 15), "04 MAY 1954    ");
    EXPECT_EQ(bytes.substr(79, 15), "1 JAN 1900     ");
    EXPECT_EQ(bytes.substr(128, 2), "!\"");
    EXPECT_EQ(bytes.substr(130, 15), "R7" + Spaces(13));
    EXPECT_EQ(bytes.substr(145, 25), "Miller" + Spaces(19));
    EXPECT_EQ(bytes.substr(170, 1), "F");
    EXPECT_EQ(bytes.substr(171, 2), "ab");
    EXPECT_EQ(bytes.substr(187, 2), "cd");
    EXPECT_EQ(bytes.substr(201, 2), "ef");
    EXPECT_EQ(bytes.substr(227, 3), "*\r\n");
    EXPECT_EQ(FromBytes<PersonRecord>(bytes).Name, person.Name);
    // Going to a record and back must lose nothing, including the zero bytes and the record end.
    EXPECT_EQ(ToBytes(FromBytes<PersonRecord>(bytes)), bytes);
}

TEST(RecordLayout, MarriageFieldsLieAtTheirOffsets) {
    MarriageRecord marriage = BlankMarriageRecord(2);
    marriage.Husband = PackedNumber{'h', '1'};
    marriage.Wife = PackedNumber{'w', '1'};
    SetText(marriage.EventDate(1), "12 JUN 1975");
    marriage.EventPlace(1) = PackedNumber{'p', '1'};
    SetText(marriage.EventDate(2), "1980");
    marriage.EventPlace(2) = PackedNumber{'p', '2'};
    marriage.Children[0] = PackedNumber{'c', '1'};
    marriage.Children[23] = PackedNumber{'c', 'z'};
    const std::string bytes = ToBytes(marriage);
    EXPECT_EQ(bytes.substr(0, 9), "2    h1w1");
    EXPECT_EQ(bytes.substr(9, 17), "12 JUN 1975    p1");
    EXPECT_EQ(bytes.substr(26, 17), "1980           p2");
    // The four bytes between the second event and the first child belong to no field set above and
    // stay blank.
    EXPECT_EQ(bytes.substr(43, 4), Spaces(4));
    EXPECT_EQ(bytes.substr(47, 2), "c1");
    // Child 23 is the last: 47 + 23 x 2 = 93, right before the record end at 95.
    EXPECT_EQ(bytes.substr(93, 2), "cz");
    EXPECT_EQ(bytes.substr(95, 3), "*\r\n");
}

TEST(RecordLayout, ShortBytesReadAsSpaces) {
    const std::string start = ToBytes(BlankPersonRecord(5)).substr(0, 100);
    const std::string read = ToBytes(FromBytes<PersonRecord>(start));
    EXPECT_EQ(read.substr(0, 100), start);
    // The blanks also cover the places of the zero bytes and of "*\r\n"; missing bytes are not
    // taken from the template.
    EXPECT_EQ(read.substr(100), Spaces(130));
}

TEST(PersonMarkers, EmptyUnusedAndPlaceholderNames) {
    struct Case {
        const char* name;
        bool empty;
        bool not_used;
        bool unknown;
    };
    // Case is ignored, but the marker must start in the first column, keep its single blank and be
    // followed by a blank. "Not used" alone passes because the field is padded, while "Not usedX"
    // fails.
    const Case cases[] = {
        {"", true, false, false},
        {"John Smith", false, false, false},
        {"Not used", false, true, false},
        {"NOT USED", false, true, false},
        {"nOT uSED by anyone", false, true, false},
        {"Not usedX", false, false, false},
        {"Not  used", false, false, false},
        {" Not used", false, false, false},
        {"*Unknown", false, false, true},
        {"*unknown Smith", false, false, true},
        {"*Unknowns", false, false, false},
        {"Unknown", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonRecord person = BlankPersonRecord(1);
        SetText(person.Name, c.name);
        EXPECT_EQ(IsEmptyPerson(person), c.empty);
        EXPECT_EQ(IsNotUsedPerson(person), c.not_used);
        EXPECT_EQ(IsUnknownPlaceholder(person), c.unknown);
    }
}

TEST(PersonMarkers, TheChartComparesTwelveCharacters) {
    PersonRecord person = BlankPersonRecord(1);
    SetText(person.Name, kUnknownPersonName);
    EXPECT_TRUE(NameStartsWith(person, kUnknownChartMarker));
    SetText(person.Name, "*Unknown Smith");
    // "*Unknown " takes nine characters, so "Smi" still falls within the twelve compared and the
    // chart's marker fails, while IsUnknownPlaceholder accepts further words after the blank.
    EXPECT_FALSE(NameStartsWith(person, kUnknownChartMarker));
    EXPECT_TRUE(IsUnknownPlaceholder(person));
}

}  // namespace
}  // namespace database
