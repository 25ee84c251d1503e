#include "gedcom/gedcom_date.h"

#include "console/number_value.h"
#include "database/fixed_text.h"
#include "gedcom/import_line.h"

namespace gedcom {

namespace {

constexpr std::size_t kDateWidth = 15;
constexpr std::string_view kMonths = "___JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// `text` padded with spaces, or cut, to exactly 15 characters.
std::string Fifteen(std::string text) {
    text.resize(kDateWidth, ' ');
    return text;
}

// Columns of a 15-character text (1-based, inclusive).
std::string Cols(const std::string& s, std::size_t first, std::size_t last) {
    return std::string(Columns(s, first, last));
}

bool AllSpaces(const std::string& text) {
    return database::IsBlank(text);
}

// Stage 1: the 2.0 value as mmddyyyy, with a qualifier word in front.
std::string ReadValue(std::string_view line) {
    std::string prefix;
    std::string d;
    bool month_day_year = true;
    if (line.size() >= 16 && line[15] != ' ') {
        switch (line[15]) {
            case 'A':
                prefix = "ABT ";
                break;
            case 'B':
                prefix = "BEF ";
                break;
            case 'F':
                prefix = "AFT ";
                break;
            default:
                month_day_year = false;
                if (Columns(line, 8, 8) == "D") {
                    d = std::string(Columns(line, 18, 21)) + std::string(Columns(line, 9, 13)) +
                        std::string(Columns(line, 16, 17));
                } else {
                    d = std::string(Columns(line, 8, 22));
                }
                break;
        }
    }
    if (month_day_year) {
        d = prefix + std::string(Columns(line, 12, 15)) + std::string(Columns(line, 8, 11));
    }
    return Fifteen(d);
}

bool IsQualifier(const std::string& q) {
    const std::string word = database::ToCapitals(q);
    return word == "ABT" || word == "CIR" || word == "BEF" || word == "AFT";
}

bool IsDateCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == ' ' || c == '_' || c == '?';
}

// Stage 2: `s` again in form 1 to 6, or `s` as it came when it is not a
// date that can be.
std::string Reform(std::string s, int date_format) {
    // Shorter than a date, or reaching past column 12 (longer than a date
    // with its qualifier): left as it came.
    if (database::TrimRight(s).size() < 6 || !AllSpaces(Cols(s, 13, 15))) {
        return s;
    }
    const std::string stage1 = s;
    // A qualifier word in front (ABT, CIR, BEF, AFT) is set aside and put
    // back in front of the result.
    std::string q;
    if (console::NumberValue(s) <= 0) {
        const std::string first = Cols(s, 1, 3);
        if (IsQualifier(first)) {
            q = first;
            s = Cols(s, 4, 15) + "   ";
            if (s[0] == ' ') {
                q += ' ';
                s = Cols(s, 2, 15) + " ";
            }
        }
    }
    // After the qualifier, only the eight columns of mmddyyyy may be used ...
    if (!AllSpaces(Cols(s, 9, 15))) {
        return stage1;
    }
    // ... and they hold only digits, "-", spaces, "_" and "?".
    for (std::size_t i = 0; i < 8; ++i) {
        if (!IsDateCharacter(s[i])) {
            return stage1;
        }
    }
    // A two-digit year: mmddyy becomes mmdd19yy.
    if (s[7] == ' ') {
        if (s[6] != ' ' || s[5] == ' ') {
            return stage1;
        }
        s = Cols(s, 1, 4) + "19" + Cols(s, 5, 6) + Cols(s, 9, 15);
    }
    // The month's name; a month outside 1 to 12 is "___".
    const std::string month = Cols(s, 1, 2);
    const std::string day = Cols(s, 3, 4);
    const std::string year = Cols(s, 5, 8);
    long m = console::RoundedNumberValue(month);
    if (m < 0 || m > 12) {
        m = 0;
    }
    const std::string name(kMonths.substr(static_cast<std::size_t>(3 * m), 3));
    // The date in the chosen form.
    std::string o;
    switch (date_format) {
        case 1:
            o = day + "-" + name + "-" + year;
            break;
        case 2:
            o = day + " " + name + " " + year;
            break;
        case 3:
            o = month + "/" + day + "/" + year;
            break;
        case 4:
            o = month + "-" + day + "-" + year;
            break;
        case 5:
            o = name + "-" + day + "-" + year;
            break;
        case 6:
            o = name + " " + day + " " + year;
            break;
        default:
            return stage1;
    }
    o = Fifteen(o);
    // The qualifier goes in front; the date is cut to keep 15 characters.
    if (!q.empty()) {
        o = q + o.substr(0, kDateWidth - q.size());
    }
    return o;
}

}  // namespace

std::string ConvertGedcomDate(std::string_view line, int date_format) {
    const std::string stage1 = ReadValue(line);
    if (date_format == 0) {
        return stage1;
    }
    return Reform(stage1, date_format);
}

}  // namespace gedcom
