// A record number that the export counts up one record at a time, kept
// with its signed-number text (console/signed_number.h): " 9 " becomes
// " 10 ", " 99 " becomes " 100 ". The export shows the number of every
// record it passes, in order; adding one to the digits where they stand
// costs a compare or two, where making them anew takes a division for
// every two digits.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/signed_number.h"

namespace gedcom {

class RecordCounter {
public:
    // The most characters of the text: the sign's blank, the ten digits of
    // the largest int and the blank after them.
    static constexpr std::size_t kWidth = 12;

    // Counting from `first`, 0 or more.
    explicit RecordCounter(int first) : value_(first) {
        std::memset(text_, ' ', kWidth);
        const console::SignedNumberText text(first);
        const std::string_view made = text.view();
        start_ = kWidth - made.size();
        made.copy(text_ + start_, made.size());
    }

    int value() const { return value_; }
    // The signed-number text of value().
    std::string_view text() const { return std::string_view(text_ + start_, kWidth - start_); }
    // The text at the end of kWidth bytes at `out`, blanks before it, all
    // of them copied at once; returns where the text begins.
    char* PutRightAligned(char* out) const {
        std::memcpy(out, text_, kWidth);
        return out + start_;
    }

    void Next() {
        ++value_;
        // From the last digit back, nines become zeros; the first digit
        // that is not a nine goes up by one, or where every digit was a
        // nine a 1 takes the sign's blank and a new blank goes before it.
        std::size_t at = kWidth - 2;
        while (text_[at] == '9') {
            text_[at] = '0';
            --at;
        }
        if (text_[at] == ' ') {
            text_[at] = '1';
            text_[--start_] = ' ';
        } else {
            ++text_[at];
        }
    }

private:
    int value_;
    char text_[kWidth];
    std::size_t start_;
};

}  // namespace gedcom
