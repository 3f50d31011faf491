/* zelkor_call.c - a C program that calls ZELKORC from the installed library: model file, date,
   latitude and longitude (degrees, each a multiple of 1/2^k) on the command line; prints the
   status and the seven values as "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz". */
#include <zelkor.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A Real48 from a double whose fraction fits the 39 bits (the positions given here do). */
static Real48 ToReal48(double value) {
    Real48 r;
    memset(&r, 0, sizeof r);
    if (value == 0.0) {
        return r;
    }
    int exponent = 0;
    const double mantissa = frexp(fabs(value), &exponent); /* 0.5 <= mantissa < 1 */
    unsigned long long fraction = (unsigned long long)ldexp(2.0 * mantissa - 1.0, 39);
    r.Bytes[0] = (unsigned char)(exponent - 1 + 129);
    for (int i = 1; i <= 5; ++i) {
        r.Bytes[i] = (unsigned char)(fraction & 0xFFu);
        fraction >>= 8;
    }
    if (value < 0) {
        r.Bytes[5] |= 0x80u;
    }
    return r;
}

static double FromReal48(Real48 r) {
    if (r.Bytes[0] == 0) {
        return 0.0;
    }
    unsigned long long fraction = r.Bytes[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i) {
        fraction = (fraction << 8) | r.Bytes[i];
    }
    const double magnitude = ldexp(1.0 + ldexp((double)fraction, -39), r.Bytes[0] - 129);
    return (r.Bytes[5] & 0x80u) ? -magnitude : magnitude;
}

int main(int argc, char* argv[]) {
    if (argc != 5 || strlen(argv[1]) > 255 || strlen(argv[2]) > 10) {
        fprintf(stderr, "usage: %s MODEL.MD DATE LAT LON\n", argv[0]);
        return 2;
    }
    TModelArg model;
    TDateArg date;
    memset(&model, 0, sizeof model);
    memset(&date, 0, sizeof date);
    strcpy(model.Text, argv[1]);
    strcpy(date.Text, argv[2]);
    const TFieldResult result =
        ZELKORC(date, ToReal48(atof(argv[3])), ToReal48(atof(argv[4])), ToReal48(0.0), model);
    printf("%c", result.Status);
    const Real48 values[] = {result.Variation, result.BR, result.BTheta, result.BPhi,
                             result.BX,        result.BY, result.BZ};
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        printf(",%.4f", FromReal48(values[i]));
    }
    printf("\n");
    return result.Status == '0' ? 0 : 1;
}
