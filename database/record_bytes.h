// The byte-for-byte form of a record.
//
// Each record type is a struct of byte arrays laid out exactly as the record
// lies in its file, with no padding, so a record is its own bytes. Every
// record ends with the `EndMark` "*" and the `LineEnd` CR LF, so a database
// file can also be listed as text, one record per line.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace database {

inline constexpr char kEndMark = '*';
inline constexpr std::string_view kLineEnd = "\r\n";

// A record type: a trivially copyable struct of exactly `kLength` bytes.
template <class Record>
concept RecordLayout = std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record> &&
                           sizeof(Record) == Record::kLength
                       && alignof(Record) == 1;

template <RecordLayout Record>
std::string ToBytes(const Record& record) {
    std::string bytes(Record::kLength, ' ');
    std::memcpy(bytes.data(), &record, Record::kLength);
    return bytes;
}

// The record held by `bytes`; missing bytes at the end read as spaces and
// bytes past the record's length are ignored.
template <RecordLayout Record>
Record FromBytes(std::string_view bytes) {
    Record record;
    std::memset(&record, ' ', Record::kLength);
    std::memcpy(&record, bytes.data(),
                bytes.size() < Record::kLength ? bytes.size() : Record::kLength);
    return record;
}

}  // namespace database
