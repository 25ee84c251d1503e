// Writes the starting corpora of the fuzz targets: terminal key sequences,
// options and macro files, small databases built record by record, and
// GEDCOM files, each packed into the input form of its target.
//
//   sw_fuzz_make_seeds CORPUS_DIR GEDCOM_DIR
//
// CORPUS_DIR gets one directory per target (key_decoder, options, ...);
// GEDCOM_DIR holds the real GEDCOM files the import seeds start from; the
// hand-written 2.0 files are taken from its sibling directory gedcom20.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/marriage_record.h"
#include "database/packed_number.h"
#include "database/person_record.h"
#include "fuzz/input_parts.h"
#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "tests/support/database_builder.h"

namespace {

namespace fs = std::filesystem;

// Makes the target's directory on demand and replaces a seed of the same name, so the program can
// be run again over an existing corpus. Binary mode matters because seeds hold NUL bytes and
// "\r\n" line ends that must arrive unchanged.
void Save(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, the same as an empty file; callers test
// `empty()` to skip it.
std::string Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- Key decoder: one step program per terminal's keys. ---

std::string Raw(const std::string& bytes) {
    std::string step;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::string piece = bytes.substr(at, 16);
        step += static_cast<char>(((piece.size() - 1) << 2) | 0);
        step += piece;
    }
    return step;
}
// Kind 3, always a single step. The six length bits reach 64 bytes at most, and `bytes` must not
// be empty, since the length less one would wrap. ESC [ A gives the leading byte 2 << 2 | 3 = 11.
std::string Split(const std::string& bytes) {
    return std::string(1, static_cast<char>(((bytes.size() - 1) << 2) | 3)) + bytes;
}
// Kind 1, with the same limits as `Split`: 1 to 64 bytes. "ab" gives the leading byte 1 << 2 | 1 =
// 5.
std::string Text(const std::string& text) {
    return std::string(1, static_cast<char>(((text.size() - 1) << 2) | 1)) + text;
}
// Kind 2 with zero length bits; no bytes follow it.
const std::string kTimeout(1, '\x02');

void KeySeeds(const fs::path& dir) {
    // Held as a string and joined with `+`, because in a single literal such as "\x1ba" the letter
    // would be taken as another hex digit.
    const std::string e = "\x1b";
    const std::vector<std::pair<std::string, std::vector<std::string>>> terminals = {
        {"tmux", {e + "OP", e + "OQ", e + "[15~", e + "[21~", e + "[1;5P", e + "[21;3~", e + "[A",
                  e + "[1~", e + "[4~", e + "[2~", e + "[3~", "\t", e + "[Z", "\x7f", "\r",
                  e + "a", e + "S"}},
        {"xterm", {e + "[H", e + "[F", e + "OH", e + "OF", e + "OA", e + "[1;2P", e + "[11;5~"}},
        {"linux", {e + "[[A", e + "[[B", e + "[[E", "\x08", "\n"}},
        {"rxvt", {e + "[11~", e + "[14~", e + "[11^", e + e + "[21~", e + "[7~", e + "[8~",
                  e + "[2$", e + "[3@"}},
        {"vte", {e + "O1;5P", e + "O5P", e + "OM", e + "[?1;2c", e + "[200~"}},
    };
    for (const auto& [name, keys] : terminals) {
        std::string program;
        for (const std::string& key : keys) {
            // Text directly after the key checks that the decoder stops at the key's last byte and
            // does not swallow what follows. The second seed below sends the same keys as split
            // steps, with no text between them.
            program += Raw(key) + Text("ab") + kTimeout;
        }
        Save(dir, name, program);
        std::string split;
        for (const std::string& key : keys) {
            split += Split(key) + kTimeout;
        }
        Save(dir, name + "-split", split);
    }
    Save(dir, "esc-then-text", Raw(e) + kTimeout + Text("John Smith") + Raw(e) + Text("x"));
    // Besides whole characters, this holds a two-byte lead alone (c3), two bytes of a three-byte
    // character (e2 94), each followed by a timeout, and ff fe, which can never occur in UTF-8.
    Save(dir, "utf8", Raw("L\xc3\xa4mmerhirt \xe2\x94\x80") + Text("\x84\x94\x81\xc4\xb3") +
                          Raw("\xc3") + kTimeout + Raw("\xe2\x94") + kTimeout + Raw("\xff\xfe"));
    // The sequence is 2 + 40 + 1 = 43 bytes, so `Raw` spreads it over three steps of 16, 16 and 11
    // bytes.
    Save(dir, "long-sequence", Raw(e + "[" + std::string(40, '1') + "~") + Text("ok") + kTimeout);
}

// --- Options: FOPTIONS.DT4 and ALTKEYS.DT4. ---

std::string AltKeys(const std::vector<std::string>& macros) {
    std::string file;
    for (int k = 0; k < 35; ++k) {
        std::string text = k < static_cast<int>(macros.size()) ? macros[k] : "<";
        text.resize(40, ' ');
        file += text + "*\r\n";
    }
    return file;
}

void OptionsSeeds(const fs::path& dir) {
    options::OptionsFile colour;
    options::SetDefaultOptions(colour, true);
    options::OptionsFile mono;
    options::SetDefaultOptions(mono, false);
    mono.SetPathF("SUB");
    options::OptionsFile odd;
    options::SetDefaultOptions(odd, true);
    odd[options::Setting::Grfsp] = 100;
    odd[options::Setting::Caplk] = 1;
    odd[options::Setting::CRLF] = 2;
    odd[options::Setting::Outpt] = 2;
    odd[options::Setting::Comp2] = -27;
    odd.SetPathF("c:\\data");
    odd.SetCaption(options::Caption::Othr5, "Occupation:");
    std::string nul_init = options::EncodeOptionsFile(colour);
    // The index is 858 + 6 = 864, so the encoded file must be longer than that. The string keeps
    // its length with a NUL inside, and `JoinParts` appends by size, so the bytes after it are
    // kept too.
    nul_init[13 * 66 + 6] = '\0';  // Init1 starting with a NUL byte

    const std::string keys = AltKeys({"John Smith<", "Stemwick<", "<", "C:\\SW\\<"});
    Save(dir, "defaults", fuzz::JoinParts({options::EncodeOptionsFile(colour), keys, "\x01"}));
    // 1504 is one byte less than `AltKeys` makes, so only the final "\n" is lost.
    Save(dir, "monochrome-sub",
         fuzz::JoinParts({options::EncodeOptionsFile(mono), keys.substr(0, 1504), "\x22"}));
    // Two parts only, so a reader that asks `SplitInput` for three finds the third absent, which
    // differs from an empty one.
    Save(dir, "cut-values", fuzz::JoinParts({options::EncodeOptionsFile(odd), keys + "extra"}));
    Save(dir, "init-nul", fuzz::JoinParts({nul_init, "<*\r\n"}));
    Save(dir, "one-short",
         fuzz::JoinParts({options::EncodeOptionsFile(colour).substr(0, 1121), keys}));
    // With no bytes at all, `SplitInput` still yields a first part, present but empty; the others
    // are absent.
    Save(dir, "missing", "");
}

// --- Databases built record by record. ---

// A person's date of event slot 1-5.
void SetDate(DatabaseBuilder& db, int p, int slot, const std::string& date) {
    database::SetText(db.person(p).EventDate(slot), date);
}

// One couple with one dated event each way: a person's date and place, two message lines and a
// marriage date. The builder starts empty, so the marriage just added is `marriages[0]`.
DatabaseBuilder SmallExample() {
    DatabaseBuilder db;
    const int john = db.AddPerson("John Henry Smith", 'M');
    const int mary = db.AddPerson("Mary Jones", 'F');
    SetDate(db, john, 1, "04 MAY 1954");
    db.AddPlace(john, 1, "Rome, Italy");
    db.AddMessage(john, "first message line");
    db.AddMessage(john, "second message line");
    const int m = db.AddMarriage(john, mary);
    database::SetText(db.marriages[0].EventDate(1), "12 JUN 1975");
    (void)m;
    return db;
}

// Starts with a regular family of three generations, then adds records whose links are missing,
// one-sided or out of range. The order of the calls settles the record numbers, so a person or
// marriage inserted in the middle shifts the later ones and changes every seed made from it.
DatabaseBuilder ThreeGenerations() {
    DatabaseBuilder db;
    const int adam = db.AddPerson("Adam Van Buren Jr.", 'M');
    const int eve = db.AddPerson("Eve Mary Miller", 'F');
    const int m1 = db.AddMarriage(adam, eve);
    db.AddPlace(m1, 1, "Boston, Suffolk, Massachusetts", /*of_marriage=*/true);
    // Fills all five event slots, with dates from 11 JAN 1900 to 15 JAN 1900, so that each slot
    // can be told apart in the output.
    for (int slot = 1; slot <= 5; ++slot) {
        SetDate(db, adam, slot, "1" + std::to_string(slot) + " JAN 1900");
        db.AddPlace(adam, slot, "Place " + std::to_string(slot));
    }
    database::SetText(db.person(adam).RefNumber, "REF-1");
    database::SetText(db.person(adam).Occupation, "Farmer");
    db.AddMessage(adam, "a note");
    db.AddMessage(adam, "");
    db.AddMessage(adam, "$$NOTES.TXT");
    db.AddMessage(adam, "after the text file");
    for (int c = 0; c < 4; ++c) {
        const int child = db.AddPerson("Child" + std::to_string(c) + " Van Buren", c % 2 ? 'F' : 'M');
        db.AddChild(m1, child);
        if (c == 0) {
            const int wife = db.AddPerson("Ann O'Hara", 'F');
            const int m2 = db.AddMarriage(child, wife);
            const int grandchild = db.AddPerson("Grand Child Van Buren II", '?');
            db.AddChild(m2, grandchild);
        }
    }
    db.AddPerson("Not used", ' ');
    const int unknown = db.AddPerson("*Unknown", 'F');
    const int m3 = db.AddMarriage(adam, unknown);
    // Marriage numbers count from 1 and the vector from 0, hence the `- 1`. Writing the field
    // directly makes it hold this person's number whatever `AddMarriage` stored.
    db.marriages[static_cast<std::size_t>(m3 - 1)].Wife = database::EncodePackedNumber(unknown);
    const int lone = db.AddPerson("Prince", 'M');
    const int m4 = db.AddMarriage(0, lone);  // no husband
    db.person(lone).MarriageLinks[1] = database::EncodePackedNumber(99);  // past the file
    (void)m4;
    // Pushing the record directly bypasses `AddMarriage`, so nothing adds the marriage to the
    // husband's own links. The number must be taken before the push, while the size is still one
    // less. Child 1000 lies far past the eleven people added here.
    const int m5 = static_cast<int>(db.marriages.size()) + 1;  // husband does not list it
    db.marriages.push_back(database::BlankMarriageRecord(m5));
    db.marriages.back().Husband = database::EncodePackedNumber(eve);
    db.marriages.back().Children[0] = database::EncodePackedNumber(1000);
    db.person(eve).EventPlace(2) = {static_cast<char>(200), static_cast<char>(200)};  // wraps
    return db;
}

// Holds a line of blanks only and a last line without a line end, two edge cases for whatever
// reads the text.
const std::string kNotes = "first text line\r\nsecond text line\r\n  \r\na new note\r\nlast";

void DatabaseSeeds(const fs::path& export_dir, const fs::path& chart_dir) {
    const DatabaseBuilder small = SmallExample();
    const DatabaseBuilder family = ThreeGenerations();
    // A copy, so that `family` stays whole for the other seeds. Changing its first and fourth
    // files leaves the rest consistent with them.
    std::vector<std::string> cut = family.Files();
    cut[0] = cut[0].substr(0, cut[0].size() - 100);  // a last person cut short
    cut[3] += "12345";                                  // a stray tail

    // The parts must keep this order, as `SplitInput` tells them apart by position alone: control
    // bytes, database files, closing text.
    auto with = [](std::string first, std::vector<std::string> files, std::string last) {
        std::vector<std::string> parts{std::move(first)};
        parts.insert(parts.end(), files.begin(), files.end());
        parts.push_back(std::move(last));
        return fuzz::JoinParts(parts);
    };
    Save(export_dir, "small-example", with("", small.Files(), ""));
    Save(export_dir, "three-generations", with("", family.Files(), kNotes));
    Save(export_dir, "cut-short", with("", cut, kNotes));
    // The same layout as `DiskFull` appends: 1, then the room as high and low byte, 0x01 and 0x2c,
    // which is 256 + 44 = 300.
    Save(export_dir, "disk-full", with("\x01\x01\x2c", family.Files(), kNotes));
    Save(export_dir, "io-error", with("\x03\x00\x10", small.Files(), ""));
    // Six empty parts leave just five ten-byte markers, 50 bytes in all, so each part is present
    // but empty, unlike in the empty "missing" seed of the options.
    Save(export_dir, "empty", with("", {"", "", "", ""}, ""));

    // The chart: the files, the name index, and the keys' choices.
    const std::string small_index = "SMITHJOHN JONESMARY ";
    std::string family_index;
    for (const database::PersonRecord& p : family.persons) {
        family_index += std::string(database::View(p.Name).substr(0, 10));
    }
    // The control part: the device (F9 presses), then the person answer.
    Save(chart_dir, "small-example", with("\x01" "1", small.Files(), small_index));
    Save(chart_dir, "three-generations", with("\x01" "1", family.Files(), family_index));
    Save(chart_dir, "pages-by-name", with("\x02" "Van Buren", family.Files(), family_index));
    Save(chart_dir, "long-lines", with("\x03" "4", family.Files(), family_index));
    Save(chart_dir, "printer", with("\x00" "1", family.Files(), family_index));
    // Index entries are ten bytes wide, so 25 bytes hold two of them and half of the third.
    Save(chart_dir, "index-short", with("\x01" "Eve", family.Files(), family_index.substr(0, 25)));
    Save(chart_dir, "cut-short", with("\x01" "2", cut, family_index));
}

// --- GEDCOM imports: a control part, an old database and the file. ---
//
// The control part (see import_target.h): the answers (date format, title
// placement), then whether and when the disk fills up.

std::string Answers(int date_format, int title_placement) {
    return std::string(1, static_cast<char>(date_format | (title_placement - 1) << 3));
}
// Adds three bytes: 1 for a full disk or 3 for an I/O error, then the room, high byte first. A
// room of 1500 becomes 5 and 220, as 5 * 256 + 220 = 1500; two bytes hold at most 65535.
std::string DiskFull(const std::string& answers, int room, bool io_error) {
    return answers + static_cast<char>(io_error ? 3 : 1) + static_cast<char>(room >> 8) +
           static_cast<char>(room & 255);
}

void ImportSeeds(const fs::path& dir21, const fs::path& dir20, const fs::path& gedcom_dir) {
    const DatabaseBuilder small = SmallExample();
    auto with = [](std::string control, std::vector<std::string> files, std::string gedcom) {
        std::vector<std::string> parts{std::move(control)};
        parts.insert(parts.end(), files.begin(), files.end());
        parts.push_back(std::move(gedcom));
        return fuzz::JoinParts(parts);
    };
    const std::vector<std::string> empty = {"", "", "", ""};
    for (const char* name : {"shakespeare.ged", "bach.ged", "gramps-sample.ged", "allged.ged",
                             "TGC55CLF.ged", "kennedy.ged"}) {
        const std::string file = Load(gedcom_dir / name);
        // A missing file costs only its own seed; the message names it and the loop goes on.
        if (file.empty()) {
            std::fprintf(stderr, "missing %s\n", name);
            continue;
        }
        // "bach.ged" gives the seed "bach-empty-db.ged": the file's own ending
        // kept last, so that tools see a GEDCOM text and not project prose.
        std::string seed(name);
        seed.insert(seed.size() - 4, "-empty-db");
        Save(dir21, seed, with(Answers(0, 1), empty, file));
    }
    // The export's own dialect, into a database that has people already.
    const std::string own =
        "0 HEAD\r\n1 SOUR Stemwick 4.3\r\n0 @I1@ INDI\r\n1 NAME John Henry /Smith/\r\n"
        "1 TITL Jr.\r\n1 SEX M\r\n1 OCCU Farmer\r\n1 BIRT\r\n2 DATE 04 MAY 1954\r\n"
        "2 PLAC Boston,Suffolk,,Massachusetts\r\n1 REFN 17\r\n1 NOTE one\r\n2 CONT two\r\n"
        "2 CONT three\r\n2 CONT four\r\n2 CONT five\r\n2 CONT six\r\n1 NOTE seven\r\n"
        "1 FAMS @F1@\r\n1 FAMS @F2@\r\n0 @I2@ INDI\r\n1 NAME /Jones/\r\n1 SEX F\r\n"
        "1 FAMS @F1@\r\n0 @I3@ INDI\r\n1 NAME Kid //\r\n1 FAMC @F1@\r\n1 CHEC\r\n2 X y\r\n"
        "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 MARR\r\n"
        "2 DATE 12 JUN 1975\r\n2 PLAC ,Rome\r\n0 @F2@ FAM\r\n1 HUSB @I1@\r\n"
        "0 @F7@ FAM\r\n1 WIFE @I9@\r\n0 TRLR\r\n";
    Save(dir21, "own-dialect-old-db", with(Answers(0, 2), small.Files(), own));
    Save(dir21, "own-dialect-disk-full", with(DiskFull(Answers(0, 3), 512, false), small.Files(), own));
    Save(dir21, "own-dialect-io-error", with(DiskFull(Answers(0, 1), 1500, true), small.Files(), own));
    // The first 300 bytes end just after "0 " of the second person's line, so the first person
    // still names @F1@ and @F2@ while neither family record is there.
    Save(dir21, "cut-file", with(Answers(0, 3), small.Files(), own.substr(0, 300)));

    const std::string old =
        "0 HEAD\r\n0 @1@INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 BIRT\r\n"
        "2 DATE 19540504A\r\n2 PLAC ,Boston\r\n1 RFN 123\r\n1 NOTE one\r\n1 CONT two\r\n"
        "1 FAMI\r\n@1@\r\n1 CHEC\r\n0 @2@INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n"
        "1 FAMI\r\n@1@\r\n0 @3@INDI\r\n1 NAME _____ /Smith/\r\n1 PARE\r\n@1@\r\n1 SIBL\r\n"
        "@4@\r\n0 @4@INDI\r\n1 NAME Ann /Smith/\r\n1 PARE\r\n@1@\r\n1 DEAT\r\n"
        "2 DATE 19800000\r\n0 @1@FAMI\r\n1 HUSB\r\n@1@\r\n2 OTHE\r\n@5@\r\n1 WIFE\r\n@2@\r\n"
        "1 CHIL\r\n@3@\r\n1 MARR\r\n2 DATE 19750612\r\n2 PLAC Rome\r\n0 EOF\r\n";
    // The placement follows from the format: 0, 1 and 6 give 1, 2 and 1 + 6 % 4 = 3, and so the
    // control bytes 0, 9 and 22. Only format 1 imports into a database that already has people.
    for (const int format : {0, 1, 6}) {
        Save(dir20, "hand-written-format-" + std::to_string(format),
             with(Answers(format, 1 + format % 4), format == 1 ? small.Files() : empty, old));
    }
    // The hand-written 2.0 files of the tests, beside the GEDCOM directory.
    for (const char* name : {"family.ged", "other_marriages.ged", "sibling_loop.ged"}) {
        const std::string file = Load(gedcom_dir / ".." / "gedcom20" / name);
        // These files are optional: an unreadable one is skipped without a message.
        if (!file.empty()) {
            Save(dir20, std::string(name) + "-old-db", with(Answers(3, 2), small.Files(), file));
        }
    }
    Save(dir20, "hand-written-disk-full", with(DiskFull(Answers(2, 1), 700, false), small.Files(), old));
    // Each person names the other as sibling, so following those links alone leads back to the
    // start; the family lists only the first as a child.
    Save(dir20, "sibling-loop",
         with(Answers(2, 1), empty,
              "0 @1@INDI\r\n1 SIBL\r\n@2@\r\n0 @2@INDI\r\n1 SIBL\r\n@1@\r\n0 @1@FAMI\r\n"
              "1 CHIL\r\n@1@\r\n0 EOF\r\n"));
}

}  // namespace

// A wrong argument count returns 2 before anything is written. A missing GEDCOM file does not
// change the exit status, so look at stderr to see whether all the import seeds were made.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR GEDCOM_DIR\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    KeySeeds(corpus / "key_decoder");
    OptionsSeeds(corpus / "options");
    DatabaseSeeds(corpus / "export_database", corpus / "chart_database");
    ImportSeeds(corpus / "import_gedcom21", corpus / "import_gedcom20", argv[2]);
    return 0;
}
