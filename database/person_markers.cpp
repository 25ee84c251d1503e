#include "database/person_markers.h"

namespace database {

bool NameStartsWith(const PersonRecord& person, std::string_view marker) {
    // Compared in place, a to z as capitals: the export asks this of every
    // person twice.
    const std::string_view name = View(person.Name);
    if (marker.size() > name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < marker.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != marker[i]) {
            return false;
        }
    }
    return true;
}

bool IsEmptyPerson(const PersonRecord& person) {
    return IsBlank(person.Name);
}

bool IsNotUsedPerson(const PersonRecord& person) {
    return NameStartsWith(person, kNotUsedMarker);
}

bool IsUnknownPlaceholder(const PersonRecord& person) {
    return NameStartsWith(person, kUnknownMarker);
}

}  // namespace database
