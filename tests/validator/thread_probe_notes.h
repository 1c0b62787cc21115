// What the platform's part of the thread probe reports: each counts on an armed thread only.
#pragma once
#include "thread_probe.h"

void thread_probe_note_allocation();
// what: the name of the call, kept for the report (a string literal).
void thread_probe_note_wait(const char* what);
