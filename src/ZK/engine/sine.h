// The sine of a 64-bit real, evaluated in extended precision and rounded once to a 64-bit real.
// Our own, so that it gives the same bits on every platform and processor: C libraries pick
// different sine routines (even per CPU feature), and their last bits differ now and then.
#pragma once

double zk_sin(double x);
