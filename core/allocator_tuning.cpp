/*
 * A zero fast-bin limit turns fast bins off; non-glibc builds do nothing.
 */
#include "core/allocator_tuning.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void tuneAllocator()
{
#ifdef __GLIBC__
    mallopt(M_MXFAST, 0);
#endif
}
