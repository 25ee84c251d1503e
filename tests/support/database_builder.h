// A database made in memory, record by record: persons, marriages with
// their children, places and message lines, each linked from its owner as
// the programs link them. The four files' bytes come out in their order.
//
// Header only and free of the test framework, so that the fuzz seed maker
// builds its databases with it too.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/packed_number.h"
#include "database/person_record.h"
#include "database/record_bytes.h"

class DatabaseBuilder {
public:
    // Appends a person; returns its number.
    int AddPerson(std::string_view name, char sex = ' ') {
        persons.push_back(database::BlankPersonRecord(static_cast<int>(persons.size()) + 1));
        database::SetText(persons.back().Name, name);
        persons.back().Sex = sex;
        return static_cast<int>(persons.size());
    }

    // Appends a marriage of `husband` and `wife` (0: none), listed in their
    // first free `MarriageLinks` entries when `link_spouses`.
    int AddMarriage(int husband, int wife, bool link_spouses = true) {
        const int m = static_cast<int>(marriages.size()) + 1;
        marriages.push_back(database::BlankMarriageRecord(m));
        if (husband > 0) {
            marriages.back().Husband = database::EncodePackedNumber(husband);
            if (link_spouses) {
                AddLink(person(husband).MarriageLinks, m);
            }
        }
        if (wife > 0) {
            marriages.back().Wife = database::EncodePackedNumber(wife);
            if (link_spouses) {
                AddLink(person(wife).MarriageLinks, m);
            }
        }
        return m;
    }

    void AddChild(int m, int child) {
        AddLink(marriage(m).Children, child);
        person(child).ParentsLink = database::EncodePackedNumber(m);
    }

    // A place for person slot 1-5 (or, with `of_marriage`, marriage slot
    // 1-2); returns the location's number.
    int AddPlace(int owner, int slot, std::string_view place, bool of_marriage = false) {
        const int n = static_cast<int>(locations.size()) + 1;
        locations.push_back(database::NewLocationRecord(
            n, owner, of_marriage ? slot + database::kFirstMarriageSlot - 1 : slot, place));
        const database::PackedNumber link = database::EncodePackedNumber(n);
        if (of_marriage) {
            marriage(owner).EventPlace(slot) = link;
        } else {
            person(owner).EventPlace(slot) = link;
        }
        return n;
    }

    // A message line of `owner`, in its first free `MessageLinks` entry.
    int AddMessage(int owner, std::string_view text) {
        const int n = static_cast<int>(messages.size()) + 1;
        messages.push_back(database::NewMessageLine(n, owner, text));
        AddLink(person(owner).MessageLinks, n);
        return n;
    }

    database::PersonRecord& person(int n) { return persons.at(static_cast<std::size_t>(n - 1)); }
    database::MarriageRecord& marriage(int m) {
        return marriages.at(static_cast<std::size_t>(m - 1));
    }

    template <class Record>
    static std::string Bytes(const std::vector<Record>& records) {
        std::string bytes;
        for (const Record& record : records) {
            bytes += database::ToBytes(record);
        }
        return bytes;
    }

    // The bytes of FAMLFILE.DT4, MARRFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4.
    std::vector<std::string> Files() const {
        return {Bytes(persons), Bytes(marriages), Bytes(messages), Bytes(locations)};
    }

    std::vector<database::PersonRecord> persons;
    std::vector<database::MarriageRecord> marriages;
    std::vector<database::MessageLine> messages;
    std::vector<database::LocationRecord> locations;

private:
    template <std::size_t N>
    static void AddLink(std::array<database::PackedNumber, N>& links, int n) {
        for (database::PackedNumber& link : links) {
            if (link == database::kNoLink) {
                link = database::EncodePackedNumber(n);
                return;
            }
        }
    }
};
