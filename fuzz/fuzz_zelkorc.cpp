// fuzz_zelkorc.cpp - libFuzzer target: the whole ZELKORC call on arbitrary arguments.
//
// Input: 11 bytes of date argument, three Real48 bit patterns (latitude, longitude, elevation),
// one selector byte and the path bytes. The selector names one of the files of a work directory
// made at start-up (shipped models, broken copies, a directory, a missing name), or takes the
// path bytes as a name inside that directory, or as the whole 256-byte path argument with no
// zero byte. Each Real48 must widen and store back unchanged. Every call must end with a known
// status; a success must hold a declination strictly between -180 and +180 and a By that is a
// byte copy of B_Phi.
#include "real48.h"
#include "zelkor.h"
#include "zelkor_status.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef NORVANE_MODELS_DIR
#error "NORVANE_MODELS_DIR must name the directory of the shipped model files"
#endif

namespace fs = std::filesystem;

namespace {

fs::path g_work;
std::vector<std::string> g_paths;

void Write(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Cleanup() {
    std::error_code ec;
    if (!g_work.empty())
        fs::remove_all(g_work, ec);
}

void MakeWorkDirectory() {
    char pattern[] = "/tmp/norvane-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    g_work = pattern;
    std::atexit(Cleanup);
    const fs::path models = NORVANE_MODELS_DIR;
    for (const char* name : {"IGRF2025.MD", "WMM2020.MD", "IGRF1900.MD"}) {
        std::error_code ec;
        fs::copy_file(models / name, g_work / name, ec);
        g_paths.push_back((g_work / name).string());
    }
    const std::string good = Slurp(models / "IGRF2025.MD");
    // A copy with commas for decimal marks, one cut short, one with a letter in a field, the
    // same file under a name whose year does not read, and with four-character extension.
    std::string commas = good;
    for (char& c : commas)
        if (c == '.')
            c = ',';
    const std::pair<const char*, std::string> made[] = {
        {"COMMA2025.MD", commas},
        {"SHORT2025.MD", good.substr(0, good.size() / 2)},
        {"LETTER2025.MD", std::string(good).replace(20, 1, "x")},
        {"IGRFABCD.MD", good},
        {"IGRF2025.TXT", good},
        {"X.MD", good},
        {"EMPTY2025.MD", ""},
    };
    for (const auto& [name, content] : made) {
        Write(g_work / name, content);
        g_paths.push_back((g_work / name).string());
    }
    fs::create_directory(g_work / "DIR2025.MD");
    g_paths.push_back((g_work / "DIR2025.MD").string());
    g_paths.push_back((g_work / "MISSING2025.MD").string());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeWorkDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 11 + 3 * 6 + 1;
    if (size < kHead)
        return 0;
    TDateArg date;
    std::memcpy(date.Text, data, 11);
    Real48 lat, lon, elev;
    std::memcpy(lat.Bytes, data + 11, 6);
    std::memcpy(lon.Bytes, data + 17, 6);
    std::memcpy(elev.Bytes, data + 23, 6);
    const std::uint8_t selector = data[29];
    const std::uint8_t* rest = data + kHead;
    const std::size_t restSize = size - kHead;

    TModelArg path{};
    if (selector < 0x80) {
        const std::string& p = g_paths[selector % g_paths.size()];
        std::memcpy(path.Text, p.data(), p.size());
    } else if (selector < 0xF0) {
        const std::string dir = g_work.string() + "/";
        std::memcpy(path.Text, dir.data(), dir.size());
        const std::size_t n = std::min(restSize, sizeof path.Text - 1 - dir.size());
        std::memcpy(path.Text + dir.size(), rest, n);
    } else {
        // All 256 bytes, zero bytes replaced, so that the argument holds no terminator.
        const std::string dir = g_work.string() + "/";
        std::memset(path.Text, 'A', sizeof path.Text);
        std::memcpy(path.Text, dir.data(), dir.size());
        for (std::size_t i = 0; i < restSize && dir.size() + i < sizeof path.Text; ++i)
            path.Text[dir.size() + i] = rest[i] == 0 ? 'B' : static_cast<char>(rest[i]);
    }

    // Every Real48 with a non-zero exponent byte widens exactly and stores back unchanged.
    for (const Real48* r : {&lat, &lon, &elev}) {
        if (r->Bytes[0] == 0)
            continue;
        Real48 back{};
        if (!norvane::TryStore(norvane::Widen(*r), back) ||
            std::memcmp(back.Bytes, r->Bytes, sizeof back.Bytes) != 0) {
            std::fprintf(stderr, "a Real48 does not store back unchanged\n");
            std::abort();
        }
    }

    TDateArg dateCopy = date;
    TModelArg pathCopy = path;
    const TFieldResult r = ZELKORC(date, lat, lon, elev, path);
    if (std::memcmp(&date, &dateCopy, sizeof date) != 0 ||
        std::memcmp(&path, &pathCopy, sizeof path) != 0) {
        std::fprintf(stderr, "ZELKORC wrote into its arguments\n");
        std::abort();
    }
    if (std::strchr("01239", r.Status) == nullptr || r.Status == 0) {
        std::fprintf(stderr, "unknown status %d\n", r.Status);
        std::abort();
    }
    if (r.Status == norvane::kStatusOk) {
        const long double variation = norvane::Widen(r.Variation);
        if (!(variation > -180.0 && variation < 180.0)) {
            std::fprintf(stderr, "declination %.17Lg out of range\n", variation);
            std::abort();
        }
        if (std::memcmp(&r.BY, &r.BPhi, sizeof r.BY) != 0) {
            std::fprintf(stderr, "By differs from B_Phi\n");
            std::abort();
        }
    }
    return 0;
}
