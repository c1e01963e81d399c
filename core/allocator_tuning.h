#pragma once

// Sets the C library's allocator up for this program: a document of thousands of pages frees
// hundreds of thousands of small blocks, and glibc's fast bins keep them apart until the next
// large allocation walks them all (malloc_consolidate), over and over while a copy is written.
// Without fast bins freed blocks merge at once. Call first thing in main; elsewhere it does
// nothing.
void tuneAllocator();
