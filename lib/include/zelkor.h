/* zelkor.h - the public interface of libzelkor: the record types and the one call ZELKORC. */
#ifndef ZELKOR_H
#define ZELKOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A 48-bit real: byte 0 is the exponent biased by 129 (0 means zero, whatever the other bytes
   hold), bytes 1..5 hold the 39 fraction bits below an implicit leading one, least significant
   byte first, and bit 7 of byte 5 is the sign: the value is +-(1.fraction) * 2^(byte 0 - 129),
   magnitudes from 2^-128 to about 1.7E38, with 12 significant decimal digits. */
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

/* ZELKORC - evaluates the Earth's main magnetic field of one model file at one date and place.

   Arguments
     DateText   the date, zero-terminated, at most 10 characters, in the order and with the date
                separator of the regional settings the library read when it was loaded (see
                Settings): "06/15/2025" for month-day-year with "/". Blanks may stand in front of
                each number and separator, and after the last number. A year below 100 means
                1900 + year; two numbers alone are month and day (day and month in a day-first
                order) of the current year. Year 1 to 9999; the date must exist. Passed by value:
                all 11 bytes are copied on entry; without a zero byte all 11 are the text.
     Latitude   geodetic latitude, degrees, north positive. Exactly 0 is evaluated as 1E-8.
     Longitude  longitude, degrees, east positive. Exactly 0 is evaluated as 1E-8.
     Elevation  height above the reference ellipsoid (equatorial radius 6378.16 km, flattening
                1/298.25), kilometres.
     ModelPath  the model coefficient file, zero-terminated, at most 255 characters; without a zero
                byte, its first 255 characters. Passed by value and copied on entry. Only a regular
                file counts as present (symbolic links are followed); the epoch year is the four
                characters in front of the last three of the file name (the text after the last
                "/"), so ".../IGRF2020.MD" has epoch 2020 whatever the file holds.
   No argument is range-checked: the three reals are used as they are, and the calling program
   keeps them in the ranges it accepts (the programs take latitudes from -90 to 90 and longitudes
   from -180 to 180 degrees, and elevations from 0 to 999 km in the windows).

   Result
     Status is written first as '9', then the values, then the final status:
       '0'  success: all seven values are written. Variation is the declination in degrees, east
            positive, strictly between -180 and 180; the six components are in the unit of the
            file's coefficients (nanotesla for the shipped IGRF and WMM files).
       '1'  ModelPath names no regular file (checked on every call, also for the loaded file).
       '2'  the file had to be read and could not be: it cannot be opened or read, is not a
            regular file, has fewer than 52 lines, a line over 64 KiB, or a field that is not a
            number.
       '3'  DateText, or 1 January of the epoch year taken from the file name, is not a date.
       '9'  the evaluation could not complete (a value left the Real48 range, or the geometry
            degenerates near minus one Earth radius); the values are then partly written.
     On '1', '2' and '3' only Status is written: the seven values keep what the caller's storage
     held. Read them only after '0'.

   Caching
     The coefficients of the file loaded last stay in memory. A call reads the file again only
     when ModelPath differs from the loaded file's path as text (letter case included, no path
     normalisation): another name for the same file is read again; the same name is not, even
     when the file has changed since. A failed read keeps the coefficients and path of the file
     loaded before it, and the next call with the failed path tries again. A file of 52 lines of
     13 fields of 8 characters; its decimal mark follows the file (point or comma).

   Settings
     The short date format, the date separator and the decimal separator are read once, when the
     library is loaded: from the [intl] section of the INI file named by the environment
     variable NORVANE_INTL, else from the process locale; later changes are not seen. The epoch
     text follows the same order, so a year-first format works too.

   Threads
     Safe to call from several threads; calls are serialised by one process-wide lock. The library
     keeps one state for all callers (the loaded file and its path), so each call runs whole under
     the lock and every record is what the same calls made one after another, in the order they
     took the lock, would give. Calls from different threads therefore do not run in parallel.

   The call shows no message, writes no log and reports every failure by its status alone; a
   successful call takes nothing from the heap, also when it loads the file. */
ZELKOR_EXPORT TFieldResult ZELKORC(TDateArg DateText, Real48 Latitude, Real48 Longitude,
                                   Real48 Elevation, TModelArg ModelPath);

#ifdef __cplusplus
}
#endif

#endif /* ZELKOR_H */
