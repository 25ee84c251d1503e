// Following record links.
#include "boxchart/chart_records.h"

#include "database/record_file.h"

namespace boxchart {

// Records count from 1, so the last one is still a link: with 5 records, 5 is followed and 6 is
// not.
std::optional<int> LinkedRecord(const database::PackedNumber& link, int count) {
    const std::optional<int> n = database::UsableLink(link);
    if (!n || *n > count)
        return std::nullopt;
    return n;
}

// Does not compare n with the record count itself; the caller must be ready for an empty result.
std::optional<database::PersonRecord> PersonNumbered(const database::Database& db, int n) {
    return database::ReadRecord(db.persons, n);
}

// Comes back empty in two cases, a link that LinkedRecord refuses and a record that ReadRecord
// does not deliver.
std::optional<database::PersonRecord> LinkedPerson(const database::Database& db,
                                                   const database::PackedNumber& link) {
    const std::optional<int> n = LinkedRecord(link, database::RecordCount(db.persons));
    if (!n)
        return std::nullopt;
    return database::ReadRecord(db.persons, *n);
}

std::optional<database::MarriageRecord> LinkedMarriage(const database::Database& db,
                                                       const database::PackedNumber& link) {
    const std::optional<int> n = LinkedRecord(link, database::RecordCount(db.marriages));
    if (!n)
        return std::nullopt;
    return database::ReadRecord(db.marriages, *n);
}

// A refused link and an unread location both end in the blanks, so callers can use the result
// without a test. The text is copied before the record goes out of scope.
std::string LinkedPlace(const database::Database& db, const database::PackedNumber& link) {
    const std::optional<int> n = LinkedRecord(link, database::RecordCount(db.locations));
    if (n) {
        if (const auto location = database::ReadRecord(db.locations, *n))
            return std::string(database::View(location->Place));
    }
    return std::string(40, ' ');
}

}  // namespace boxchart
