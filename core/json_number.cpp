// json_number.cpp - a double as JSON text, the digits and form of nlohmann::json's dump.
//
// Grisu2 as in Florian Loitsch's reference implementation (MIT licence, "Printing Floating-Point
// Numbers Quickly and Accurately with Integers", PLDI 2010), with the choices nlohmann::json made
// of it (the cached powers every eighth decade, the target exponents -60..-32, the rounding of
// the last digit towards the value), so that each double gives exactly the text it gives.
#include "json_number.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace norvane {
namespace {

// f * 2^e.
struct Fp {
    std::uint64_t F;
    int E;
};

// The upper 64 bits of the 128-bit product, rounded half up (at its bit 63).
Fp Multiply(Fp x, Fp y) {
    __extension__ typedef unsigned __int128 U128;
    const U128 product = static_cast<U128>(x.F) * y.F + (U128{1} << 63);
    return {static_cast<std::uint64_t>(product >> 64), x.E + y.E + 64};
}

Fp Normalized(Fp x) {
    const int shift = std::countl_zero(x.F);
    return {x.F << shift, x.E - shift};
}

struct CachedPower {
    std::uint64_t F;
    int E, K; // F * 2^E ~= 10^K
};

constexpr int kAlpha = -60;

// 10^k for k = -300, -292, ..., 324.
constexpr std::array<CachedPower, 79> kPowers{{
    {0xAB70FE17C79AC6CA, -1060, -300}, {0xFF77B1FCBEBCDC4F, -1034, -292},
    {0xBE5691EF416BD60C, -1007, -284}, {0x8DD01FAD907FFC3C, -980, -276},
    {0xD3515C2831559A83, -954, -268},  {0x9D71AC8FADA6C9B5, -927, -260},
    {0xEA9C227723EE8BCB, -901, -252},  {0xAECC49914078536D, -874, -244},
    {0x823C12795DB6CE57, -847, -236},  {0xC21094364DFB5637, -821, -228},
    {0x9096EA6F3848984F, -794, -220},  {0xD77485CB25823AC7, -768, -212},
    {0xA086CFCD97BF97F4, -741, -204},  {0xEF340A98172AACE5, -715, -196},
    {0xB23867FB2A35B28E, -688, -188},  {0x84C8D4DFD2C63F3B, -661, -180},
    {0xC5DD44271AD3CDBA, -635, -172},  {0x936B9FCEBB25C996, -608, -164},
    {0xDBAC6C247D62A584, -582, -156},  {0xA3AB66580D5FDAF6, -555, -148},
    {0xF3E2F893DEC3F126, -529, -140},  {0xB5B5ADA8AAFF80B8, -502, -132},
    {0x87625F056C7C4A8B, -475, -124},  {0xC9BCFF6034C13053, -449, -116},
    {0x964E858C91BA2655, -422, -108},  {0xDFF9772470297EBD, -396, -100},
    {0xA6DFBD9FB8E5B88F, -369, -92},   {0xF8A95FCF88747D94, -343, -84},
    {0xB94470938FA89BCF, -316, -76},   {0x8A08F0F8BF0F156B, -289, -68},
    {0xCDB02555653131B6, -263, -60},   {0x993FE2C6D07B7FAC, -236, -52},
    {0xE45C10C42A2B3B06, -210, -44},   {0xAA242499697392D3, -183, -36},
    {0xFD87B5F28300CA0E, -157, -28},   {0xBCE5086492111AEB, -130, -20},
    {0x8CBCCC096F5088CC, -103, -12},   {0xD1B71758E219652C, -77, -4},
    {0x9C40000000000000, -50, 4},      {0xE8D4A51000000000, -24, 12},
    {0xAD78EBC5AC620000, 3, 20},       {0x813F3978F8940984, 30, 28},
    {0xC097CE7BC90715B3, 56, 36},      {0x8F7E32CE7BEA5C70, 83, 44},
    {0xD5D238A4ABE98068, 109, 52},     {0x9F4F2726179A2245, 136, 60},
    {0xED63A231D4C4FB27, 162, 68},     {0xB0DE65388CC8ADA8, 189, 76},
    {0x83C7088E1AAB65DB, 216, 84},     {0xC45D1DF942711D9A, 242, 92},
    {0x924D692CA61BE758, 269, 100},    {0xDA01EE641A708DEA, 295, 108},
    {0xA26DA3999AEF774A, 322, 116},    {0xF209787BB47D6B85, 348, 124},
    {0xB454E4A179DD1877, 375, 132},    {0x865B86925B9BC5C2, 402, 140},
    {0xC83553C5C8965D3D, 428, 148},    {0x952AB45CFA97A0B3, 455, 156},
    {0xDE469FBD99A05FE3, 481, 164},    {0xA59BC234DB398C25, 508, 172},
    {0xF6C69A72A3989F5C, 534, 180},    {0xB7DCBF5354E9BECE, 561, 188},
    {0x88FCF317F22241E2, 588, 196},    {0xCC20CE9BD35C78A5, 614, 204},
    {0x98165AF37B2153DF, 641, 212},    {0xE2A0B5DC971F303A, 667, 220},
    {0xA8D9D1535CE3B396, 694, 228},    {0xFB9B7CD9A4A7443C, 720, 236},
    {0xBB764C4CA7A44410, 747, 244},    {0x8BAB8EEFB6409C1A, 774, 252},
    {0xD01FEF10A657842C, 800, 260},    {0x9B10A4E5E9913129, 827, 268},
    {0xE7109BFBA19C0C9D, 853, 276},    {0xAC2820D9623BF429, 880, 284},
    {0x80444B5E7AA7CF85, 907, 292},    {0xBF21E44003ACDD2D, 933, 300},
    {0x8E679C2F5E44FF8F, 960, 308},    {0xD433179D9C8CB841, 986, 316},
    {0x9E19DB92B4E31BA9, 1013, 324},
}};

// The cached power c with alpha <= c.E + e + 64 <= gamma.
CachedPower PowerFor(int e) {
    const int f = kAlpha - e - 1;
    const int k = (f * 78913) / (1 << 18) + static_cast<int>(f > 0);
    const int index = (300 + k + 7) / 8;
    return kPowers[static_cast<std::size_t>(index)];
}

int DigitsOf(std::uint32_t n) {
    int digits = 1;
    for (std::uint32_t power = 10; digits < 10 && n >= power; power *= 10)
        ++digits;
    return digits;
}

// Moves the last digit towards w while it stays within the interval.
void RoundLast(char* digits, int length, std::uint64_t distance, std::uint64_t delta,
               std::uint64_t rest, std::uint64_t tenK) {
    while (rest < distance && delta - rest >= tenK &&
           (rest + tenK < distance || distance - rest > rest + tenK - distance)) {
        --digits[length - 1];
        rest += tenK;
    }
}

// The digits of a value in [low, high] near w (all three scaled alike), and their exponent.
void Generate(char* digits, int& length, int& exponent, Fp low, Fp w, Fp high) {
    std::uint64_t delta = high.F - low.F;
    std::uint64_t distance = high.F - w.F;
    const int shift = -high.E;
    const std::uint64_t one = std::uint64_t{1} << shift;
    auto whole = static_cast<std::uint32_t>(high.F >> shift);
    std::uint64_t fraction = high.F & (one - 1);
    static constexpr std::uint32_t kTens[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
    const int n = DigitsOf(whole);
    // whole's digits first (by constant divisions), then each taken off it in turn.
    char own[10];
    std::uint32_t v = whole;
    int k = n;
    for (; k >= 2; k -= 2, v /= 100) { // two digits a step
        own[k - 1] = static_cast<char>('0' + v % 10);
        own[k - 2] = static_cast<char>('0' + v / 10 % 10);
    }
    if (k == 1)
        own[0] = static_cast<char>('0' + v);
    for (int k = 0; k < n; ++k) {
        const int left = n - 1 - k;
        digits[length++] = own[k];
        whole -= static_cast<std::uint32_t>(own[k] - '0') * kTens[left];
        const std::uint64_t rest = (std::uint64_t{whole} << shift) + fraction;
        if (rest <= delta) {
            exponent += left;
            RoundLast(digits, length, distance, delta, rest, std::uint64_t{kTens[left]} << shift);
            return;
        }
    }
    int m = 0;
    for (;;) {
        fraction *= 10;
        digits[length++] = static_cast<char>('0' + (fraction >> shift));
        fraction &= one - 1;
        ++m;
        delta *= 10;
        distance *= 10;
        if (fraction <= delta)
            break;
    }
    exponent -= m;
    RoundLast(digits, length, distance, delta, fraction, one);
}

// The digits of a finite value above 0: value = digits * 10^exponent.
void Grisu2(double value, char* digits, int& length, int& exponent) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t biased = bits >> 52, mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    const Fp v = biased == 0
                     ? Fp{mantissa, -1074}
                     : Fp{mantissa + (std::uint64_t{1} << 52), static_cast<int>(biased) - 1075};
    const bool lowerCloser = mantissa == 0 && biased > 1;
    const Fp plus = Normalized({2 * v.F + 1, v.E - 1});
    const Fp minusRaw = lowerCloser ? Fp{4 * v.F - 1, v.E - 2} : Fp{2 * v.F - 1, v.E - 1};
    const Fp minus{minusRaw.F << (minusRaw.E - plus.E), plus.E};
    const Fp w0 = Normalized(v);
    const CachedPower c = PowerFor(plus.E);
    const Fp scale{c.F, c.E};
    const Fp w = Multiply(w0, scale), low = Multiply(minus, scale), high = Multiply(plus, scale);
    exponent = -c.K;
    length = 0;
    Generate(digits, length, exponent, {low.F + 1, low.E}, w, {high.F - 1, high.E});
}

char* WriteExponent(char* out, int e) {
    *out++ = e < 0 ? '-' : '+';
    auto k = static_cast<std::uint32_t>(e < 0 ? -e : e);
    if (k >= 100) {
        *out++ = static_cast<char>('0' + k / 100);
        k %= 100;
        *out++ = static_cast<char>('0' + k / 10);
    } else {
        *out++ = static_cast<char>('0' + k / 10);
    }
    *out++ = static_cast<char>('0' + k % 10);
    return out;
}

// digits[0, length) * 10^exponent in fixed form for 10^-5 <= v < 10^15, else exponent form.
char* Format(char* out, int length, int exponent) {
    constexpr int kMinExp = -4, kMaxExp = 15;
    const int k = length, n = length + exponent;
    if (k <= n && n <= kMaxExp) {
        std::memset(out + k, '0', static_cast<std::size_t>(n - k));
        out[n] = '.';
        out[n + 1] = '0';
        return out + n + 2;
    }
    if (0 < n && n <= kMaxExp) {
        std::memmove(out + n + 1, out + n, static_cast<std::size_t>(k - n));
        out[n] = '.';
        return out + k + 1;
    }
    if (kMinExp < n && n <= 0) {
        std::memmove(out + 2 - n, out, static_cast<std::size_t>(k));
        out[0] = '0';
        out[1] = '.';
        std::memset(out + 2, '0', static_cast<std::size_t>(-n));
        return out + 2 - n + k;
    }
    if (k == 1) {
        out += 1;
    } else {
        std::memmove(out + 2, out + 1, static_cast<std::size_t>(k - 1));
        out[1] = '.';
        out += 1 + k;
    }
    *out++ = 'e';
    return WriteExponent(out, n - 1);
}

} // namespace

char* WriteJsonNumber(char* out, double value) {
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    if (std::signbit(value)) {
        value = -value;
        *out++ = '-';
    }
    if (value == 0) {
        std::memcpy(out, "0.0", 3);
        return out + 3;
    }
    int length = 0, exponent = 0;
    Grisu2(value, out, length, exponent);
    return Format(out, length, exponent);
}

void AppendJsonNumber(std::string& text, double value) {
    // The texts of the values written last on this thread, by their bits: a line repeats some
    // (Bx is X) and every line of a model its constant sigmas.
    struct Entry {
        std::uint64_t Bits = 0;
        unsigned char Length = 0; // 0: empty
        char Text[kJsonNumberMax + 7];
    };
    thread_local std::array<Entry, 256> cache;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Entry& e = cache[(bits ^ (bits >> 29) ^ (bits >> 47)) & 255];
    if (e.Length == 0 || e.Bits != bits) {
        e.Bits = bits;
        e.Length = static_cast<unsigned char>(WriteJsonNumber(e.Text, value) - e.Text);
    }
    text.append(e.Text, e.Length);
}

} // namespace norvane
