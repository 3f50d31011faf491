// fuzz_intl.cpp - libFuzzer target: the settings file reader on arbitrary bytes as the file.
//
// Input: the file's bytes. Read from a file named by NORVANE_INTL, the settings must be those of
// the file's first 64 KiB read as text; the short date format holds at most 15 characters, and
// neither separator may be one that cannot separate (a digit, a blank, a control character,
// and for the decimal separator also a sign or an exponent letter).
#include "regional.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string g_path;

void Cleanup() {
    if (!g_path.empty())
        unlink(g_path.c_str());
}

bool CannotSeparate(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= '0' && c <= '9') || c == ' ' || u < 0x20 || u == 0x7F;
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/norvane-fuzz-intl-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        std::abort();
    close(fd);
    g_path = pattern;
    std::atexit(Cleanup);
    setenv("NORVANE_INTL", g_path.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(g_path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);

    const norvane::RegionalSettings s = norvane::ReadRegionalSettings();
    const std::string_view text(reinterpret_cast<const char*>(data),
                                size < 64 * 1024 ? size : 64 * 1024);
    const norvane::RegionalSettings fromText = norvane::ReadIniSettings(text);
    if (s.ShortDateFormat != fromText.ShortDateFormat ||
        s.DateSeparator != fromText.DateSeparator ||
        s.DecimalSeparator != fromText.DecimalSeparator ||
        s.ThousandSeparator != fromText.ThousandSeparator)
        Fail("the file and its text give different settings");
    if (s.ShortDateFormat.size() > norvane::kMaxShortDateFormat)
        Fail("the short date format is too long");
    const char d = s.DecimalSeparator;
    if (CannotSeparate(d) || d == '+' || d == '-' || d == 'e' || d == 'E')
        Fail("a decimal separator that cannot separate");
    if (CannotSeparate(s.DateSeparator))
        Fail("a date separator that cannot separate");
    return 0;
}
