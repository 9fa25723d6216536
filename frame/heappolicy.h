#pragma once
// How the process's heap treats what it frees. The solver and the statistics
// builder give each worker thread models and buffers of their own, and a run
// frees and takes again blocks of a few hundred kilobytes. By default the
// heap hands such blocks back to the system at once (their own mappings,
// trimmed arena tops), and taking them again faults every page in anew,
// which on a virtual machine costs more than the work done in them. Kept,
// they are reused as they stand.

// Keeps freed blocks in the heap for reuse: blocks under 32 MB come from the
// heap, and a heap gives memory back only when 64 MB or more lie free at its
// top. Called once at the start of each program.
void keepFreedMemoryForReuse();
