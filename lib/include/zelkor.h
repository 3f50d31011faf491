/* zelkor.h - the public interface of libzelkor: the record types and the one call ZELKORC. */
#ifndef ZELKOR_H
#define ZELKOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A 48-bit real: byte 0 is the exponent biased by 129 (0 means zero), bytes 1..5 hold the
   39 fraction bits below an implicit leading one, least significant byte first, and bit 7 of
   byte 5 is the sign. */
typedef struct Real48 {
    unsigned char Bytes[6];
} Real48;

/* The date argument: zero-terminated text of at most 10 characters, passed by value. */
typedef struct TDateArg {
    char Text[11];
} TDateArg;

/* The model path argument: zero-terminated text of at most 255 characters, passed by value. */
typedef struct TModelArg {
    char Text[256];
} TModelArg;

/* The result record, 43 bytes with no gaps. Status is '0' on success, '1' when the model
   file is missing, '2' when it cannot be read, '3' when a date cannot be read, and '9' when
   the evaluation could not complete. The seven values are valid only after '0'. */
typedef struct TFieldResult {
    char Status;
    Real48 Variation; /* declination, degrees, east positive */
    Real48 BR;        /* radial component, outward */
    Real48 BTheta;    /* along the geocentric colatitude, southward */
    Real48 BPhi;      /* along the longitude, eastward */
    Real48 BX;        /* north */
    Real48 BY;        /* east; always a byte copy of BPhi */
    Real48 BZ;        /* down */
} TFieldResult;

#ifdef __cplusplus
#define ZELKOR_STATIC_ASSERT static_assert
#else
#define ZELKOR_STATIC_ASSERT _Static_assert
#endif
ZELKOR_STATIC_ASSERT(sizeof(Real48) == 6, "Real48 is 6 bytes");
ZELKOR_STATIC_ASSERT(sizeof(TDateArg) == 11, "date argument is 11 bytes");
ZELKOR_STATIC_ASSERT(sizeof(TModelArg) == 256, "model argument is 256 bytes");
ZELKOR_STATIC_ASSERT(sizeof(TFieldResult) == 43, "result record is 43 bytes");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, Status) == 0, "Status at 0");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, Variation) == 1, "Variation at 1");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, BR) == 7, "BR at 7");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, BTheta) == 13, "BTheta at 13");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, BPhi) == 19, "BPhi at 19");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, BX) == 25, "BX at 25");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, BY) == 31, "BY at 31");
ZELKOR_STATIC_ASSERT(offsetof(TFieldResult, BZ) == 37, "BZ at 37");
#undef ZELKOR_STATIC_ASSERT

#if defined(__GNUC__)
#define ZELKOR_EXPORT __attribute__((visibility("default")))
#else
#define ZELKOR_EXPORT
#endif

/* Evaluates the main field of the model file ModelPath at the given date, geodetic latitude
   and longitude (degrees) and elevation (km above the ellipsoid).
   ZELKORC may be called from several threads at once. The library keeps one state for all
   callers (the model file loaded last), so the calls take turns: each runs whole under one
   process-wide lock, and every record is exactly what the same calls made one after another, in
   the order they took the lock, would give. Calls from different threads therefore do not run
   in parallel. */
ZELKOR_EXPORT TFieldResult ZELKORC(TDateArg DateText, Real48 Latitude, Real48 Longitude,
                                   Real48 Elevation, TModelArg ModelPath);

#ifdef __cplusplus
}
#endif

#endif /* ZELKOR_H */
