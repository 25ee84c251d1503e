// Builds the small demo database: four generations of Queen Victoria's
// family in the Stemwick files (persons, marriages, note lines, places and
// the name index), and with --options a FOPTIONS.DT4 that names the same
// directory, so that swbox started there goes straight to its menu.
// --options-only writes that FOPTIONS.DT4 alone (beside a database made
// some other way).
//
//   make_demo_db DIRECTORY [--options | --options-only]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_record.h"
#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"

namespace {

// A person's number is the position in kPersons counted from 1, and the tables link by such
// numbers alone. An entry put in the middle moves the number of each one after it, and the
// husband, wife and children numbers must move with it.
struct Person {
    const char* name;
    const char* key;  // the name index key: 5 surname, 5 given-name characters
    char sex;
    const char* born;
    const char* born_at;
    const char* died;
    const char* died_at;
    int parents;  // the marriage in which the person is a child, 0 for none
    std::vector<const char*> notes;
};

// A marriage's number is likewise its position in kMarriages, and Person::parents holds it. The
// tie to a child is stated twice, there and in `children`, and both are written as they stand, so
// a change to one needs the same change in the other.
struct Marriage {
    int husband;
    int wife;
    const char* date;
    const char* place;
    std::vector<int> children;
};

// clang-format off
const std::vector<Person> kPersons = {
    /* 1 */ {"Victoria Hanover", "HANOVVICTO", 'F',
             "24 MAY 1819", "Kensington Palace, London", "22 JAN 1901", "Osborne House, Isle of Wight", 0,
             {"Queen of the United Kingdom 1837-1901", "Empress of India 1876-1901"}},
    /* 2 */ {"Albert Saxe-Coburg", "SAXE-ALBER", 'M',
             "26 AUG 1819", "Schloss Rosenau, Coburg", "14 DEC 1861", "Windsor Castle", 0,
             {"Prince Consort"}},
    /* 3 */ {"Victoria Adelaide Saxe-Coburg", "SAXE-VICTO", 'F',
             "21 NOV 1840", "Buckingham Palace, London", "5 AUG 1901", "Friedrichshof, Kronberg", 1,
             {}},
    /* 4 */ {"Edward Albert Saxe-Coburg", "SAXE-EDWAR", 'M',
             "9 NOV 1841", "Buckingham Palace, London", "6 MAY 1910", "Buckingham Palace, London", 1,
             {"King Edward VII 1901-1910"}},
    /* 5 */ {"Alice Maud Saxe-Coburg", "SAXE-ALICE", 'F',
             "25 APR 1843", "Buckingham Palace, London", "14 DEC 1878", "Darmstadt", 1,
             {}},
    /* 6 */ {"Alfred Ernest Saxe-Coburg", "SAXE-ALFRE", 'M',
             "6 AUG 1844", "Windsor Castle", "30 JUL 1900", "Schloss Rosenau, Coburg", 1,
             {}},
    /* 7 */ {"Alexandra Glucksburg", "GLUCKALEXA", 'F',
             "1 DEC 1844", "Yellow Palace, Copenhagen", "20 NOV 1925", "Sandringham House", 0,
             {}},
    /* 8 */ {"Albert Victor Saxe-Coburg", "SAXE-ALBER", 'M',
             "8 JAN 1864", "Frogmore House", "14 JAN 1892", "Sandringham House", 2,
             {}},
    /* 9 */ {"George Frederick Windsor", "WINDSGEORG", 'M',
             "3 JUN 1865", "Marlborough House, London", "20 JAN 1936", "Sandringham House", 2,
             {"King George V 1910-1936"}},
    /* 10 */ {"Mary Teck", "TECK MARY ", 'F',
              "26 MAY 1867", "Kensington Palace, London", "24 MAR 1953", "Marlborough House, London", 0,
              {}},
    /* 11 */ {"Edward Albert Windsor", "WINDSEDWAR", 'M',
              "23 JUN 1894", "White Lodge, Richmond", "28 MAY 1972", "Paris", 3,
              {"King Edward VIII 1936"}},
    /* 12 */ {"Albert Frederick Windsor", "WINDSALBER", 'M',
              "14 DEC 1895", "Sandringham House", "6 FEB 1952", "Sandringham House", 3,
              {"King George VI 1936-1952"}},
    /* 13 */ {"Frederick Hohenzollern", "HOHENFREDE", 'M',
              "18 OCT 1831", "Neues Palais, Potsdam", "15 JUN 1888", "Neues Palais, Potsdam", 0,
              {"German Emperor 1888"}},
    /* 14 */ {"Wilhelm Hohenzollern", "HOHENWILHE", 'M',
              "27 JAN 1859", "Kronprinzenpalais, Berlin", "4 JUN 1941", "Huis Doorn", 4,
              {"German Emperor 1888-1918"}},
};

// Husband, wife, date, place, children.
const std::vector<Marriage> kMarriages = {
    /* 1 */ {2, 1, "10 FEB 1840", "St James's Palace, London", {3, 4, 5, 6}},
    /* 2 */ {4, 7, "10 MAR 1863", "St George's Chapel, Windsor", {8, 9}},
    /* 3 */ {9, 10, "6 JUL 1893", "St James's Palace, London", {11, 12}},
    /* 4 */ {13, 3, "25 JAN 1858", "St James's Palace, London", {14}},
};
// clang-format on

bool Report(const platform::Status& status, const char* what) {
    // Success prints nothing and gives true, so a caller can wrap each write in Report and leave
    // on false.
    if (status.ok())
        return true;
    std::fprintf(stderr, "make_demo_db: %s: %s\n", what, status.error().detail.c_str());
    return false;
}

// Colours for a colour monitor; the database in the program's directory.
bool WriteOptions(platform::DosFileSystem& files) {
    options::OptionsFile o;
    options::SetDefaultOptions(o, /*colour=*/true);
    return Report(files.ReplaceFile(options::kOptionsFileName, options::EncodeOptionsFile(o)),
                  "FOPTIONS.DT4");
}

}  // namespace

int main(int argc, char** argv) {
    // argv[2] is looked at only once argc is known to be 3. A wrong argument ends with the usage
    // text and exit code 2, while a failure of the work itself gives 1.
    const bool options_only = argc == 3 && std::strcmp(argv[2], "--options-only") == 0;
    const bool with_options = argc == 3 && std::strcmp(argv[2], "--options") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !options_only && !with_options)) {
        std::fprintf(stderr, "usage: make_demo_db DIRECTORY [--options | --options-only]\n");
        return 2;
    }
    const platform::HostSettings settings = platform::HostSettings::Defaults(argv[1]);
    platform::DosFileSystem files(settings, platform::RealHostIo());
    // Answered before the deletes below, so that --options-only leaves a database already in the
    // directory alone.
    if (options_only)
        return WriteOptions(files) ? 0 : 1;
    // Records are written from number 1 again, so a longer old file would keep its last records
    // and its higher count. The files therefore go before the database is opened; one that is not
    // there is passed over.
    for (const char* name :
         {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"}) {
        if (files.Exists(name) && !Report(files.Delete(name), name))
            return 1;
    }
    auto opened = database::OpenDatabase(files, "");
    if (!opened.ok()) {
        (void)Report(opened.error(), "open the database");
        return 1;
    }
    database::Database& db = opened.value();

    // Each counter is the next free record number of its file and moves on by one with each write,
    // since a record further on than that is refused. Places run on across both loops: the 14
    // persons take 1 to 28, the marriages 29 to 32.
    int next_message = 1;
    int next_location = 1;
    std::string index;
    for (std::size_t i = 0; i < kPersons.size(); ++i) {
        const Person& p = kPersons[i];
        const int number = static_cast<int>(i) + 1;
        database::PersonRecord record = database::BlankPersonRecord(number);
        database::SetText(record.Name, p.name);
        record.Sex = p.sex;
        // Birth is slot 1 and death slot 3. Slot 2 has neither date nor place here, so its place
        // link stays as the blank record has it.
        const std::pair<const char*, const char*> events[] = {
            {p.born, p.born_at}, {"", ""}, {p.died, p.died_at}};
        for (int slot = 1; slot <= 3; ++slot) {
            const auto& [date, place] = events[slot - 1];
            database::SetText(record.EventDate(slot), date);
            if (*place == '\0')
                continue;
            // The link and the place record both take the number before the write moves it on:
            // person 1 gets places 1 and 2, person 2 gets 3 and 4. Places are not shared, so
            // Kensington Palace is written as place 1 and again as place 19 for person 10.
            record.EventPlace(slot) = database::EncodePackedNumber(next_location);
            const auto location = database::NewLocationRecord(next_location, number, slot, place);
            if (!Report(database::WriteRecord(db.locations, next_location++, location), "place"))
                return 1;
        }
        if (p.parents > 0)
            record.ParentsLink = database::EncodePackedNumber(p.parents);
        // Marriage links are worked out from the husband and wife numbers and fill the slots from
        // the first, in the order of kMarriages. Person 3 is the wife in marriage 4, so her first
        // link is 4; the marriage she is a child of is not among them.
        int own = 0;
        for (std::size_t m = 0; m < kMarriages.size(); ++m) {
            if (kMarriages[m].husband == number || kMarriages[m].wife == number) {
                record.MarriageLinks[static_cast<std::size_t>(own++)] =
                    database::EncodePackedNumber(static_cast<int>(m) + 1);
            }
        }
        for (std::size_t k = 0; k < p.notes.size(); ++k) {
            record.MessageLinks[k] = database::EncodePackedNumber(next_message);
            const auto line = database::NewMessageLine(next_message, number, p.notes[k]);
            if (!Report(database::WriteRecord(db.messages, next_message++, line), "note"))
                return 1;
        }
        // Written once, after the last of its links is set. Persons go in rising order, so
        // `number` is the next free record each time.
        if (!Report(database::WriteRecord(db.persons, number, record), "person"))
            return 1;
        // Keys are joined with no separator, so each must be exactly ten characters, blanks
        // included, as in "TECK MARY ". The key of person n then starts at byte (n - 1) x 10,
        // which is 90 for person 10.
        index += p.key;
    }
    for (std::size_t m = 0; m < kMarriages.size(); ++m) {
        const Marriage& marriage = kMarriages[m];
        const int number = static_cast<int>(m) + 1;
        database::MarriageRecord record = database::BlankMarriageRecord(number);
        record.Husband = database::EncodePackedNumber(marriage.husband);
        record.Wife = database::EncodePackedNumber(marriage.wife);
        database::SetText(record.EventDate(1), marriage.date);
        record.EventPlace(1) = database::EncodePackedNumber(next_location);
        // The place belongs to slot 1 of the marriage's own events, but its record is given
        // kFirstMarriageSlot, while a birth place is given 1. `number` is here the marriage's, not
        // a person's.
        const auto location = database::NewLocationRecord(
            next_location, number, database::kFirstMarriageSlot, marriage.place);
        if (!Report(database::WriteRecord(db.locations, next_location++, location), "place"))
            return 1;
        // Children keep the order of the table, and the links after the last child stay as the
        // blank record has them.
        for (std::size_t c = 0; c < marriage.children.size(); ++c) {
            record.Children[c] = database::EncodePackedNumber(marriage.children[c]);
        }
        if (!Report(database::WriteRecord(db.marriages, number, record), "marriage"))
            return 1;
    }
    if (!Report(files.ReplaceFile("ALPHFILE.DT4", index), "ALPHFILE.DT4"))
        return 1;

    // Comes last, so that a build that stopped at an earlier error writes no options file.
    if (with_options && !WriteOptions(files))
        return 1;
    // The counters stand one past the last record written, hence the - 1: they end at 10 and 33,
    // for 9 note lines and 32 places.
    std::printf("demo database in %s: %zu persons, %zu marriages, %d note lines, %d places\n",
                argv[1], kPersons.size(), kMarriages.size(), next_message - 1, next_location - 1);
    return 0;
}
