// Elementary functions that give the same bits on every platform. The C runtimes of Linux and Windows
// differ in the last bit of sin, exp, log and friends, and the x87 precision a host sets changes long
// double arithmetic; these use only IEEE double operations (sums, products, quotients, conversions,
// no long double inside, no fused multiply-add), carry about 106 bits in double-double and round once,
// so their results are the correctly rounded ones except in astronomically rare near-ties.
// Any thread may call them; none allocates or locks.
#pragma once

// sin and cos, accurate for |x| < 2^50. Beyond that the argument is first brought down modulo 2π in
// plain double: the result is then deterministic and within [-1, 1] but no longer near sin(x).
double zk_sin(double x);
double zk_cos(double x);

double zk_exp(double x);
// e^x rounded once to single precision (not through a double first).
float zk_expf(float x);
// e^x for an extended-precision argument, computed in double-double and rounded once to extended
// precision. Results below the smallest normal extended value give 0.
long double zk_expl(long double x);

double zk_log(double x);
double zk_log10(double x);
