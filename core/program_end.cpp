/*
 * Flushes all C output streams, then exits without running any destructors.
 */
#include "core/program_end.h"

#include <cstdio>
#include <cstdlib>

void endProgram(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}
