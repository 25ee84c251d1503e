/*
 * Decides whether a date text already follows the GEDCOM grammar, working on views into the
 * caller's text. IsGedcomDateValue tells the forms apart by parentheses or the first word, splits
 * the text into words and gives each range that must be a date to IsDate. IsDate works from the
 * back, year first, because the month and the day may be absent.
 */
#include "gedcom/date_value.h"

#include <array>
#include <vector>

namespace gedcom {

namespace {

// The position of a month here is also its index in kDaysInMonth, so both tables must keep the
// same order.
constexpr std::array<std::string_view, 12> kMonths = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// The most days each month can have (February in a leap year).
constexpr std::array<int, 12> kDaysInMonth = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Expects digits only and does not check for overflow; IsDate calls it with one or two digits, so
// the result is at most 99.
int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) {
        n = n * 10 + (c - '0');
    }
    return n;
}

// The words of `text`, split at single blanks; nothing when the text has a
// blank at either end or two blanks in a row.
bool SplitWords(std::string_view text, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        // At the last word `blank` is npos, and substr cuts the overlong count to the rest of the
        // text. After a blank at the very end, start equals the text's size, which gives an empty
        // word and so false.
        const std::string_view word = text.substr(start, blank - start);
        if (word.empty()) {
            return false;
        }
        words.push_back(word);
        if (blank == std::string_view::npos) {
            return true;
        }
        start = blank + 1;
    }
}

int MonthIndex(std::string_view word) {
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (word == kMonths[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsYear(std::string_view word) {
    const std::size_t slash = word.find('/');
    // "1699/00" is tested as "1699" and "00"; without a slash the count is npos and the whole word
    // is the year.
    const std::string_view year = word.substr(0, slash);
    if (!AllDigits(year) || year.size() < 3 || year.size() > 4) {
        return false;
    }
    if (slash == std::string_view::npos) {
        return true;
    }
    const std::string_view next = word.substr(slash + 1);
    return next.size() == 2 && AllDigits(next);
}

// A date of the words [first, last).
bool IsDate(const std::vector<std::string_view>& words, std::size_t first, std::size_t last) {
    // The size test protects the index when the range is empty, as before AND in "BET AND 1850";
    // the count of 0 is then refused below.
    if (last > first && words[last - 1] == "B.C.") {
        --last;
    }
    const std::size_t count = last - first;
    if (count < 1 || count > 3 || !IsYear(words[last - 1])) {
        return false;
    }
    if (count == 1) {
        return true;
    }
    const int month = MonthIndex(words[last - 2]);
    if (month < 0) {
        return false;
    }
    if (count == 2) {
        return true;
    }
    const std::string_view day = words[first];
    // The length is tested before Number is called. "31 APR 1850" fails here because April's limit
    // is 30.
    return AllDigits(day) && day.size() <= 2 && Number(day) >= 1 &&
           Number(day) <= kDaysInMonth[static_cast<std::size_t>(month)];
}

// Where `word` stands in [first, last), or `last`.
std::size_t Find(const std::vector<std::string_view>& words, std::size_t first, std::size_t last,
                 std::string_view word) {
    for (std::size_t i = first; i < last; ++i) {
        if (words[i] == word) {
            return i;
        }
    }
    return last;
}

}  // namespace

bool IsDatePhrase(std::string_view text) {
    return text.size() >= 2 && text.front() == '(' && text.back() == ')';
}

bool IsGedcomDateValue(std::string_view text) {
    if (IsDatePhrase(text)) {
        // The first closing parenthesis must be the last character, so "(A) (B)" is refused.
        return text.find(')') == text.size() - 1;
    }
    // An interpreted date: INT, a date, and a phrase.
    if (text.substr(0, 4) == "INT ") {
        const std::size_t open = text.find(" (");
        if (open == std::string_view::npos || !IsDatePhrase(text.substr(open + 1))) {
            return false;
        }
        std::vector<std::string_view> words;
        // In "INT 1850 (ABOUT)" open is 8, so four characters from position 4 give "1850". In "INT
        // (X)" open is 3 and the count wraps round to a huge value; substr then takes "(X)", which
        // IsDate refuses.
        return SplitWords(text.substr(4, open - 4), words) && IsDate(words, 0, words.size());
    }
    std::vector<std::string_view> words;
    if (!SplitWords(text, words)) {
        return false;
    }
    const std::size_t n = words.size();
    // SplitWords returns true only after storing at least one word, so words[0] exists.
    const std::string_view first = words[0];
    if (first == "ABT" || first == "CAL" || first == "EST" || first == "BEF" || first == "AFT") {
        return IsDate(words, 1, n);
    }
    if (first == "BET") {
        const std::size_t and_at = Find(words, 1, n, "AND");
        // Find returns n when AND is missing; testing that first keeps and_at + 1 from passing the
        // end of the range.
        return and_at < n && IsDate(words, 1, and_at) && IsDate(words, and_at + 1, n);
    }
    if (first == "FROM") {
        const std::size_t to_at = Find(words, 1, n, "TO");
        if (to_at == n) {
            return IsDate(words, 1, n);
        }
        return IsDate(words, 1, to_at) && IsDate(words, to_at + 1, n);
    }
    if (first == "TO") {
        return IsDate(words, 1, n);
    }
    return IsDate(words, 0, n);
}

}  // namespace gedcom
