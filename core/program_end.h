#pragma once

// Ends the process at once with status, for the end of main once the program's own work is
// done (its files written, its report printed, its windows closed): standard output and error
// are flushed, and nothing else is torn down. What is still held, such as a finished document
// being freed on a thread of its own, goes back to the system with the process instead of
// being freed while the user waits for the program to end.
[[noreturn]] void endProgram(int status);
