// The GEDCOM 5.5.1 export: small databases and the lines each must give,
// worked out from the export's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/date_value.h"
#include "gedcom/export_modern.h"
#include "gedcom_test_rig.h"

namespace gedcom {
namespace {

using gedcom_test::FixtureDatabase;

const std::vector<std::string> kHeader = {
    "0 HEAD",        "1 SOUR STEMWICK",       "2 VERS 1.0",   "2 NAME Stemwick companions",
    "1 DATE 05 MAY 1994", "1 FILE OUT.GED",   "1 SUBM @SUBM1@", "1 GEDC",
    "2 VERS 5.5.1",  "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "0 @SUBM1@ SUBM",
    "1 NAME Unknown"};

// The lines of the export of `db` (text files in `files`, by name).
std::vector<std::string> Export(const FixtureDatabase& db,
                                const std::vector<std::pair<std::string, std::string>>& files = {},
                                ModernExportSummary* summary = nullptr) {
    TempDir dir;
    db.Write(dir);
    for (const auto& [name, bytes] : files) {
        dir.Write(name, bytes);
    }
    platform::DosFileSystem dos(platform::HostSettings::Defaults(dir.path()),
                                platform::RealHostIo());
    auto opened = database::OpenDatabase(dos, "", database::FileAccess::ReadOnly);
    EXPECT_TRUE(opened.ok());
    auto out = dos.CreateText("OUT.GED");
    EXPECT_TRUE(out.ok());
    ModernExportOptions options;
    options.program_version = "1.0";
    options.file_name = "OUT.GED";
    options.today = platform::Date{5, 5, 1994};
    auto written = ExportModernGedcom(opened.value(), dos, out.value(), options);
    EXPECT_TRUE(written.ok());
    if (summary != nullptr && written.ok()) {
        *summary = written.value();
    }
    EXPECT_TRUE(out->Close().ok());
    std::vector<std::string> lines;
    const std::string bytes = dir.Read("OUT.GED");
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The header, then `records`, then the trailer.
std::vector<std::string> File(const std::vector<std::string>& records) {
    std::vector<std::string> lines = kHeader;
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    return lines;
}

TEST(ModernExport, AnEmptyDatabaseIsTheHeaderAndTheTrailer) {
    EXPECT_EQ(Export(FixtureDatabase()), File({}));
}

TEST(ModernExport, APersonWithEverythingAPersonHolds) {
    FixtureDatabase db;
    // "Müller" with code page 437's u with diaeresis (129), and padding.
    const int p = db.AddPerson("John  Henry M\x81ller Jr.", 'M');
    database::SetText(db.person(p).EventDate(1), " 4 MAY 1954");
    db.AddPlace(p, 1, "  Rome,   Lazio,Italy ");
    database::SetText(db.person(p).EventDate(2), "about 1954");
    database::SetText(db.person(p).EventDate(3), "BET 1990 AND 1991");
    db.AddPlace(p, 4, "Graveyard");
    database::SetText(db.person(p).EventDate(5), "1 JAN 2000");
    db.AddPlace(p, 5, "Paris");
    database::SetText(db.person(p).RefNumber, " R12 ");
    database::SetText(db.person(p).Occupation, "Baker");
    db.AddMessage(p, "first line");
    db.AddMessage(p, "");
    db.AddMessage(p, "mail: a@b");
    db.AddMessage(p, "$$F1N1.TXT");
    const std::string long_line = std::string(250, 'x') + " end";
    EXPECT_EQ(Export(db, {{"F1N1.TXT", "from the file  \r\n  \r\nsecond note\r\n" + long_line +
                                           "\r\n"}}),
              File({
                  "0 @I1@ INDI",
                  "1 NAME John Henry /M\xC3\xBCller/ Jr.",
                  "2 GIVN John Henry",
                  "2 SURN M\xC3\xBCller",
                  "2 NSFX Jr.",
                  "1 SEX M",
                  "1 OCCU Baker",
                  "1 BIRT",
                  "2 DATE 4 MAY 1954",
                  "2 PLAC Rome, Lazio,Italy",
                  "1 CHR",
                  "2 DATE (about 1954)",
                  "1 DEAT",
                  // 15 characters: "BET 1990 AND 19" is no date.
                  "2 DATE (BET 1990 AND 19)",
                  "1 BURI",
                  "2 PLAC Graveyard",
                  "1 EVEN",
                  "2 TYPE Fifth date",
                  "2 DATE 1 JAN 2000",
                  "2 PLAC Paris",
                  "1 REFN R12",
                  "1 NOTE first line",
                  "2 CONT",
                  "2 CONT mail: a@@b",
                  "2 CONT from the file",
                  "1 NOTE second note",
                  // 248 characters fill a CONT line; the cut keeps blanks
                  // away from the ends of the pieces. The CONC that goes on
                  // with a CONT belongs to the NOTE, as the CONT does.
                  "2 CONT " + std::string(248, 'x'),
                  "2 CONC xx end",
              }));
}

TEST(ModernExport, SexNamesWithoutSurnameAndUnusedRecords) {
    FixtureDatabase db;
    db.AddPerson("Plato", '?');                 // no SEX line: the import's unknown
    db.AddPerson("Not used", 'M');              // left out
    db.AddPerson("Anne Smith, Sr.", ' ');       // U; the comma stays in the name
    db.AddPerson("Charlotte Amalie Wilhelmina Louise Hesse", 'F');  // 40: no slashes
    // The import's form of "Gustaf /Smith/, Sr.": no surname is found, but
    // the suffix is, and has its NSFX line.
    db.AddPerson("Gustaf Smith , Sr.", 'M');
    EXPECT_EQ(Export(db), File({
                              "0 @I1@ INDI",
                              "1 NAME Plato",
                              "2 GIVN Plato",
                              "0 @I3@ INDI",
                              "1 NAME Anne /Smith/, Sr.",
                              "2 GIVN Anne",
                              "2 SURN Smith",
                              "2 NSFX Sr.",
                              "1 SEX U",
                              "0 @I4@ INDI",
                              "1 NAME Charlotte Amalie Wilhelmina Louise Hesse",
                              "2 GIVN Charlotte Amalie Wilhelmina Louise",
                              "2 SURN Hesse",
                              "1 SEX F",
                              "0 @I5@ INDI",
                              "1 NAME Gustaf Smith , Sr.",
                              "2 GIVN Gustaf Smith",
                              "2 NSFX Sr.",
                              "1 SEX M",
                          }));
}

TEST(ModernExport, FamiliesKeepTheirRealPartnersAndNoPointerLacksItsRecord) {
    FixtureDatabase db;
    const int child = db.AddPerson("Kid Brown", 'F');         // 1
    const int father = db.AddPerson("Tom Brown", 'M');        // 2
    const int unknown = db.AddPerson("*Unknown", 'F');        // 3
    const int stranger = db.AddPerson("Sam Green", 'M');      // 4
    const int m1 = db.AddMarriage(father, unknown);
    db.AddChild(m1, child);
    database::SetText(db.marriage(m1).EventDate(1), "1 JUN 1970");
    database::SetText(db.marriage(m1).EventDate(2), "2 JUN 1970");
    db.AddPlace(m1, 2, "Leeds", true);
    // A marriage its husband does not list: no FAM record, and the wife's
    // FAMS to it is not written either.
    const int m2 = db.AddMarriage(stranger, child, false);
    db.person(child).MarriageLinks[0] = database::EncodePackedNumber(m2);
    EXPECT_EQ(Export(db), File({
                              "0 @I1@ INDI",
                              "1 NAME Kid /Brown/",
                              "2 GIVN Kid",
                              "2 SURN Brown",
                              "1 SEX F",
                              "1 FAMC @F1@",
                              "0 @I2@ INDI",
                              "1 NAME Tom /Brown/",
                              "2 GIVN Tom",
                              "2 SURN Brown",
                              "1 SEX M",
                              "1 FAMS @F1@",
                              "0 @I4@ INDI",
                              "1 NAME Sam /Green/",
                              "2 GIVN Sam",
                              "2 SURN Green",
                              "1 SEX M",
                              "0 @F1@ FAM",
                              "1 HUSB @I2@",
                              "1 CHIL @I1@",
                              "1 MARR",
                              "2 DATE 1 JUN 1970",
                              "1 EVEN",
                              "2 TYPE Date after marriage",
                              "2 DATE 2 JUN 1970",
                              "2 PLAC Leeds",
                          }));
}

// A person keeps one parents' family; another family that lists the person
// as a child is answered by a FAMC before it, so no CHIL is one-way and the
// last FAMC, the one the 2.1 import keeps, is the parents' family.
TEST(ModernExport, AChildOfTwoFamiliesHasAFamcForEach) {
    FixtureDatabase db;
    const int child = db.AddPerson("Ann Lee", 'F');
    const int father = db.AddPerson("Bob Lee", 'M');
    const int foster = db.AddPerson("Cal Roe", 'M');
    const int m1 = db.AddMarriage(father, 0);
    const int m2 = db.AddMarriage(foster, 0);
    db.AddChild(m1, child);
    db.AddChild(m2, child);  // the parents' family: the link the person keeps
    EXPECT_EQ(Export(db), File({
                              "0 @I1@ INDI",
                              "1 NAME Ann /Lee/",
                              "2 GIVN Ann",
                              "2 SURN Lee",
                              "1 SEX F",
                              "1 FAMC @F1@",
                              "1 FAMC @F2@",
                              "0 @I2@ INDI",
                              "1 NAME Bob /Lee/",
                              "2 GIVN Bob",
                              "2 SURN Lee",
                              "1 SEX M",
                              "1 FAMS @F1@",
                              "0 @I3@ INDI",
                              "1 NAME Cal /Roe/",
                              "2 GIVN Cal",
                              "2 SURN Roe",
                              "1 SEX M",
                              "1 FAMS @F2@",
                              "0 @F1@ FAM",
                              "1 HUSB @I2@",
                              "1 CHIL @I1@",
                              "0 @F2@ FAM",
                              "1 HUSB @I3@",
                              "1 CHIL @I1@",
                          }));
}

TEST(ModernExport, AMissingTextFileIsNamedInTheSummary) {
    FixtureDatabase db;
    const int p = db.AddPerson("Ann Lee", 'F');
    db.AddMessage(p, "$$F1N1.TXT");
    ModernExportSummary summary;
    Export(db, {}, &summary);
    EXPECT_EQ(summary.missing_text_files, std::vector<std::string>{"F1N1.TXT"});
    EXPECT_EQ(summary.persons, 1);
}

// A message line that is only "@X@" is the pointer of a note record the
// import did not read: no record holds it, so it is not written; readers
// would take even "@@X@@" after NOTE for a pointer.
TEST(ModernExport, NotePointersWithoutTheirRecordAreLeftOut) {
    FixtureDatabase db;
    const int p = db.AddPerson("Ann Lee", 'F');
    db.AddMessage(p, "@N137@");
    db.AddMessage(p, "kept text");
    db.AddMessage(p, "@N2@   ");
    db.AddMessage(p, "a @b@ c");
    EXPECT_EQ(Export(db), File({
                              "0 @I1@ INDI",
                              "1 NAME Ann /Lee/",
                              "2 GIVN Ann",
                              "2 SURN Lee",
                              "1 SEX F",
                              "1 NOTE kept text",
                              "2 CONT a @@b@@ c",
                          }));
}

TEST(DateValue, GedcomDatesAndOtherTexts) {
    struct Case {
        const char* text;
        bool date;
    };
    const Case cases[] = {
        {"1954", true},          {"MAY 1954", true},        {"04 MAY 1954", true},
        {"31 APR 1954", false},  {"29 FEB 1900", true},     {"4 May 1954", false},
        {"04  MAY 1954", false}, {"ABT 1900", true},        {"BEF 12 JAN 1800", true},
        {"BET 1900 AND 1910", true}, {"BET 1900", false},   {"FROM 1900 TO 1910", true},
        {"TO 1910", true},       {"1699/00", true},         {"1056/1060", false},
        {"1056/106", false},     {"44 B.C.", false},        {"440 B.C.", true},
        {"INT 1900 (about)", true}, {"(any text)", true},   {"5 VEND 0010", false},
        {"95", false},           {"ABT", false},            {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsGedcomDateValue(c.text), c.date) << c.text;
    }
}

}  // namespace
}  // namespace gedcom
