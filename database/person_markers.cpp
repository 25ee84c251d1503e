#include "database/person_markers.h"

namespace database {

bool NameStartsWith(const PersonRecord& person, std::string_view marker) {
    const std::string_view name = View(person.Name);
    return marker.size() <= name.size() && ToCapitals(name.substr(0, marker.size())) == marker;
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
