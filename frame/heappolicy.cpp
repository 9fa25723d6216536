/*
 * Raises glibc's mmap and trim thresholds through mallopt, once per process.
 */
#include "frame/heappolicy.h"

#include <malloc.h>

void keepFreedMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
