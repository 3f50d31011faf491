// model_file.cpp - the model coefficient file: the number rules and the reader.
#include "model_file.h"

#include "regular_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <unistd.h>

namespace norvane {

namespace {

constexpr int kLinesPerBlock = 13;
constexpr int kFields = 13;
constexpr int kFieldWidth = 8;
constexpr std::size_t kMaxLine = 255;
// No model file comes near this: a longer line (a file without line ends, a sparse file) is
// taken as unreadable instead of being read to its end.
constexpr std::size_t kMaxLineRead = 64 * 1024;
constexpr std::size_t kMarkPosition = 6; // the 7th character of a line
constexpr char kEndOfFile = 26;

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The "C" locale, so that numbers read the same whatever the process locale says; made when
// the library is loaded.
const locale_t kCLocale = [] {
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c != static_cast<locale_t>(0) ? c : LC_GLOBAL_LOCALE;
}();

// Reads a text file line by line through a fixed buffer, without the heap.
class LineReader {
  public:
    explicit LineReader(int fd) noexcept : Fd(fd) {}

    // Reads the next line (at most kMaxLine characters kept, the rest skipped) into line and
    // its length into length. Past the end of the file, lines are empty. False on a read error
    // and on a line longer than kMaxLineRead characters.
    bool Next(char (&line)[kMaxLine], std::size_t& length) noexcept {
        length = 0;
        std::size_t total = 0;
        int c;
        while ((c = Get()) >= 0) {
            if (c == '\r') {
                if (Peek() == '\n')
                    Get();
                return true;
            }
            if (c == '\n')
                return true;
            if (++total > kMaxLineRead)
                return false;
            if (length < kMaxLine)
                line[length++] = static_cast<char>(c);
        }
        return c != kError;
    }

  private:
    static constexpr int kEnd = -1;
    static constexpr int kError = -2;

    int Peek() noexcept {
        if (!Fill())
            return Failed ? kError : kEnd;
        return static_cast<unsigned char>(Buffer[Pos]);
    }
    int Get() noexcept {
        const int c = Peek();
        if (c >= 0)
            ++Pos;
        return c;
    }
    // Makes a character available; false at the end of the file or on an error.
    bool Fill() noexcept {
        if (Ended)
            return false;
        if (Pos == Size) {
            ssize_t n;
            do
                n = ::read(Fd, Buffer, sizeof Buffer);
            while (n < 0 && errno == EINTR);
            if (n <= 0) {
                Ended = true;
                Failed = n < 0;
                return false;
            }
            Pos = 0;
            Size = static_cast<std::size_t>(n);
        }
        if (Buffer[Pos] == kEndOfFile) {
            Ended = true;
            return false;
        }
        return true;
    }

    int Fd;
    char Buffer[4096];
    std::size_t Pos = 0;
    std::size_t Size = 0;
    bool Ended = false;
    bool Failed = false;
};

// Reads the 13 lines of one block into table; mark is the file's decimal mark, taken from each
// line when takeMark is set.
bool ReadBlock(LineReader& reader, double (&table)[13][13], char decimalSeparator, bool takeMark,
               char& mark) noexcept {
    for (int n = 0; n < kLinesPerBlock; ++n) {
        char line[kMaxLine];
        std::size_t length = 0;
        if (!reader.Next(line, length))
            return false;
        if (takeMark)
            mark = length > kMarkPosition ? line[kMarkPosition] : '\0';
        if (mark != decimalSeparator)
            for (std::size_t i = 0; i < length; ++i)
                if (line[i] == mark)
                    line[i] = decimalSeparator;
        const std::string_view text(line, length);
        for (int m = 0; m < kFields; ++m) {
            const std::size_t start = static_cast<std::size_t>(m) * kFieldWidth;
            const std::string_view field = start < length ? text.substr(start, kFieldWidth) : "";
            const auto value = ReadNumberField(field, decimalSeparator);
            if (!value)
                return false;
            table[n][m] = *value;
        }
    }
    return true;
}

} // namespace

std::optional<double> ReadNumberField(std::string_view field, char decimalSeparator) noexcept {
    // The field is copied in the "C" notation (point, 'e') and converted by strtod_l; a field
    // has at most 8 characters in a file, but any length is accepted here.
    char text[64];
    std::size_t out = 0;
    const auto put = [&](char c) noexcept {
        if (out + 1 >= sizeof text)
            return false;
        text[out++] = c;
        return true;
    };
    constexpr std::size_t kTooLong = ~std::size_t{0};
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < field.size() && field[i] == ' ')
            ++i;
    };
    // Copies a run of digits; its length, or kTooLong when it does not fit the copy.
    const auto digits = [&] {
        std::size_t count = 0;
        for (; i < field.size() && IsDigit(field[i]); ++i, ++count)
            if (!put(field[i]))
                return kTooLong;
        return count;
    };

    blanks();
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        put(field[i++]);
    put('0'); // keeps "." and "-.5" readable as numbers
    const std::size_t whole = digits();
    if (whole == kTooLong)
        return std::nullopt;
    bool separator = false;
    if (i < field.size() && field[i] == decimalSeparator) {
        separator = true;
        ++i;
        if (!put('.') || digits() == kTooLong)
            return std::nullopt;
    }
    if (whole == 0 && !separator)
        return std::nullopt;
    if (i < field.size() && (field[i] == 'E' || field[i] == 'e')) {
        ++i;
        char sign = '+';
        if (i < field.size() && (field[i] == '+' || field[i] == '-'))
            sign = field[i++];
        const std::size_t mark = out;
        if (!put('e') || !put(sign))
            return std::nullopt;
        const std::size_t exponent = digits();
        if (exponent == kTooLong)
            return std::nullopt;
        if (exponent == 0)
            out = mark; // "1E" reads as 1
    }
    blanks();
    if (i != field.size())
        return std::nullopt;
    text[out] = '\0';
    const double value = strtod_l(text, nullptr, kCLocale);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool ReadModelFile(const char* path, char decimalSeparator, TModelCoefficients& out) noexcept {
    // The path may have become a FIFO or a device since the existence test: only what is open
    // now, a regular file, is read.
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    LineReader reader(fd);
    char mark = '\0';
    const bool read = ReadBlock(reader, out.G, decimalSeparator, true, mark) &&
                      ReadBlock(reader, out.H, decimalSeparator, false, mark) &&
                      ReadBlock(reader, out.GDot, decimalSeparator, false, mark) &&
                      ReadBlock(reader, out.HDot, decimalSeparator, false, mark);
    const bool closed = ::close(fd) == 0;
    return read && closed;
}

} // namespace norvane
